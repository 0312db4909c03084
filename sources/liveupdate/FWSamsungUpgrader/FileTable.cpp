#include "liveupdate/FWSamsungUpgrader/FileTable.h"

#include <cstdint>
#include <cstring>

namespace FWSamsungUpgrader {

FileTable::FileTable() : m_Buffers(c_uFiles, std::vector<char>(c_uBufferBytes, 0))
{
    for (auto& buffer : m_Buffers)
        m_Pointers.push_back(buffer.data());
}

bool FileTable::Fill(const std::vector<TString<wchar_t>>& paths)
{
    for (auto& buffer : m_Buffers)
        std::fill(buffer.begin(), buffer.end(), 0);
    if (paths.size() > c_uFiles)
        return false;
    for (const TString<wchar_t>& path : paths)
        if (path.size() > c_uMaxPathChars)
            return false;
    for (size_t i = 0; i < paths.size(); ++i)
        for (size_t c = 0; c < paths[i].size(); ++c) {
            const uint32_t value = static_cast<uint32_t>(paths[i][c]);
            std::memcpy(m_Buffers[i].data() + c * sizeof value, &value, sizeof value);
        }
    return true;
}

TString<wchar_t> FileTable::PathAt(size_t i) const
{
    TString<wchar_t> path;
    if (i >= c_uFiles)
        return path;
    for (size_t c = 0; c < c_uMaxPathChars + 1; ++c) {
        uint32_t value = 0;
        std::memcpy(&value, m_Buffers[i].data() + c * sizeof value, sizeof value);
        if (value == 0)
            break;
        path += static_cast<wchar_t>(value);
    }
    return path;
}

} // namespace FWSamsungUpgrader
