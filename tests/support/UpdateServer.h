// An update server for the tests of the download client and of live
// update: the local HTTPS server (HttpServer) serving the files of a
// folder of the test's own through http/documents.py, each optionally
// shaped by a reply file (a status, a redirection, no Range support, a cut
// after N bytes, timed pieces, a delay). Packages are made of a pattern
// with their size, CRC-32 and SHA-256 for descriptors; short transfer
// bounds, and a recording stand-in for the installer. Header only: for
// tests that link libKX_WebClient (the digests are the client's own,
// cross-checked against sha256sum and zlib in its tests).
#pragma once

#include "support/HttpServer.h"
#include "support/TempDir.h"
#include "webclient/FileDigest.h"
#include "webclient/FileTransfer.h"
#include "toolkit/core/UTF8.h"

#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>
#include <unistd.h>

namespace kxtest {

struct Package
{
    std::string bytes;
    unsigned long long size = 0;
    unsigned long long crc = 0;
    std::string sha256;
};

class UpdateServer
{
public:
    UpdateServer() : m_Server("support/http/documents.py", m_Documents.Path()) {}

    bool Running() const { return m_Server.Running(); }
    HttpServer& Server() { return m_Server; }
    std::string Documents() const { return m_Documents.Path(); }
    // https://127.0.0.1:<port>/<path> (path without its first "/").
    std::string Url(const std::string& path = std::string()) const { return m_Server.HttpsUrl("/" + path); }
    std::wstring WUrl(const std::string& path = std::string()) const
    {
        const std::string url = Url(path);
        return std::wstring(url.begin(), url.end());
    }

    // Puts `bytes` at `path`; `reply` (JSON, see http/documents.py) shapes
    // its answers, "" for a plain 200.
    void Publish(const std::string& path, const std::string& bytes, const std::string& reply = std::string())
    {
        const std::string file = m_Documents.File(path);
        for (size_t slash = file.find('/', m_Documents.Path().size() + 1); slash != std::string::npos;
             slash = file.find('/', slash + 1))
            mkdir(file.substr(0, slash).c_str(), 0755);
        WriteFile(file, bytes);
        if (reply.empty())
            unlink((file + ".reply").c_str());
        else
            WriteFile(file + ".reply", reply);
    }
    void Unpublish(const std::string& path)
    {
        unlink(m_Documents.File(path).c_str());
        unlink((m_Documents.File(path) + ".reply").c_str());
    }

    static Package MakePackage(size_t size, unsigned int seed = 7)
    {
        std::string bytes(size, '\0');
        unsigned int x = seed * 2654435761u + 1;
        for (size_t i = 0; i < size; ++i) {
            x = x * 1103515245u + 12345u;
            bytes[i] = static_cast<char>(x >> 16);
        }
        return PackageOf(bytes);
    }

    // A zip package of these entries (name, content), written by python3's
    // zipfile in `work`; empty bytes when that fails.
    static Package ZipPackage(const std::map<std::string, std::string>& entries, const TempDir& work)
    {
        std::vector<std::string> argv = {"/usr/bin/python3", "-c",
                                         "import sys,zipfile\n"
                                         "with zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED) as z:\n"
                                         " for n,f in zip(sys.argv[2::2],sys.argv[3::2]): z.write(f,n)\n",
                                         work.File("package.zip")};
        int i = 0;
        for (const auto& entry : entries) {
            const std::string file = work.File("entry" + std::to_string(i++));
            WriteFile(file, entry.second);
            argv.push_back(entry.first);
            argv.push_back(file);
        }
        if (RunCommand(argv) != 0)
            return Package();
        return PackageOf(ReadFile(work.File("package.zip")));
    }

    static Package PackageOf(const std::string& bytes)
    {
        Package p;
        p.bytes = bytes;
        const size_t size = bytes.size();
        WebClient::FileDigest digest;
        digest.Update(p.bytes.data(), p.bytes.size());
        p.size = size;
        p.crc = digest.Crc32();
        p.sha256 = Toolkit::UTF8::ToUTF8(digest.Sha256Hex()).c_str();
        return p;
    }

    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

private:
    TempDir m_Documents;
    HttpServer m_Server;
};

// The software descriptor "swdescriptor.xml" of package `name`; `sha`
// "-" for the package's own SHA-256, "" for none.
inline std::string SoftwareDescriptorXml(const std::string& name, const Package& p,
                                         const std::string& version = "99.0", const std::string& sha = "-")
{
    const std::string digest = sha.empty() ? "" : "<Sha256>" + (sha == "-" ? p.sha256 : sha) + "</Sha256>";
    return "<SWDescriptor><Description>New version</Description><Version>" + version + "</Version><Crc32>" +
           std::to_string(p.crc) + "</Crc32>" + digest + "<FileRelativeUrl>" + name + "</FileRelativeUrl><FileSize>" +
           std::to_string(p.size) + "</FileSize></SWDescriptor>";
}

// Transfer bounds short enough for dripping and silent test servers, long
// enough for a loaded machine.
inline WebClient::TransferBounds FastTransferBounds()
{
    WebClient::TransferBounds b;
    b.descriptorTimeoutMs = 20000;
    b.connectTimeoutMs = 5000;
    b.lowSpeedBytes = 200;
    b.lowSpeedSeconds = 3;
    b.progressIntervalMs = 20;
    return b;
}

// For a transfer the server holds (`hold_after`) until the test pauses it:
// the silence never ends it as a broken connection first.
inline WebClient::TransferBounds HeldTransferBounds()
{
    WebClient::TransferBounds b = FastTransferBounds();
    b.lowSpeedSeconds = 120;
    return b;
}

// A stand-in for the outside installer "UpdateInstaller" in `bin`: it
// writes each argument on a line of its own, then the SHA-256 of the
// package it was given ("-appath" folder / "-filename" name), into
// `bin`/seen, which appears only once complete.
inline void WriteRecordingInstaller(const std::string& bin)
{
    const std::string seen = bin + "/seen";
    WriteFile(bin + "/UpdateInstaller",
              "#!/bin/sh\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + seen + ".tmp'\n"
              "sha256sum \"$6/$8\" | cut -d' ' -f1 >> '" + seen + ".tmp'\n"
              "mv '" + seen + ".tmp' '" + seen + "'\n");
    chmod((bin + "/UpdateInstaller").c_str(), 0755);
}
inline void WriteRecordingInstaller(const TempDir& bin)
{
    WriteRecordingInstaller(bin.Path());
}

} // namespace kxtest
