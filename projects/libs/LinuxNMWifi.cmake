# The NetworkManager Wi-Fi plug-in, built once per NetworkManager version
# from the one folder sources/wifi/LinuxNMWifi: kx_nm_wifi_plugin(7) makes
# LinuxNM07Wifi.so.plugin with KX_NM_BUILD=7, and its object core
# LinuxNM07Wifi_objects (all but the entry file), which the tests link.
kx_pkg(kx::dbusglib dbus-glib-1)
kx_pkg(kx::uuid uuid)
kx_pkg(kx::libcrypto libcrypto)

function(kx_nm_wifi_plugin version)
  set(name LinuxNM0${version}Wifi)
  set(folder ${KX_SOURCE_ROOT}/wifi/LinuxNMWifi)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(REMOVE_ITEM sources ${folder}/PluginEntry.cpp)
  add_library(${name}_objects OBJECT ${sources})
  target_include_directories(${name}_objects PUBLIC ${KX_SOURCE_ROOT})
  target_link_libraries(${name}_objects PUBLIC libKX_Toolkit libKX_ComCore libKX_Wifi kx::dbusglib kx::uuid
                        kx::libcrypto)
  target_compile_definitions(${name}_objects PUBLIC KX_NM_BUILD=${version})
  # Both builds may be loaded into one process: each keeps its code, its
  # singleton and its worker to itself; only the entry is exported (the
  # standard library's template code too stays the plug-in's own).
  target_compile_options(${name}_objects PRIVATE -fvisibility=hidden -fno-gnu-unique)
  kx_plugin(${name} FILE ${name}.so.plugin SOURCES ${folder}/PluginEntry.cpp
    LINKS libKX_Toolkit libKX_ComCore libKX_Wifi ${name}_objects)
  target_compile_definitions(${name} PRIVATE KX_NM_BUILD=${version})
  target_compile_options(${name} PRIVATE -fvisibility=hidden)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/exports.map "{ global: GetWifiPlugin; local: *; };\n")
  target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_CURRENT_BINARY_DIR}/exports.map)
endfunction()
