// The modem's side of the AT engine for the fuzz targets: transports whose
// bytes come from the input, read as the serial transport reads them.
#pragma once

#include "comcore/ITransport.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kxfuzz {

// What both transports share: opening and closing always succeed, and a
// read hands over the next bytes of what the modem has to say, or times
// out once they are spent.
class InputTransport : public ComCore::ITransport
{
public:
    InputTransport() : ITransport(L"/dev/fuzz") {}

    bool Open() override
    {
        ++openCount;
        error.SetError(ComCore::ComErrorNone);
        return true;
    }
    bool Close() override
    {
        if (openCount > 0)
            --openCount;
        error.SetError(ComCore::ComErrorNone);
        return true;
    }

protected:
    // The bytes of `data` from `pos` on, as many as `length` takes.
    bool Serve(const char* data, size_t size, size_t& pos, unsigned char* buffer, unsigned int length,
               unsigned int& count)
    {
        count = 0;
        if (pos >= size) {
            error.SetError(ComCore::ComErrorTimeout);
            return false;
        }
        count = static_cast<unsigned int>(std::min<size_t>(length, size - pos));
        std::memcpy(buffer, data + pos, count);
        pos += count;
        error.SetError(ComCore::ComErrorNone);
        return true;
    }
};

// All the input in one stream, whatever was written; each byte goes
// through the port dump as the serial transport's do.
class StreamTransport : public InputTransport
{
public:
    StreamTransport(const uint8_t* data, size_t size) : m_Data(reinterpret_cast<const char*>(data)), m_Size(size) {}

    bool Write(const unsigned char* data, unsigned int length, unsigned int) override
    {
        DumpStream(data, length, true);
        error.SetError(ComCore::ComErrorNone);
        return true;
    }
    bool Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int) override
    {
        if (!Serve(m_Data, m_Size, m_Pos, buffer, length, count))
            return false;
        DumpStream(buffer, count, false);
        return true;
    }

private:
    const char* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

// The answers: the input cut at its NUL bytes, the first answer for the
// first command written, and so on; a command sent again after an error
// reply takes the next one too. What a command leaves unread is dropped.
// Commands starting with one of okPrefixes are answered OK and take none,
// as is the engine's ESC and probe that gets back in step after a time-out
// (IsResync), so that each answer of the input still meets its command.
class AnswersTransport : public InputTransport
{
public:
    explicit AnswersTransport(const std::string& input, std::vector<std::string> okPrefixes = {})
        : m_Answers(Split(input, '\0')), m_OkPrefixes(std::move(okPrefixes))
    {
        m_OkPrefixes.push_back(ResyncWire());
    }

    static std::string ResyncWire() { return "\x1b" "ATQ0V1\r"; }
    static bool IsResync(const std::string& wire) { return wire == ResyncWire(); }

    bool Write(const unsigned char* data, unsigned int length, unsigned int) override
    {
        m_Written.emplace_back(reinterpret_cast<const char*>(data), length);
        const std::string& command = m_Written.back();
        bool ok = false;
        for (const std::string& prefix : m_OkPrefixes)
            ok = ok || command.compare(0, prefix.size(), prefix) == 0;
        if (ok)
            m_Current = "\r\nOK\r\n";
        else
            m_Current = m_Next < m_Answers.size() ? m_Answers[m_Next++] : std::string();
        m_Pos = 0;
        error.SetError(ComCore::ComErrorNone);
        return true;
    }
    bool Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int) override
    {
        return Serve(m_Current.data(), m_Current.size(), m_Pos, buffer, length, count);
    }

    // What the engine wrote, one entry a write.
    const std::vector<std::string>& Written() const { return m_Written; }

private:
    std::vector<std::string> m_Answers;
    std::vector<std::string> m_OkPrefixes;
    size_t m_Next = 0;
    std::string m_Current;
    size_t m_Pos = 0;
    std::vector<std::string> m_Written;
};

} // namespace kxfuzz
