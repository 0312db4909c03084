// The rules by which PathManager derives names from the executable's path
// and the user: plain functions, so they can be checked without touching
// the platform.
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {
namespace detail {

// Splits the executable's full path at its last separator into the folder
// (no trailing separator) and the name cut before its last dot. A path
// without a separator gives `cwd` as the folder and an empty name.
KX_EXPORT void SplitExecutablePath(const TString<wchar_t>& exePath, wchar_t separator, const TString<wchar_t>& cwd,
                         TString<wchar_t>& folder, TString<wchar_t>& name);

// The per-user, per-installation name: the folder without separators and
// colons, then the name and the user, lowered by the C locale's tolower.
KX_EXPORT TString<wchar_t> MakeInstanceName(const TString<wchar_t>& folder, const TString<wchar_t>& name,
                                  const TString<wchar_t>& user, wchar_t separator);

// `folder` + `name` with exactly the one separator that AppendPath adds.
KX_EXPORT TString<wchar_t> JoinPath(const TString<wchar_t>& folder, const TString<wchar_t>& name, wchar_t separator);

} // namespace detail
} // namespace Toolkit
