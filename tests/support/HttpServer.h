// A local HTTP and HTTPS server for the tests of the HTTP client and of its
// users: http/http_server.py run with a routes file of the test's own (what
// each path answers, see that script), on 127.0.0.1 with ports the system
// chooses. The HTTPS side presents the test certificate of tests/data/tls
// (for 127.0.0.1 only); point the client at CaFile() to trust it.
//
// Every request is recorded; Requests() reads them back in arrival order.
// The server is stopped when the object goes.
#pragma once

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <string>
#include <vector>

namespace kxtest {

class HttpServer
{
public:
    struct Request
    {
        std::string scheme;   // "http" or "https"
        std::string method;
        std::string path;     // with its query
        std::string body;
        std::string range;    // the Range header, "-" when none
    };

    // Starts the server with `routesFile` (a path, or a name under
    // tests/ of the source tree when relative) and waits until it listens.
    // `documents`: a folder the routes read (request.docs), such as the
    // files support/http/documents.py serves.
    explicit HttpServer(const std::string& routesFile, const std::string& documents = std::string());
    ~HttpServer();

    // False when the server did not come up (its output says why).
    bool Running() const { return m_nHttpPort != 0; }
    std::string Output() const;

    int HttpPort() const { return m_nHttpPort; }
    int HttpsPort() const { return m_nHttpsPort; }
    // "http://127.0.0.1:<port>" followed by `path` (which starts with "/").
    std::string HttpUrl(const std::string& path) const;
    std::string HttpsUrl(const std::string& path) const;

    std::vector<Request> Requests() const;
    // The requests whose path begins with `prefix`.
    std::vector<Request> RequestsTo(const std::string& prefix) const;
    // Waits until `count` requests have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) const;

    // The test CA that signed the server's certificate.
    static std::string CaFile();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

private:
    TempDir m_Dir;
    ChildProcess m_Process;
    int m_nHttpPort = 0;
    int m_nHttpsPort = 0;
};

} // namespace kxtest
