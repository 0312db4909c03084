// What the test-only stand-ins of the vendor updater libraries share: the
// files they are given, sent to the scripted modem over its firmware port
// with the upload commands of its firmware family ("AT+KXFWOPEN=<name>",
// "AT+KXFWDATA=<hex>", "AT+KXFWCLOSE"), each awaited up to 5 s. What
// made an upload fail goes to standard error, into the test's output.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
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
        if (m_Fd < 0)
            Fail("cannot open " + path, errno);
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
        const ssize_t written = write(m_Fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size()))
            return Fail("wrote " + std::to_string(written) + " of " + std::to_string(line.size()) + " bytes of " +
                            Short(text),
                        written < 0 ? errno : 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string before;
        for (;;) {
            const size_t end = m_Buffer.find("\r\n");
            if (end != std::string::npos) {
                const std::string reply = m_Buffer.substr(0, end);
                m_Buffer.erase(0, end + 2);
                if (reply == "OK")
                    return true;
                if (reply == "ERROR")
                    return Fail("ERROR to " + Short(text) + " after \"" + before + "\", then \"" + m_Buffer + "\"");
                if (!reply.empty())
                    before += reply + "|";
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return Fail("no reply to " + Short(text) + " in 5 s (read \"" + before + m_Buffer + "\")");
            pollfd p = {m_Fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char bytes[256];
            const ssize_t got = read(m_Fd, bytes, sizeof bytes);
            if (got < 0 && errno != EINTR && errno != EAGAIN)
                return Fail("cannot read the reply to " + Short(text), errno);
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
    static std::string Short(const std::string& command) { return command.size() > 24 ? command.substr(0, 24) + "..." : command; }
    static bool Fail(const std::string& why, int error = 0)
    {
        std::fprintf(stderr, "vendor stand-in: %s%s%s\n", why.c_str(), error ? ": " : "", error ? std::strerror(error) : "");
        return false;
    }

    int m_Fd;
    std::string m_Buffer;
};

} // namespace standin
