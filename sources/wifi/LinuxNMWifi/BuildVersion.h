// What tells the plug-in's two builds apart: the NetworkManager version a
// build accepts and where it reads a device's interface name. The build
// sets KX_NM_BUILD to 7 or 8.
#pragma once

#if !defined(KX_NM_BUILD)
#error "KX_NM_BUILD (7 or 8) names the NetworkManager version of this build"
#endif

namespace LinuxNMWifi {

#if KX_NM_BUILD == 7
// The 0.7 build names a device's interface through HAL.
const bool c_bInterfaceFromHal = true;
const char* const c_szBuildVersionPrefix = "0.7";
#elif KX_NM_BUILD == 8
const bool c_bInterfaceFromHal = false;
const char* const c_szBuildVersionPrefix = "0.8";
#else
#error "KX_NM_BUILD must be 7 or 8"
#endif

// The 0.7 build derives the WPA pre-shared key from a passphrase itself;
// NetworkManager 0.8 takes the passphrase.
const bool c_bDerivePsk = c_bInterfaceFromHal;

} // namespace LinuxNMWifi
