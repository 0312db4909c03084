// The program folders as the libraries' stores need them, read from the
// path service (PathManager); empty when the service does not exist, so a
// store without program folders gets no path instead of one in the working
// folder. Any thread; the folders are set once at start-up.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {
namespace ProgramFolders {

// The user's private data folder.
KX_EXPORT TString<wchar_t> ApplicationData();
// The read-only default configuration.
KX_EXPORT TString<wchar_t> Configuration();
// Where plug-in libraries are searched.
KX_EXPORT TString<wchar_t> Plugins();
// `name` in `folder`; empty when the folder is.
KX_EXPORT TString<wchar_t> FileIn(const TString<wchar_t>& folder, const TString<wchar_t>& name);

} // namespace ProgramFolders
} // namespace Toolkit
