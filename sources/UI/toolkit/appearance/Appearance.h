// UIKit::Appearance: the look of the program. Owns the appearance pack in
// use (a zip archive or a folder named "*.ar" in the appearances folder),
// the graphics read from it, its descriptions, its cultures with the one in
// use, and that culture's string table.
//
// Pack layout (zip entry names or paths inside the folder):
//   graphics/<image name>   PNG images, the name may hold folders
//   <name>.xml              the description "name"
//   strings.<culture>/...   the culture's string files
//
// Names handed in by descriptions never leave the pack: an absolute name or
// one with a ".." component is refused (logged). No entry or file larger
// than c_uMaxEntrySize is read, an image declaring absurd dimensions is not
// decoded, and the graphics held decode to no more than c_uMaxGraphicsBytes
// together (an image that would pass it is refused, logged).
//
// The singleton is made by the UI toolkit's module; GUI thread only, no
// lock.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/appearance/ImageDescriptor.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/CultureInfo.h"

#include <wx/image.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace UIKit {

// Hash of a narrow key: h = h * 5 + b over its bytes taken as signed chars.
struct KX_EXPORT strptrhash
{
    size_t operator()(const TString<char>& key) const;
};

struct KX_EXPORT strptrequal
{
    bool operator()(const TString<char>& a, const TString<char>& b) const { return a == b; }
};

// True when `a` sorts before `b` by character code, a prefix first.
KX_EXPORT bool list_sort_ascendant(const TString<wchar_t>& a, const TString<wchar_t>& b);

class KX_EXPORT Appearance
{
public:
    typedef Toolkit::smart_ptr<Toolkit::CultureInfo, Toolkit::smart_ptr_policy> CulturePtr;
    typedef std::unordered_map<TString<char>, TString<wchar_t>, strptrhash, strptrequal> StringTable;

    Appearance();
    virtual ~Appearance();

    // Chooses the pack (command line, else the first in sorted order) and
    // opens it. True when a pack was opened and offers cultures.
    bool Init();
    bool InitFromPack(unsigned int index);

    // The graphic from the map, else loaded from the pack.
    wxImage GetGraphic(const TString<wchar_t>& name);
    // Loads one graphic into the map; a blank 128 x 128 image (not stored)
    // when it is missing, ambiguous, refused or does not decode.
    wxImage LoadGraphic(const TString<wchar_t>& name);
    // Loads the graphics of a zip pack matching the pattern; the number of
    // matching entries, -1 for a folder pack or an unreadable archive.
    int LoadGraphics(const TString<wchar_t>& pattern);
    // Reads and decodes one graphic without touching the map: false when it
    // is missing, ambiguous, refused or does not decode.
    bool ReadGraphic(const TString<wchar_t>& name, wxImage& image) const;
    // The bytes of the description "name" + ".xml" (a folder pack adds a
    // terminating zero byte).
    bool ReadDescriptor(const TString<wchar_t>& name, std::vector<unsigned char>& bytes);

    // Cultures (selection).
    TString<wchar_t> GetSystemLang() const;
    // The language of a locale name: "en_US.UTF-8" gives "en-US".
    static TString<wchar_t> LanguageFromLocale(const TString<char>& locale);
    void SetAsFirstPreferedLanguage(const TString<wchar_t>& name);
    void SetCulturesPreferedOrder(const std::vector<TString<wchar_t>>& names);
    const std::vector<TString<wchar_t>>& GetCulturesPreferedOrder() const { return m_vecCulturesPreferedOrder; }
    void GetCultureFromUserPreferences(TString<wchar_t>& name);
    void SetCultureToUserPreferences(const TString<wchar_t>& name);
    void UseDefaultCulture();
    void UseCulture(const CulturePtr& culture);
    CulturePtr FindCultureByName(const TString<wchar_t>& name) const;
    void GetCultures(std::vector<CulturePtr>& list) const;
    CulturePtr GetCurrentCulture() const;
    // Empty while no culture is in use.
    void GetCurrentCultureName(TString<wchar_t>& name) const;

    // String tables.
    bool LoadCulturesList();
    TString<wchar_t> ExtractNativeNameFromHeaderFileStringRessources(const TString<wchar_t>& cultureName);
    bool LoadStringsDefinitions(CulturePtr culture);
    bool LoadStringsDefinitions();
    void ParseStringsDefinitions(const TString<wchar_t>& line);
    const TString<wchar_t>& GetStr(const TString<char>& key) const;
    const TString<wchar_t>& GetStr(const TString<wchar_t>& key) const;
    bool IsStrExist(const TString<char>& key) const;
    bool IsStrExist(const TString<wchar_t>& key) const;
    const TString<wchar_t>& GetAddStr(const TString<char>& key);
    const TString<wchar_t>& GetAddStr(const TString<wchar_t>& key);
    const StringTable& GetStringTable() const { return m_mapStrings; }

