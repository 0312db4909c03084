// UIKit::XMLLoader: loads a description (file or appearance pack) into an
// XML tree, finds elements in it and reads typed values from an element's
// attribute or text. The written form of every value type is defined here.
//
// Element arguments are paths ("a/b") searched from the loader's element; an
// empty element argument means the loader's element itself. An empty
// attribute argument means the element's own text (or CDATA bytes). Names
// are matched without regard to ASCII case. GUI thread only.
#pragma once

#include "UI/toolkit/appearance/Padding.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

struct _XML_NODE;

namespace UIKit {

class KX_EXPORT XMLLoader
{
public:
    // Owns whatever it loads later.
    XMLLoader();
    // Borrows the handle's element; an empty handle gives no element.
    explicit XMLLoader(Toolkit::smart_ptr<XMLNode> node);
    virtual ~XMLLoader();

    XMLLoader(const XMLLoader&) = delete;
    XMLLoader& operator=(const XMLLoader&) = delete;

    // True when the file had bytes and they were handed to the parser (even
    // if the text was malformed, which is logged with the path; a text
    // nested deeper than XML_MAX_DEPTH levels is malformed and is read down
    // to that depth, so the readers built on the tree recurse no deeper).
    bool LoadFromFile(const TString<wchar_t>& path);
    // The description "name" of the current appearance pack.
    bool LoadFromAppearance(const TString<wchar_t>& name);

    Toolkit::smart_ptr<XMLNode> GetNode(const TString<char>& element, const TString<char>& attribute,
                                        const TString<char>& value);
    void GetNodes(std::vector<Toolkit::smart_ptr<XMLNode>>& nodes, const TString<char>& element);

    TString<wchar_t> ReadString(const TString<char>& element, const TString<char>& attribute);
    TString<wchar_t> ReadLabel(const TString<char>& element, const TString<char>& attribute);
    wxImage ReadImage(const TString<char>& element, const TString<char>& attribute);
    wxImage LoadSkinImage(const TString<wchar_t>& name);
    bool ReadBool(const TString<char>& element, const TString<char>& attribute, bool def);
    int ReadInt(const TString<char>& element, const TString<char>& attribute, int def);
    int ReadId(const TString<char>& element, const TString<char>& attribute);
    wxColour ReadColor(const TString<char>& element, const TString<char>& attribute);
    wxSize ReadSize(const TString<char>& element, const TString<char>& attribute);
    wxPoint ReadPoint(const TString<char>& element, const TString<char>& attribute);
    wxRect ReadRect(const TString<char>& element, const TString<char>& attribute);
    Toolkit::smart_ptr<Padding> ReadPadding(const TString<char>& element, const TString<char>& attribute);

    // The number of a symbolic window identifier, -1 for any other text.
    static int IdFromName(const TString<wchar_t>& name);

    _XML_NODE* m_pXmlNode;
    bool m_borrowed;

private:
    // Reads NUL-terminated text into a new owned tree; `what` names it in
    // the log when the text is malformed.
    void LoadText(const char* text, const TString<wchar_t>& what);
    void Release();
};

} // namespace UIKit
