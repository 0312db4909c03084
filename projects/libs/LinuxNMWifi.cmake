# The NetworkManager Wi-Fi plug-in, built once per NetworkManager version
# from the one folder sources/wifi/LinuxNMWifi: kx_nm_wifi_plugin(7) makes
# LinuxNM07Wifi.so.plugin with KX_NM_BUILD=7, and its object core
# LinuxNM07Wifi_objects (all but the entry file), which the tests link.
kx_pkg(kx::dbusglib dbus-glib-1)
kx_pkg(kx::uuid uuid)
kx_pkg(kx::libcrypto libcrypto)

function(kx_nm_wifi_plugin version)
  set(name LinuxNM0${version}Wifi)
  # Both builds may be loaded into one process: each keeps its code, its
  # singleton and its worker to itself; only the entry is exported.
  kx_plugin(${name} FILE ${name}.so.plugin
    DIRS wifi/LinuxNMWifi
    ENTRY wifi/LinuxNMWifi/PluginEntry.cpp
    ENTRIES GetWifiPlugin
    DEFINITIONS KX_NM_BUILD=${version}
    LINKS libKX_Toolkit libKX_ComCore libKX_Wifi kx::dbusglib kx::uuid kx::libcrypto)
endfunction()