    // The pack in use.
    const TString<wchar_t>& GetPackPath() const { return m_strPackPath; }
    bool IsPackArchive() const { return m_bPackIsArchive; }
    const std::vector<TString<wchar_t>>& GetPacks() const { return m_vecPacks; }
    int GetPackIndex() const { return m_nPackIndex; }
    const std::map<TString<wchar_t>, wxImage>& GetGraphics() const { return m_mapGraphics; }

    // The skin of an image reference rendered at a size, shared through a
    // cache keyed by name, size and margins ("panel[120x30,6.4.6.4]",
    // margins left, top, right, bottom) that lives as long as the
    // appearance. Empty for no reference or no name; empty and logged when
    // the pack lacks the picture.
    ImageCtrlPtr ImageCtrlWithIdentifier(ImageDescriptorPtr descriptor, const wxSize& size);
    static TString<wchar_t> ImageCtrlKey(const ImageDescriptor& descriptor, const wxSize& size);
    size_t GetImageCtrlCount() const { return m_mapImageCtrls.size(); }

    // True when a name from a description stays inside the pack: not empty,
    // not absolute, no ".." component, no NUL.
    static bool IsSafePackName(const TString<wchar_t>& name);

    static Toolkit::smart_ptr<Appearance, Toolkit::smart_ptr_policy>* s_pInstance;
    static TString<wchar_t> CmdLine_OptionAppearance;
    static TString<wchar_t> CmdLine_OptionCulture;

    // No pack entry or file larger than this is read.
    static constexpr unsigned long long c_uMaxEntrySize = 64ull * 1024 * 1024;
    // Images wider or higher than this, or with more pixels than the
    // second bound, are not decoded.
    static constexpr unsigned int c_uMaxImageSide = 32768;
    static constexpr unsigned long long c_uMaxImagePixels = 16ull * 1024 * 1024;
    // Decoded bytes of all the graphics held (four bytes a pixel counted
    // before decoding, what wxWidgets holds once decoded).
    static constexpr unsigned long long c_uMaxGraphicsBytes = 256ull * 1024 * 1024;
    unsigned long long GetGraphicsBytes() const { return m_uGraphicsBytes; }

    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;

private:
    // The whole content of a pack file (folder packs), bounded.
    bool ReadPackFile(const TString<wchar_t>& path, std::vector<unsigned char>& bytes) const;
    // `replacing`: the decoded bytes of the graphic the result would replace.
    bool DecodePng(const std::vector<unsigned char>& bytes, const TString<wchar_t>& name, wxImage& image,
                   unsigned long long replacing) const;
    unsigned long long HeldBytes(const TString<wchar_t>& name) const;
    // Stores a graphic in the map, keeping the count of decoded bytes.
    void StoreGraphic(const TString<wchar_t>& name, const wxImage& image);
    void BuildPreferedOrder();
    // The string files of one culture, each line to `handle`; false when
    // the handler asks to stop reading the current file.
    template <class Handler>
    void ForEachStringLine(const TString<wchar_t>& cultureName, Handler handle);
    // An archive pack's listing, kept while the pack file stays the same:
    // reading one entry no longer lists the whole archive again.
    struct PackEntries;

    std::map<TString<wchar_t>, wxImage> m_mapGraphics;
    std::map<TString<wchar_t>, ImageCtrlPtr> m_mapImageCtrls;
    // The same skins found again by the asking reference and size, without
    // building the key: each row of a long list asks for the same few. An
    // entry holds the name and margins it was found with; a reference at a
    // reused address with the same ones has the same key.
    struct ReferenceKey
    {
        const ImageDescriptor* reference;
        int width, height;
        bool operator==(const ReferenceKey& other) const
        {
            return reference == other.reference && width == other.width && height == other.height;
        }
    };
    struct ReferenceHash
    {
        size_t operator()(const ReferenceKey& key) const;
    };
    struct ReferenceEntry
    {
        TString<wchar_t> name;
        wxRect margin;
        ImageCtrlPtr image;
    };
    std::unordered_map<ReferenceKey, ReferenceEntry, ReferenceHash> m_mapImageCtrlsByReference;
    unsigned long long m_uGraphicsBytes;
    TString<wchar_t> m_strPackPath;
    bool m_bPackIsArchive;
    std::unique_ptr<PackEntries> m_pPackEntries;
    std::vector<CulturePtr> m_vecCultures;
    CulturePtr m_spCurrentCulture;
    std::vector<TString<wchar_t>> m_vecCulturesPreferedOrder;
    StringTable m_mapStrings;
    std::vector<TString<wchar_t>> m_vecPacks;
    int m_nPackIndex;
    TString<char> m_strPreferencesName;
    TString<char> m_strPreferencesKey;
};

} // namespace UIKit
