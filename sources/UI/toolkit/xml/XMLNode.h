// UIKit::XMLNode: a shared handle on one element of a description tree, with
// its name and its "class" and "name" attributes taken once as wide text.
// It does not keep the tree alive: valid while the owning loader exists.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

struct _XML_NODE;

namespace UIKit {

class KX_EXPORT XMLNode
{
public:
    explicit XMLNode(_XML_NODE* node);

    _XML_NODE* m_pXmlNode;
    TString<wchar_t> m_elementName;
    TString<wchar_t> m_classAttribute;
    TString<wchar_t> m_nameAttribute;
};

} // namespace UIKit
