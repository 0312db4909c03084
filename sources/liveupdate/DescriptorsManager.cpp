#include "liveupdate/DescriptorsManager.h"

#include "toolkit/core/Instance.h"
#include "toolkit/core/PaddedText.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PrivateFolder.h"
#include "webclient/KeyValueText.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace LiveUpdateLib {

Toolkit::smart_ptr<DescriptorsManager, Toolkit::smart_ptr_policy>* DescriptorsManager::s_pInstance = nullptr;

namespace {

TString<wchar_t> Decode(const char* text)
{
    return text ? Toolkit::UTF8::ToUNICODE(TString<char>(text)) : TString<wchar_t>();
}

// The element's text: the value of its first child node, as TinyXML gives
// it (empty when it has none).
const char* TextOf(const TiXmlElement* element)
{
    const TiXmlNode* child = element->FirstChild();
    return child && child->ToText() ? child->Value() : nullptr;
}

// Calls `set(name, text)` for each element from `first` on whose name and
// text are not empty.
template <class Set>
void ForEachField(const TiXmlElement* first, Set set)
{
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
        const char* name = e->Value();
        const char* text = TextOf(e);
        if (name && *name && text && *text)
            set(std::string(name), Decode(text));
    }
}

// The document's root's first child, when it is an element; null for any
// text that is not a small, shallow, well-formed document.
const TiXmlElement* FirstField(TiXmlDocument& document, const char* data, size_t size)
{
    if (!data || size == 0 || size > Descriptors::c_uMaxBytes ||
        Descriptors::NestingDepth(data, size) > Descriptors::c_nMaxDepth)
        return nullptr;
    const Toolkit::PaddedText text(data, size);
    if (!text.IsWhole())
        return nullptr; // a NUL inside: not a text document
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
        return nullptr;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return nullptr;
    const TiXmlNode* first = root->FirstChild();
    return first ? first->ToElement() : nullptr;
}

} // namespace

ManufacturerAndModelDescriptor::ManufacturerAndModelDescriptor(const TiXmlElement* entry)
{
    if (!entry)
        return;
    Manufacturer = Decode(entry->Attribute("Manufacturer"));
    Model = Decode(entry->Attribute("Model"));
    relativeUrl = Decode(entry->Attribute("relativeUrl"));
}

FirmwareDescriptor::FirmwareDescriptor(const TiXmlElement* first)
{
    ForEachField(first, [&](const std::string& name, const TString<wchar_t>& value) {
        if (name == "Description")
            Description = value;
        else if (name == "Version")
            Version = value;
        else if (name == "Crc32")
            Crc32 = value;
        else if (name == "FWID")
            FWID = value;
        else if (name == "BTID")
            BTID = value;
        else if (name == "FileRelativeUrl")
            FileRelativeUrl = value;
        else if (name == "FileSize")
            FileSize = value;
        else if (name == "Class")
            Class = value;
        else if (name == "QuorrelMinVersion")
            QuorrelMinVersion = value;
        else if (name == "Sha256")
            Sha256 = value;
    });
}

SoftwareDescriptor::SoftwareDescriptor(const TiXmlElement* first)
{
    ForEachField(first, [&](const std::string& name, const TString<wchar_t>& value) {
        if (name == "Description")
            Description = value;
        else if (name == "Version")
            Version = value;
        else if (name == "Crc32")
            Crc32 = value;
        else if (name == "FileRelativeUrl")
            FileRelativeUrl = value;
        else if (name == "FileSize")
            FileSize = value;
        else if (name == "Platform")
            Platform = value;
        else if (name == "Sha256")
            Sha256 = value;
    });
}

SoftwareDescriptor::SoftwareDescriptor(const ValueMap& values)
{
    if (values.empty())
        return;
    Version = GetValue(values, L"version");
    FileSize = GetValue(values, L"size");
    FileRelativeUrl = GetValue(values, L"name");
    Crc32 = GetValue(values, L"crc");
    Sha256 = GetValue(values, L"sha256");
}

const TString<wchar_t>& SoftwareDescriptor::GetValue(const ValueMap& values, const TString<wchar_t>& key) const
{
    static const TString<wchar_t> empty;
    auto it = values.find(key);
    return it == values.end() ? empty : it->second;
}

