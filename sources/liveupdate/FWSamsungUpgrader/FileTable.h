// FileTable: the table of files the Samsung vendor component takes: 20
// buffers of 4096 bytes, the first 1024 of each holding one path as
// 32-bit wide characters with a terminating zero (at most 255 characters),
// unused buffers empty. Built before the component is called, freed after
// its last call. Any thread; one owner.
#pragma once

#include "toolkit/core/TString.h"

#include <vector>

namespace FWSamsungUpgrader {

class FileTable
{
public:
    static constexpr size_t c_uFiles = 20;
    static constexpr size_t c_uBufferBytes = 4096;
    static constexpr size_t c_uMaxPathChars = 255;

    FileTable();
    // False (and the table left empty) when there are more paths than
    // buffers or one path is longer than the limit: nothing is cut.
    bool Fill(const std::vector<TString<wchar_t>>& paths);
    char** Get() { return m_Pointers.data(); }
    // The path in buffer `i`.
    TString<wchar_t> PathAt(size_t i) const;

private:
    std::vector<std::vector<char>> m_Buffers;
    std::vector<char*> m_Pointers;
};

} // namespace FWSamsungUpgrader
