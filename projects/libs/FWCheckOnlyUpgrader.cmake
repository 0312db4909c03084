# The check-only firmware upgrader, built once per vendor from the one
# folder sources/liveupdate/FWCheckOnlyUpgrader: kx_check_only_upgrader(Sierra 1)
# makes FWSierraUpgrader.plugin with KX_CHECK_ONLY_VENDOR=1 and its object
# core FWSierraUpgrader_objects. Each exports only GetUpgrader.
function(kx_check_only_upgrader vendor number)
  kx_plugin(FW${vendor}Upgrader FILE FW${vendor}Upgrader.plugin
    DIRS liveupdate/FWCheckOnlyUpgrader liveupdate/FWCommon
    ENTRY liveupdate/FWCheckOnlyUpgrader/PluginEntry.cpp
    ENTRIES GetUpgrader
    DEFINITIONS KX_CHECK_ONLY_VENDOR=${number}
    LINKS libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient)
endfunction()