namespace Descriptors {

int NestingDepth(const char* data, size_t size)
{
    int depth = 0, deepest = 0;
    size_t i = 0;
    auto startsWith = [&](size_t at, const char* text) {
        const size_t n = std::strlen(text);
        return at + n <= size && std::memcmp(data + at, text, n) == 0;
    };
    auto skipTo = [&](size_t from, const char* end) {
        const size_t n = std::strlen(end);
        for (size_t j = from; j + n <= size; ++j)
            if (std::memcmp(data + j, end, n) == 0)
                return j + n;
        return size;
    };
    while (i < size) {
        if (data[i] != '<') {
            ++i;
            continue;
        }
        if (startsWith(i, "<!--")) {
            i = skipTo(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = skipTo(i + 9, "]]>");
        } else if (startsWith(i, "<?") || startsWith(i, "<!")) {
            i = skipTo(i + 2, ">");
        } else if (startsWith(i, "</")) {
            --depth;
            i = skipTo(i + 2, ">");
        } else {
            const size_t end = skipTo(i + 1, ">");
            const bool empty = end >= 2 && end <= size && data[end - 2] == '/';
            if (!empty && ++depth > deepest) {
                deepest = depth;
                if (deepest > c_nMaxDepth)
                    return c_nMaxDepth + 1;
            }
            i = end;
        }
    }
    return deepest;
}

bool ParseLinkList(const char* data, size_t size, std::vector<ManufacturerAndModelDescriptorPtr>& entries)
{
    entries.clear();
    TiXmlDocument document;
    if (!data || size == 0 || size > c_uMaxBytes || NestingDepth(data, size) > c_nMaxDepth)
        return false;
    const Toolkit::PaddedText text(data, size);
    if (!text.IsWhole())
        return false;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.RootElement())
        return false;
    const TiXmlNode* first = document.RootElement()->FirstChild();
    for (const TiXmlElement* e = first ? first->ToElement() : nullptr; e; e = e->NextSiblingElement())
        entries.push_back(ManufacturerAndModelDescriptorPtr(new ManufacturerAndModelDescriptor(e)));
    return true;
}

FirmwareDescriptorPtr ParseFirmwareDescriptor(const char* data, size_t size)
{
    TiXmlDocument document;
    const TiXmlElement* first = FirstField(document, data, size);
    return first ? FirmwareDescriptorPtr(new FirmwareDescriptor(first)) : FirmwareDescriptorPtr();
}

SoftwareDescriptorPtr ParseSoftwareDescriptor(const char* data, size_t size)
{
    TiXmlDocument document;
    const TiXmlElement* first = FirstField(document, data, size);
    return first ? SoftwareDescriptorPtr(new SoftwareDescriptor(first)) : SoftwareDescriptorPtr();
}

SoftwareDescriptorPtr ParseTextDescriptor(const char* data, size_t size)
{
    if (size > c_uMaxBytes)
        return SoftwareDescriptorPtr();
    const WebClient::KeyValueMap pairs = WebClient::ParseKeyValueText(data, size);
    return pairs.empty() ? SoftwareDescriptorPtr() : SoftwareDescriptorPtr(new SoftwareDescriptor(pairs));
}

bool ReadDescriptorFile(const TString<wchar_t>& path, std::vector<char>& bytes)
{
    bytes.clear();
    const int fd = Toolkit::PrivateFolder::Open(path, O_RDONLY);
    if (fd < 0)
        return false;
    char buffer[8192];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > c_uMaxBytes) {
            ok = false;
            break;
        }
    }
    close(fd);
    return ok;
}

} // namespace Descriptors

DescriptorsManager::DescriptorsManager() {}

Toolkit::smart_ptr<DescriptorsManager, Toolkit::smart_ptr_policy> DescriptorsManager::Current()
{
    auto manager = Toolkit::Instance<DescriptorsManager>();
    return manager ? manager : Toolkit::smart_ptr<DescriptorsManager, Toolkit::smart_ptr_policy>(new DescriptorsManager());
}

DescriptorsManager::~DescriptorsManager() {}

bool DescriptorsManager::LoadFirmwareManufacturers(const TString<wchar_t>& path, const TString<char>&)
{
    std::vector<char> bytes;
    std::vector<ManufacturerAndModelDescriptorPtr> entries;
    const bool read = Descriptors::ReadDescriptorFile(path, bytes) &&
                      Descriptors::ParseLinkList(bytes.data(), bytes.size(), entries);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (read)
        m_Links.swap(entries);
    return !m_Links.empty();
}

bool DescriptorsManager::Find(const TString<wchar_t>& manufacturer, const TString<wchar_t>& model,
                              TString<wchar_t>& relativeUrl)
{
    relativeUrl.clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const ManufacturerAndModelDescriptorPtr& entry : m_Links) {
        if (entry->Manufacturer.compareNoCase(manufacturer) == 0 && entry->Model.compareNoCase(model) == 0) {
            relativeUrl = entry->relativeUrl;
            return true;
        }
    }
    return false;
}

bool DescriptorsManager::LoadFirmwareDescriptor(const TString<wchar_t>& path, const TString<char>&,
                                                FirmwareDescriptorPtr& out)
{
    out = FirmwareDescriptorPtr();
    std::vector<char> bytes;
    if (Descriptors::ReadDescriptorFile(path, bytes))
        out = Descriptors::ParseFirmwareDescriptor(bytes.data(), bytes.size());
    return !out.IsNull();
}

bool DescriptorsManager::LoadSoftwareDescriptor(const TString<wchar_t>& path, const TString<char>&,
                                                SoftwareDescriptorPtr& out)
{
    out = SoftwareDescriptorPtr();
    std::vector<char> bytes;
    if (Descriptors::ReadDescriptorFile(path, bytes))
        out = Descriptors::ParseSoftwareDescriptor(bytes.data(), bytes.size());
    return !out.IsNull();
}

bool DescriptorsManager::LoadTextDescriptor(const TString<wchar_t>& path, SoftwareDescriptorPtr& out)
{
    SoftwareDescriptor::ValueMap values;
    out = ReadScript(path, values) ? SoftwareDescriptorPtr(new SoftwareDescriptor(values)) : SoftwareDescriptorPtr();
    return !out.IsNull();
}

bool DescriptorsManager::ReadScript(const TString<wchar_t>& path, SoftwareDescriptor::ValueMap& values)
{
    return WebClient::ReadKeyValueFile(path, values, Descriptors::c_uMaxBytes);
}

} // namespace LiveUpdateLib
