// What several fuzz targets share: the process logger they run under and
// the cutting of an input into pieces.
#pragma once

#include "toolkit/core/ILogger.h"

#include <wx/init.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kxfuzz {

// A logger that formats every statement up to information and keeps
// nothing: what the decoders log about a bad input runs too, without
// filling the fuzzer's output. Installed once.
class DiscardingLogger : public Toolkit::ILogger
{
public:
    DiscardingLogger() : ILogger(Toolkit::LogInfo) {}
    void Write(const TString<wchar_t>&) override {}
};

inline void InstallLogger()
{
    if (!Toolkit::ILogger::s_pInstance)
        Toolkit::ILogger::s_pInstance =
            new Toolkit::smart_ptr<Toolkit::ILogger, Toolkit::smart_ptr_policy>(new DiscardingLogger());
}

// The logger, and wxWidgets as the program starts it before its modules,
// for the decoders that read through it (text files, zip streams, paths).
inline void StartWx()
{
    InstallLogger();
    static const bool started = wxInitialize();
    (void)started;
}

// The pieces of `input` between the separators (empty pieces kept).
inline std::vector<std::string> Split(const std::string& input, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = input.find(separator, start);
        pieces.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

// A fuzzer's input cut at line ends.
inline std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    return Split(std::string(reinterpret_cast<const char*>(data), size), '\n');
}

} // namespace kxfuzz
