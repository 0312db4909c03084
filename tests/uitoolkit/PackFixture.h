// Appearance packs for tests: folder and zip packs built in a temporary
// appearances folder, with the program folders, the preferences store and
// the appearance singleton installed for the test.
#pragma once

#include "UI/toolkit/appearance/Appearance.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"
#include "support/WxInit.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace kxtest {

// Pack content: relative path -> bytes; a path ending in "/" is a folder.
typedef std::map<std::string, std::string> PackFiles;

inline void MakeDirs(const std::string& path)
{
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1))
        ::mkdir(path.substr(0, pos).c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
}

// A PNG of the given size, filled with one colour.
inline std::string PngBytes(int width, int height, unsigned char r = 10, unsigned char g = 200, unsigned char b = 30)
{
    WxScope wx; // the handler goes with it when no one else holds wxWidgets
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    TempDir dir;
    const std::string file = dir.File("i.png");
    image.SaveFile(wxString(file.c_str(), wxConvUTF8), wxBITMAP_TYPE_PNG);
    return ReadFile(file);
}

// Only a PNG signature and a header chunk declaring the size.
inline std::string PngHeaderOnly(unsigned int width, unsigned int height)
{
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (unsigned int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            s.push_back(static_cast<char>((v >> shift) & 0xff));
    s += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return s;
}

inline void WriteTree(const std::string& root, const PackFiles& files)
{
    MakeDirs(root);
    for (const auto& f : files) {
        const std::string path = root + "/" + f.first;
        if (!f.first.empty() && f.first.back() == '/') {
            MakeDirs(path.substr(0, path.size() - 1));
            continue;
        }
        MakeDirs(path.substr(0, path.rfind('/')));
        WriteFile(path, f.second);
    }
}

// Zips a folder with an entry for every folder (as `zip -r` does) unless
// `folderEntries` is false.
inline void ZipTree(const std::string& folder, const std::string& zipPath, bool folderEntries = true)
{
    static const char* script =
        "import os, sys, zipfile\n"
        "root, out, dirs = sys.argv[1], sys.argv[2], sys.argv[3] == '1'\n"
        "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for base, subdirs, files in sorted(os.walk(root)):\n"
        "        rel = os.path.relpath(base, root)\n"
        "        if rel != '.' and dirs:\n"
        "            z.write(base, rel + '/')\n"
        "        for f in sorted(files):\n"
        "            z.write(os.path.join(base, f), os.path.normpath(os.path.join(rel, f)))\n";
    ASSERT_EQ(0, RunCommand({"/usr/bin/python3", "-c", script, folder, zipPath, folderEntries ? "1" : "0"}));
}

// Makes a zip entry declare `size` bytes (local header and central
// directory) whatever it inflates to, as a crafted pack would.
inline void DeclareZipEntrySize(const std::string& zipPath, const std::string& entry, unsigned int size)
{
    static const char* script =
        "import struct, sys\n"
        "path, name, size = sys.argv[1], sys.argv[2].encode(), int(sys.argv[3])\n"
        "data = bytearray(open(path, 'rb').read())\n"
        "patched = 0\n"
        "for sig, size_at, name_len_at, name_at in ((b'PK\\x03\\x04', 22, 26, 30), (b'PK\\x01\\x02', 24, 28, 46)):\n"
        "    at = data.find(sig)\n"
        "    while at >= 0:\n"
        "        n = struct.unpack_from('<H', data, at + name_len_at)[0]\n"
        "        if bytes(data[at + name_at:at + name_at + n]) == name:\n"
        "            struct.pack_into('<I', data, at + size_at, size)\n"
        "            patched += 1\n"
        "        at = data.find(sig, at + 4)\n"
        "open(path, 'wb').write(data)\n"
        "sys.exit(0 if patched == 2 else 1)\n";
    ASSERT_EQ(0, RunCommand({"/usr/bin/python3", "-c", script, zipPath, entry, std::to_string(size)}));
}

class PackFixture
{
public:
    PackFixture()
        : m_Paths(new Toolkit::PathManager), m_Appearance(new UIKit::Appearance)
    {
        m_Appearances = m_Dir.File("appearances");
        MakeDirs(m_Appearances);
        MakeDirs(m_Dir.File("config"));
        m_Paths->m_strAppearancesPath = Toolkit::UTF8::ToUNICODE(m_Appearances);
        m_Paths->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(m_Dir.File("config"));
        m_Paths->SetApplicationDataPath(Toolkit::UTF8::ToUNICODE(m_Dir.File("user")));
        m_SavedPack = UIKit::Appearance::CmdLine_OptionAppearance;
        m_SavedCulture = UIKit::Appearance::CmdLine_OptionCulture;
        UIKit::Appearance::CmdLine_OptionAppearance.clear();
        UIKit::Appearance::CmdLine_OptionCulture.clear();
    }
    ~PackFixture()
    {
        UIKit::Appearance::CmdLine_OptionAppearance = m_SavedPack;
        UIKit::Appearance::CmdLine_OptionCulture = m_SavedCulture;
    }

    // A folder pack "<name>" (the name includes ".ar").
    void FolderPack(const std::string& name, const PackFiles& files) { WriteTree(m_Appearances + "/" + name, files); }
    void ZipPack(const std::string& name, const PackFiles& files, bool folderEntries = true)
    {
        const std::string staging = m_Dir.File("staging-" + name);
        WriteTree(staging, files);
        ZipTree(staging, m_Appearances + "/" + name, folderEntries);
    }
    // The same content as a folder pack and as a zip pack.
    void BothPacks(const std::string& stem, const PackFiles& files)
    {
        FolderPack(stem + "-folder.ar", files);
        ZipPack(stem + "-zip.ar", files);
    }

    UIKit::Appearance& Appearance() { return *m_Appearance; }
    Toolkit::PathManager& Paths() { return *m_Paths; }
    const std::string& AppearancesFolder() const { return m_Appearances; }
    TempDir& Dir() { return m_Dir; }

private:
    WxScope m_Wx;
    TempDir m_Dir;
    std::string m_Appearances;
    SingletonScope<Toolkit::PathManager> m_Paths;
    SingletonScope<UIKit::Appearance> m_Appearance;
    TString<wchar_t> m_SavedPack, m_SavedCulture;
};

} // namespace kxtest
