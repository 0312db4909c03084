// The program folders the connection library uses, read from the path
// service; empty when it does not exist.
#pragma once

#include "toolkit/core/TString.h"

namespace Connection {
namespace detail {

TString<wchar_t> ApplicationDataFolder();
TString<wchar_t> ConfigurationFolder();
TString<wchar_t> PluginsFolder();

} // namespace detail
} // namespace Connection
