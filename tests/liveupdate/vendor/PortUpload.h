// What the test-only stand-ins of the vendor updater libraries share: the
// files they are given, sent to the scripted modem over its firmware port
// with the upload commands of its firmware family ("AT+KXFWOPEN=<name>",
// "AT+KXFWDATA=<hex>", "AT+KXFWCLOSE"), each awaited up to 5 s.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace standin {

inline std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

class Port
{
public:
    explicit Port(const std::string& path) : m_Fd(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        termios tio;
        if (m_Fd >= 0 && tcgetattr(m_Fd, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(m_Fd, TCSANOW, &tio);
        }
    }
    ~Port()
    {
        if (m_Fd >= 0)
            close(m_Fd);
    }
    bool IsOpen() const { return m_Fd >= 0; }

    // Sends the command and waits for OK (true) or ERROR.
    bool Command(const std::string& text)
    {
        const std::string line = text + "\r";
        if (write(m_Fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            const size_t end = m_Buffer.find("\r\n");
            if (end != std::string::npos) {
                const std::string reply = m_Buffer.substr(0, end);
                m_Buffer.erase(0, end + 2);
                if (reply == "OK")
                    return true;
                if (reply == "ERROR")
                    return false;
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p = {m_Fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char bytes[256];
            const ssize_t got = read(m_Fd, bytes, sizeof bytes);
            if (got < 0 && errno != EINTR && errno != EAGAIN)
                return false;
            if (got > 0)
                m_Buffer.append(bytes, static_cast<size_t>(got));
        }
    }

    // One file, named by its last path segment.
    bool Upload(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream all;
        all << in.rdbuf();
        const std::string bytes = all.str();
        if (!Command("AT+KXFWOPEN=" + path.substr(path.find_last_of('/') + 1)))
            return false;
        static const char* const c_Hex = "0123456789ABCDEF";
        for (size_t at = 0; at < bytes.size(); at += 256) {
            std::string hex;
            for (size_t i = at; i < bytes.size() && i < at + 256; ++i) {
                hex += c_Hex[(bytes[i] >> 4) & 0xF];
                hex += c_Hex[bytes[i] & 0xF];
            }
            if (!Command("AT+KXFWDATA=" + hex))
                return false;
        }
        return Command("AT+KXFWCLOSE");
    }

private:
    int m_Fd;
    std::string m_Buffer;
};

} // namespace standin
