// Toolkit::ZipOutputStream: owns a wxZipOutputStream (through OutputStream)
// and writes into its current entry. The archive is finished when the last
// holder lets it go. One thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/OutputStream.h"
#include "toolkit/core/TString.h"

#include <vector>

class wxZipOutputStream;

namespace Toolkit {

class KX_EXPORT ZipOutputStream : public OutputStream
{
public:
    // Takes ownership of the zip writer.
    explicit ZipOutputStream(wxZipOutputStream* stream);
    virtual ~ZipOutputStream();

    wxZipOutputStream* GetZipStream() const;
    bool IsOk() const;

    void operator<<(const std::vector<unsigned char>& bytes);
    // The text's UTF-8 bytes, no terminator.
    ZipOutputStream& operator<<(const TString<wchar_t>& text);
};

} // namespace Toolkit
