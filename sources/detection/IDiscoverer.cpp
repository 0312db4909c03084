#include "detection/IDiscoverer.h"

#include "toolkit/core/UTF8.h"

#include <sysfs/libsysfs.h>

#include <cstdio>
#include <cstring>

namespace Detection {

namespace {

const size_t npos = TString<wchar_t>::npos;

// Leading hexadecimal digits of at most `count` characters.
unsigned short ReadHex(const TString<char>& text, size_t from, size_t count)
{
    unsigned int value = 0;
    for (size_t i = from; i < text.size() && i < from + count; ++i) {
        const char c = text[i];
        unsigned int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return static_cast<unsigned short>(value);
}

// The kernel prints "bInterfaceNumber" as two hexadecimal digits ("0a" for
// interface 10).
unsigned short ReadInterfaceNumber(const TString<char>& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    return ReadHex(text, i, 8);
}

wchar_t Upper(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

} // namespace

void IDiscoverer::MakeInstancePathFromAttributes(
    const std::vector<std::pair<TString<char>, TString<char>>>& attributes, const TString<wchar_t>& nodePath,
    unsigned int keyNumber, TString<wchar_t>& instancePath)
{
    unsigned short vendor = 0, product = 0, interfaceNumber = 0;
    for (const auto& a : attributes) {
        if (a.first.compare(0, 16, "bInterfaceNumber") == 0 && a.first.size() >= 16) {
            interfaceNumber = ReadInterfaceNumber(a.second);
        } else if (a.first.compare(0, 6, "modalias", 6) == 0 && a.first.size() >= 6) {
            const size_t v = a.second.find('v');
            if (v != TString<char>::npos && a.second.size() - v >= 11) {
                vendor = ReadHex(a.second, v + 1, 4);
                product = ReadHex(a.second, v + 6, 4);
            }
        }
    }
    TString<wchar_t> suffix{TString<wchar_t>(keyNumber)};
    suffix += L"_";
    if (nodePath.find(L"/dev/") != npos)
        suffix += nodePath.substr(nodePath.size() >= 5 ? 5 : nodePath.size());
    else
        suffix += nodePath;
    MakeUsbDeviceInstancePath(instancePath, vendor, product, interfaceNumber, suffix);
}

void IDiscoverer::GetDeviceInstancePath(sysfs_device* device, const TString<wchar_t>& nodePath,
                                        unsigned int keyNumber, TString<wchar_t>& instancePath)
{
    dlist* list = device ? sysfs_get_device_attributes(device) : nullptr;
    if (!list) {
        instancePath = nodePath;
        return;
    }
    std::vector<std::pair<TString<char>, TString<char>>> attributes;
    sysfs_attribute* attribute = nullptr;
    dlist_for_each_data(list, attribute, sysfs_attribute)
    {
        attributes.push_back(std::make_pair(TString<char>(attribute->name),
                                            TString<char>(attribute->value ? attribute->value : "")));
    }
    MakeInstancePathFromAttributes(attributes, nodePath, keyNumber, instancePath);
}

void IDiscoverer::MakeUsbDeviceInstancePath(TString<wchar_t>& instancePath, unsigned short vendor,
                                            unsigned short product, unsigned short interfaceNumber,
                                            const TString<wchar_t>& suffix)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"USB\\VID_%04X&PID_%04X&MI_%02X\\", vendor, product, interfaceNumber);
    instancePath = buffer;
    instancePath += suffix;
}

void IDiscoverer::GetDeviceRootIdentifier(const TString<wchar_t>& path, TString<wchar_t>& result)
{
    result.clear();
    const size_t b1 = path.find(L'\\');
    if (b1 == npos)
        return;
    const size_t a1 = path.find(L'&', b1 + 1);
    if (a1 == npos) {
        const size_t b = path.find(L'\\', b1 + 1);
        result = path.substr(b1 + 1, b == npos ? npos : b - b1 - 1);
        return;
    }
    const size_t a2 = path.find(L'&', a1 + 1);
    const size_t b2 = path.find(L'\\', b1 + 1);
    const size_t end = std::min(a2, b2);
    result = path.substr(b1 + 1, end == npos ? npos : end - b1 - 1);
    for (wchar_t& c : result)
        c = Upper(c);
    size_t p = result.find(L"PID_");
    if (p == npos)
        p = result.find(L"DEV_");
    if (p == npos)
        return;
    const size_t q = result.find_first_of(L"_&#", p + 4);
    if (q != npos)
        result.erase(q);
}

bool IDiscoverer::IsDeviceRootIdentifierValid(const TString<wchar_t>& id)
{
    size_t v = id.find(L"VID_");
    if (v != npos && id.find(L"PID_", v) != npos)
        return true;
    v = id.find(L"VEN_");
    return v != npos && id.find(L"DEV_", v) != npos;
}

void IDiscoverer::MakeUsbRootDeviceInstancePath(const TString<wchar_t>& path, TString<wchar_t>& result)
{
    result.clear();
    const size_t b1 = path.find(L'\\');
    if (b1 == npos)
        return;
    const size_t a1 = path.find(L'&', b1 + 1);
    if (a1 == npos)
        return;
    const size_t a2 = path.find(L'&', a1 + 1);
    const size_t b2 = path.find(L'\\', b1 + 1);
    if (b2 == npos)
        return;
    const size_t end = std::min(a2, b2);
    TString<wchar_t> out(L"VROOT\\");
    out += path.substr(b1 + 1, end - b1 - 1);
    out += L"\\";
    const size_t u = path.find(L'_', b2 + 1);
    if (u != npos) {
        out += path.substr(b2 + 1, u - b2 - 1);
    } else {
        if (b2 + 1 >= path.size())
            return;
        out += path.substr(b2 + 1);
    }
    result = out;
}

} // namespace Detection
