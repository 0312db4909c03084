// Target sysfs_values: what detection makes of a port's sysfs attributes.
// The input's first line is the port's node path, its second the class
// device's "dev" attribute, the rest "name=value" attributes of the port's
// device ("bInterfaceNumber", "modalias" as the kernel prints them, or
// anything else). A second reading takes the whole input as an instance
// path.
// Properties: the instance path is USB\VID_xxxx&PID_xxxx&MI_xx\ (upper-case
// hexadecimal, the interface in two digits or more) then the key number,
// "_" and the node without "/dev/"; its
// root identifier is valid and its root path is VROOT\ and the identifier;
// a "dev" attribute of two decimal numbers gives major << 8 | minor; any
// instance path gives an empty root identifier or a piece of itself (case
// aside), and an empty root path or one that begins VROOT\.
#include "detection/IDiscoverer.h"
#include "detection/SysfsClass.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"

#include <cstdint>
#include <cwctype>
#include <string>

using Detection::IDiscoverer;

namespace {

bool IsUpperHex(const std::wstring& text)
{
    for (wchar_t c : text)
        if (!((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')))
            return false;
    return true;
}

std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// Whether `dev` is "<major>:<minor>" in plain decimal, both small.
bool SmallDevNumbers(const std::string& dev, unsigned int& major, unsigned int& minor)
{
    const size_t colon = dev.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 3 || dev.size() - colon - 1 > 2 ||
        dev.size() == colon + 1)
        return false;
    for (size_t i = 0; i < dev.size(); ++i)
        if (i != colon && (dev[i] < '0' || dev[i] > '9'))
            return false;
    major = static_cast<unsigned int>(std::stoul(dev.substr(0, colon)));
    minor = static_cast<unsigned int>(std::stoul(dev.substr(colon + 1)));
    return minor < 256;
}

void CheckPortPath(const std::vector<std::string>& lines)
{
    const TString<wchar_t> node = Toolkit::UTF8::ToUNICODE(lines[0]);
    const std::string dev = lines.size() > 1 ? lines[1] : std::string();
    const unsigned int key = Detection::SysfsClass::KeyNumberOfDev(dev.c_str());
    unsigned int major = 0, minor = 0;
    if (SmallDevNumbers(dev, major, minor))
        KX_FUZZ_CHECK(key == (major << 8 | minor));

    std::vector<std::pair<TString<char>, TString<char>>> attributes;
    for (size_t i = 2; i < lines.size(); ++i) {
        const size_t eq = lines[i].find('=');
        if (eq != std::string::npos)
            attributes.emplace_back(lines[i].substr(0, eq), lines[i].substr(eq + 1));
    }
    TString<wchar_t> path;
    IDiscoverer::MakeInstancePathFromAttributes(attributes, node, key, path);
    const std::wstring head = L"USB\\VID_";
    KX_FUZZ_CHECK(path.compare(0, head.size(), head) == 0 && path.size() >= 28);
    // The interface number as the attribute gives it: two digits from the
    // kernel, more from a longer text.
    const size_t slash = path.find(L'\\', 25);
    KX_FUZZ_CHECK(IsUpperHex(path.substr(8, 4)) && path.compare(12, 5, L"&PID_") == 0 &&
                  IsUpperHex(path.substr(17, 4)) && path.compare(21, 4, L"&MI_") == 0 &&
                  slash != std::wstring::npos && slash >= 27 && IsUpperHex(path.substr(25, slash - 25)));
    const TString<wchar_t> shortNode = Detection::SysfsClass::NodeName(node);
    KX_FUZZ_CHECK(path.substr(slash + 1) == TString<wchar_t>(key) + L"_" + shortNode);

    TString<wchar_t> root, rootPath;
    IDiscoverer::GetDeviceRootIdentifier(path, root);
    KX_FUZZ_CHECK(root == path.substr(4, 17));
    KX_FUZZ_CHECK(IDiscoverer::IsDeviceRootIdentifierValid(root));
    IDiscoverer::MakeUsbRootDeviceInstancePath(path, rootPath);
    KX_FUZZ_CHECK(rootPath.compare(0, 6 + root.size(), L"VROOT\\" + root) == 0);
}

void CheckAnyPath(const std::string& input)
{
    const TString<wchar_t> path = Toolkit::UTF8::ToUNICODE(input);
    TString<wchar_t> root, rootPath;
    IDiscoverer::GetDeviceRootIdentifier(path, root);
    KX_FUZZ_CHECK(root.empty() || Upper(path).find(Upper(root)) != TString<wchar_t>::npos);
    IDiscoverer::IsDeviceRootIdentifierValid(root);
    IDiscoverer::MakeUsbRootDeviceInstancePath(path, rootPath);
    KX_FUZZ_CHECK(rootPath.empty() || rootPath.compare(0, 6, L"VROOT\\") == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckPortPath(kxfuzz::Split(input, '\n'));
    CheckAnyPath(input);
    return 0;
}
