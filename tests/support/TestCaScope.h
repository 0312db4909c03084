// Makes the HTTP client trust the test CA of tests/data/tls (the one that
// signed the local HTTPS test server's certificate) for the life of the
// scope, then restores the previous setting. Checks stay on: only the
// authority changes. Header only: for tests that link libKX_WebClient.
#pragma once

#include "support/HttpServer.h"
#include "webclient/HttpRequest.h"

namespace kxtest {

class TestCaScope
{
public:
    TestCaScope() : m_strPrevious(WebClient::HttpRequest::GetCertificateAuthorityFile())
    {
        WebClient::HttpRequest::SetCertificateAuthorityFile(HttpServer::CaFile());
    }
    ~TestCaScope() { WebClient::HttpRequest::SetCertificateAuthorityFile(m_strPrevious); }

    TestCaScope(const TestCaScope&) = delete;
    TestCaScope& operator=(const TestCaScope&) = delete;

private:
    TString<char> m_strPrevious;
};

} // namespace kxtest
