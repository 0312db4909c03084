// Reads a dial-up child's output in lines, as the jobs do, for tests.
#pragma once

#include "connection/LinuxPPPConnection/DialupChild.h"
#include "connection/LinuxPPPConnection/DialupOutput.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace kxtest {

class DialupRun
{
public:
    explicit DialupRun(Connection::DialupChild& child) : m_Child(child) {}

    // Reads until a line containing `text` has come; false at the deadline or
    // when the child ended without printing it.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds deadline = std::chrono::milliseconds(30000))
    {
        return ReadUntil([&] { return Has(text); }, deadline);
    }
    // Reads until the child has ended and its output is drained.
    bool WaitForEnd(std::chrono::milliseconds deadline = std::chrono::milliseconds(30000))
    {
        return ReadUntil([] { return false; }, deadline) || m_Child.HasEnded();
    }

    bool Has(const std::string& text) const
    {
        return std::any_of(m_Lines.begin(), m_Lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    std::string Text() const
    {
        std::string t;
        for (const std::string& l : m_Lines)
            t += l + "\n";
        return t;
    }

private:
    template <class Done>
    bool ReadUntil(Done done, std::chrono::milliseconds deadline)
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            const bool ended = m_Child.HasEnded();
            unsigned char b = 0;
            const int r = m_Child.ReadByte(b, 2000);
            if (r == 1) {
                if (m_Reader.Feed(b))
                    m_Lines.push_back(m_Reader.Line());
                continue;
            }
            // Ended before this empty read: nothing more will come.
            if (ended)
                return done();
        }
        return done();
    }

    Connection::DialupChild& m_Child;
    Connection::DialupLineReader m_Reader;
    std::vector<std::string> m_Lines;
};

} // namespace kxtest
