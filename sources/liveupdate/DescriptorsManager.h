// The update server's descriptors and their readers:
// - the firmware link list ("fwdescriptors.xml"): one element per modem
//   model under the root, from its attributes
//     <FWDescriptorLinks>
//       <Link Manufacturer="KXTEST" Model="KX-FW" relativeUrl="KXTest/KX-FW.xml"/>
//     </FWDescriptorLinks>
// - a model's firmware descriptor and the software descriptor
//   ("swdescriptor.xml"): one child element per field, its text the value
//     <FWDescriptor><Description>..</Description><Version>1.006</Version>
//       <Crc32>123</Crc32><Sha256>(64 hex digits)</Sha256>
//       <FileRelativeUrl>fw-1.006.zip</FileRelativeUrl><FileSize>4096</FileSize>
//       <FWID>R1.006</FWID><BTID/>...</FWDescriptor>
// - the text descriptor "update.txt" (webclient/KeyValueText.h): keys
//   "version", "size", "name", "crc", "sha256".
// Reading starts at the root's first child node, which must be an element
// (a comment before it gives nothing); later siblings that are not
// elements are skipped; an element named twice: the later one wins. The
// readers of text (Parse...) take the bytes and do no I/O; a document
// nested deeper than c_nMaxDepth levels, or over c_uMaxBytes, is refused
// before the XML parser sees it. Whether a record is usable is the
// upgraders' decision, not the readers'.
//
// DescriptorsManager keeps the link list (under its own lock: the list is
// replaced by one check while another finds a model in it) and loads the
// records from files. One object in s_pInstance, made by the controller.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

class TiXmlElement;

namespace LiveUpdateLib {

class KX_EXPORT ManufacturerAndModelDescriptor
{
public:
    explicit ManufacturerAndModelDescriptor(const TiXmlElement* entry = nullptr);
    TString<wchar_t> Model;
    TString<wchar_t> Manufacturer;
    TString<wchar_t> relativeUrl;
};

class KX_EXPORT FirmwareDescriptor
{
public:
    explicit FirmwareDescriptor(const TiXmlElement* first = nullptr);
    TString<wchar_t> Description;
    TString<wchar_t> Crc32;
    TString<wchar_t> Version;
    TString<wchar_t> FWID;
    TString<wchar_t> BTID;
    TString<wchar_t> FileRelativeUrl;
    TString<wchar_t> FileSize;
    TString<wchar_t> Class;
    TString<wchar_t> QuorrelMinVersion;
    TString<wchar_t> Sha256;
};

class KX_EXPORT SoftwareDescriptor
{
public:
    typedef std::map<TString<wchar_t>, TString<wchar_t>> ValueMap;

    explicit SoftwareDescriptor(const TiXmlElement* first = nullptr);
    explicit SoftwareDescriptor(const ValueMap& values);
    // The value of `key`, or the empty text.
    const TString<wchar_t>& GetValue(const ValueMap& values, const TString<wchar_t>& key) const;

    TString<wchar_t> Description;
    TString<wchar_t> Crc32;
    TString<wchar_t> Version;
    TString<wchar_t> FileRelativeUrl;
    TString<wchar_t> FileSize;
    TString<wchar_t> Platform;
    TString<wchar_t> Sha256;
};

typedef Toolkit::smart_ptr<ManufacturerAndModelDescriptor, Toolkit::smart_ptr_policy> ManufacturerAndModelDescriptorPtr;
typedef Toolkit::smart_ptr<FirmwareDescriptor, Toolkit::smart_ptr_policy> FirmwareDescriptorPtr;
typedef Toolkit::smart_ptr<SoftwareDescriptor, Toolkit::smart_ptr_policy> SoftwareDescriptorPtr;

// Pure readers of descriptor text.
namespace Descriptors {

constexpr size_t c_uMaxBytes = 64 * 1024;
constexpr int c_nMaxDepth = 16;

// How deep the elements of `data` nest, counted from its tags without
// parsing (comments, declarations and CDATA skipped); c_nMaxDepth + 1 as
// soon as that is passed.
KX_EXPORT int NestingDepth(const char* data, size_t size);
// False when the text is not a well-formed, small, shallow document; the
// entries otherwise (possibly none).
KX_EXPORT bool ParseLinkList(const char* data, size_t size, std::vector<ManufacturerAndModelDescriptorPtr>& entries);
// Empty when the text is not a usable document or its root's first child
// is no element.
KX_EXPORT FirmwareDescriptorPtr ParseFirmwareDescriptor(const char* data, size_t size);
KX_EXPORT SoftwareDescriptorPtr ParseSoftwareDescriptor(const char* data, size_t size);
// A record from text descriptor pairs; empty when there is no pair.
KX_EXPORT SoftwareDescriptorPtr ParseTextDescriptor(const char* data, size_t size);

// The file at `path` (no link followed, at most c_uMaxBytes + 1 read).
KX_EXPORT bool ReadDescriptorFile(const TString<wchar_t>& path, std::vector<char>& bytes);

} // namespace Descriptors

class KX_EXPORT DescriptorsManager
{
public:
    DescriptorsManager();
    ~DescriptorsManager();

    // Replaces the link list by the file's entries; a file that cannot be
    // read keeps the list. True when the list holds an entry afterwards.
    bool LoadFirmwareManufacturers(const TString<wchar_t>& path, const TString<char>& root);
    // The relative URL of the first entry of that manufacturer and model
    // (letter case ignored).
    bool Find(const TString<wchar_t>& manufacturer, const TString<wchar_t>& model, TString<wchar_t>& relativeUrl);
    bool LoadFirmwareDescriptor(const TString<wchar_t>& path, const TString<char>& root, FirmwareDescriptorPtr& out);
    bool LoadSoftwareDescriptor(const TString<wchar_t>& path, const TString<char>& root, SoftwareDescriptorPtr& out);
    bool LoadTextDescriptor(const TString<wchar_t>& path, SoftwareDescriptorPtr& out);
    bool ReadScript(const TString<wchar_t>& path, SoftwareDescriptor::ValueMap& values);

    // The singleton, or a fresh reader when there is none.
    static Toolkit::smart_ptr<DescriptorsManager, Toolkit::smart_ptr_policy> Current();

    static Toolkit::smart_ptr<DescriptorsManager, Toolkit::smart_ptr_policy>* s_pInstance;

    DescriptorsManager(const DescriptorsManager&) = delete;
    DescriptorsManager& operator=(const DescriptorsManager&) = delete;

private:
    std::mutex m_Mutex;
    std::vector<ManufacturerAndModelDescriptorPtr> m_Links;
};

} // namespace LiveUpdateLib
