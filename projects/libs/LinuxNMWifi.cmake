# The NetworkManager Wi-Fi plug-in, built once per NetworkManager version
# from the one folder sources/wifi/LinuxNMWifi: kx_nm_wifi_plugin(7) makes
# LinuxNM07Wifi.so.plugin with KX_NM_BUILD=7, and its object core
# LinuxNM07Wifi_objects (all but the entry file), which the tests link. Both
# builds may be loaded into one process: each keeps its code, its singleton
# and its worker to itself, exporting only its entry.
kx_pkg(kx::dbusglib dbus-glib-1)
kx_pkg(kx::uuid uuid)
kx_pkg(kx::libcrypto libcrypto)

function(kx_nm_wifi_plugin version)
  kx_plugin(LinuxNM0${version}Wifi FILE LinuxNM0${version}Wifi.so.plugin
    DIRS wifi/LinuxNMWifi
    ENTRY wifi/LinuxNMWifi/PluginEntry.cpp
    ENTRIES GetWifiPlugin
    DEFINITIONS KX_NM_BUILD=${version}
    LINKS libKX_Toolkit libKX_ComCore libKX_Wifi kx::dbusglib kx::uuid kx::libcrypto)
endfunction()
