/*
 * Runs a Python web server as a child process and talks to it through two files in a private
 * folder. The constructor blocks until the server's output names its ports or the wait ends.
 * Requests() parses the request log afresh each time, and RequestsTo and WaitForRequests build on
 * it, so they need no state shared with the server beyond that file.
 */
#include "support/HttpServer.h"

#include "support/Wait.h"

#include <csignal>
#include <cstdlib>
#include <sstream>

namespace kxtest {

namespace {

std::string SourceDir()
{
    return KX_TEST_SOURCE_DIR;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

HttpServer::HttpServer(const std::string& routesFile, const std::string& documents)
{
    // An absolute path is used as it is; "http/routes.py" would become
    // "<source>/tests/http/routes.py".
    const std::string routes = !routesFile.empty() && routesFile[0] == '/' ? routesFile
                                                                            : SourceDir() + "/tests/" + routesFile;
    std::vector<std::string> argv{"/usr/bin/python3", "-u", SourceDir() + "/tests/support/http/http_server.py",
                                  "--routes", routes, "--tls", SourceDir() + "/tests/data/tls",
                                  "--log", m_Dir.File("requests.log")};
    if (!documents.empty()) {
        argv.push_back("--docs");
        argv.push_back(documents);
    }
    // The log exists before the server starts, so reading it before the first request finds an
    // empty file.
    WriteFile(m_Dir.File("requests.log"), "");
    m_Process.EndWithThisProcess();
    if (!m_Process.Start(argv, {{"PYTHONDONTWRITEBYTECODE", "1"}}, m_Dir.File("output.txt")))
        return;
    int http = 0, https = 0;
    // Each try reads the output from its start and skips words until "ports": "ports 40001 40002"
    // gives HTTP 40001 and HTTPS 40002. A server that ends early stops the wait at once, and
    // without that line both ports stay 0, which Running() reports as false.
    WaitFor([&] {
        std::istringstream output(ReadFile(m_Dir.File("output.txt")));
        for (std::string word; output >> word;)
            if (word == "ports" && (output >> http >> https))
                return true;
        return !m_Process.Running();
    }, std::chrono::milliseconds(20000));
    m_nHttpPort = http;
    m_nHttpsPort = https;
}

HttpServer::~HttpServer()
{
    // The server writes into m_Dir, so it is ended before the members are destroyed.
    m_Process.Kill();
}

std::string HttpServer::Output() const
{
    return ReadFile(m_Dir.File("output.txt"));
}

std::string HttpServer::HttpUrl(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_nHttpPort) + path;
}

std::string HttpServer::HttpsUrl(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(m_nHttpsPort) + path;
}

std::vector<HttpServer::Request> HttpServer::Requests() const
{
    std::vector<Request> requests;
    std::istringstream log(ReadFile(m_Dir.File("requests.log")));
    for (std::string line; std::getline(log, line);) {
        std::istringstream fields(line);
        Request r;
        std::string hex;
        // Fields are split at blanks, so each needs some text in its place or the later ones would
        // shift. FromHex takes whole pairs only, so a single character such as "-" gives an empty
        // body.
        fields >> r.scheme >> r.method >> r.path >> hex >> r.range;
        r.body = FromHex(hex);
        requests.push_back(r);
    }
    return requests;
}

std::vector<HttpServer::Request> HttpServer::RequestsTo(const std::string& prefix) const
{
    std::vector<Request> matching;
    for (const Request& r : Requests())
        if (r.path.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(r);
    return matching;
}

bool HttpServer::WaitForRequests(size_t count, std::chrono::milliseconds deadline) const
{
    // At least `count`, not exactly: several requests may arrive between two looks at the log.
    return WaitFor([&] { return Requests().size() >= count; }, deadline);
}

std::string HttpServer::CaFile()
{
    return SourceDir() + "/tests/data/tls/ca.pem";
}

} // namespace kxtest
