# Which deliverable may link which, and which source folder belongs to which
# deliverable. kx_library and kx_plugin refuse a link outside the first
# table; scripts/check-includes refuses an include outside it, using the
# second. Both tables are read by that script too: keep one entry a line,
# in double quotes.

# "<deliverable>: <deliverables it may link>". Packages (kx::...) are not
# listed; they may be linked freely. Plug-ins are named without their
# ".plugin" or ".so.plugin" file suffix.
set(KX_LINK_TABLE
  "ArdentoneQuorrel: libKX_Toolkit libKX_ComCore libKX_Preferences libKX_Discovery libKX_Device libKX_UIToolkit libKX_DB"
  "libKX_Toolkit:"
  "libKX_DB: libKX_Toolkit"
  "libKX_WebClient: libKX_Toolkit"
  "libKX_ComCore: libKX_Toolkit"
  "libKX_Preferences: libKX_Toolkit libKX_DB"
  "libKX_Discovery: libKX_Toolkit libKX_ComCore libKX_DB"
  "LinuxDeviceDiscovery: libKX_Toolkit libKX_ComCore libKX_Discovery"
  "LinuxVPortsDiscovery: libKX_Toolkit libKX_Discovery"
  "LinuxNdisDiscovery: libKX_Toolkit libKX_Discovery"
  "libKX_Device: libKX_Toolkit libKX_ComCore libKX_Preferences libKX_Discovery libKX_DB"
  "DeviceInfoLib: libKX_Toolkit libKX_ComCore libKX_Device libKX_Encoding"
  "libKX_Connection: libKX_Toolkit libKX_Preferences libKX_Device libKX_DB"
  "LinuxPPPConnection: libKX_Toolkit libKX_ComCore libKX_Device libKX_Connection"
  "NdisConnection: libKX_Toolkit libKX_ComCore libKX_Discovery libKX_Device libKX_Connection"
  "libKX_UIToolkit: libKX_Toolkit libKX_ComCore libKX_Preferences libKX_Discovery libKX_Device libKX_DB"
  "CommonCtrls: libKX_Toolkit libKX_Preferences libKX_Device libKX_Connection libKX_UIToolkit libKX_DB libKX_WebClient"
  "libKX_Wifi: libKX_Toolkit libKX_DB libKX_WebClient"
  "LinuxNM07Wifi: libKX_Toolkit libKX_ComCore libKX_Wifi"
  "LinuxNM08Wifi: libKX_Toolkit libKX_ComCore libKX_Wifi"
  "libKX_VoravEzivazo: libKX_Toolkit libKX_Preferences libKX_DB"
  "ModemVoravEzivazoMonitor: libKX_Toolkit libKX_Device libKX_Connection libKX_VoravEzivazo"
  "WifiVoravEzivazoMonitor: libKX_Toolkit libKX_Wifi libKX_VoravEzivazo"
  "AutoWifiVoravEzivazoStrategy: libKX_Toolkit libKX_Preferences libKX_Wifi libKX_VoravEzivazo libKX_DB"
  "Wifi3GConnect: libKX_Toolkit libKX_Preferences libKX_Device libKX_Connection libKX_UIToolkit libKX_Wifi libKX_VoravEzivazo libKX_DB libKX_WebClient"
  "GsmConnect: libKX_Toolkit libKX_ComCore libKX_Preferences libKX_Device libKX_Connection libKX_UIToolkit libKX_DB"
  "libKX_Encoding: libKX_Toolkit"
  "libKX_Data: libKX_Toolkit"
  "libKX_Sms: libKX_Toolkit libKX_Preferences libKX_Device libKX_Encoding libKX_Data libKX_DB"
  "SmsAdapterLib: libKX_Toolkit libKX_ComCore libKX_Device libKX_Encoding libKX_Sms"
  "UISMS: libKX_Toolkit libKX_Preferences libKX_Device libKX_UIToolkit libKX_Encoding libKX_Data libKX_Sms libKX_Contacts libKX_DB libKX_WebClient"
  "libKX_Contacts: libKX_Toolkit libKX_Device libKX_Encoding libKX_Data"
  "DeviceSimContactsAdapterLib: libKX_Toolkit libKX_ComCore libKX_Device libKX_Data libKX_Contacts"
  "InterfaceContact: libKX_Toolkit libKX_Device libKX_UIToolkit libKX_Data libKX_Contacts"
  "libKX_LiveUpdateLib: libKX_Toolkit libKX_Preferences libKX_Discovery libKX_Device libKX_DB libKX_WebClient"
  "SWUpgrader: libKX_Toolkit libKX_LiveUpdateLib libKX_WebClient"
  "FWVardoSTEUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWIceraUpgrader: libKX_Toolkit libKX_ComCore libKX_Discovery libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWSamsungUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWSierraUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWHuaweiUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWLGEUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "UILiveUpdate: libKX_Toolkit libKX_Preferences libKX_Device libKX_UIToolkit libKX_LiveUpdateLib libKX_DB"
  "UILiveUpdateLite: libKX_Toolkit libKX_Preferences libKX_Device libKX_UIToolkit libKX_Data libKX_DB libKX_WebClient"
  "WifiSettings: libKX_Toolkit libKX_Preferences libKX_Device libKX_Connection libKX_UIToolkit libKX_Wifi libKX_VoravEzivazo libKX_DB"
  "UIBrowser: libKX_Toolkit libKX_Device libKX_UIToolkit"
  "UIFirmwareUpgrade: libKX_Toolkit libKX_ComCore libKX_Preferences libKX_Device libKX_UIToolkit libKX_Data libKX_DB"
  "libKX_Pims: libKX_Toolkit"
)

# "<folder under sources/>: <deliverable>". The longest folder that holds a
# source decides; a source in no listed folder fails the include check, so a
# new folder is added here first.
set(KX_SOURCE_FOLDERS
  "toolkit: libKX_Toolkit"
  "comcore: libKX_ComCore"
  "db: libKX_DB"
  "preferences: libKX_Preferences"
  "detection: libKX_Discovery"
  "detection/generic: LinuxDeviceDiscovery"
  "detection/vports: LinuxVPortsDiscovery"
  "detection/ndis: LinuxNdisDiscovery"
  "device: libKX_Device"
  "deviceplugins: DeviceInfoLib"
  "connection: libKX_Connection"
  "connection/LinuxPPPConnection: LinuxPPPConnection"
  "connection/NdisConnection: NdisConnection"
  "UI/toolkit: libKX_UIToolkit"
  "app: ArdentoneQuorrel"
  "encoding: libKX_Encoding"
  "webclient: libKX_WebClient"
  "wifi: libKX_Wifi"
  "voravezivazo: libKX_VoravEzivazo"
  "voravezivazo/modem: ModemVoravEzivazoMonitor"
  "voravezivazo/wifi: WifiVoravEzivazoMonitor"
  "voravezivazo/autowifi: AutoWifiVoravEzivazoStrategy"
)

# The deliverable a target or plug-in file name stands for ("" when none).
function(kx_deliverable_of out name)
  string(REGEX REPLACE "(\\.so)?\\.plugin$" "" base "${name}")
  set(result "")
  foreach(entry ${KX_LINK_TABLE})
    string(REGEX MATCH "^([^:]+):" m "${entry}")
    if(CMAKE_MATCH_1 STREQUAL base)
      set(result ${base})
      break()
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The deliverables <deliverable> may link.
function(kx_allowed_links out deliverable)
  set(result "")
  foreach(entry ${KX_LINK_TABLE})
    if(entry MATCHES "^([^:]+):(.*)$" AND CMAKE_MATCH_1 STREQUAL deliverable)
      string(STRIP "${CMAKE_MATCH_2}" rest)
      separate_arguments(result UNIX_COMMAND "${rest}")
      break()
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Stops the configuration when <target> (standing for <deliverable>) links a
# deliverable the table does not give it, and records the links for the
# dependency graph. A target declared under tests/ that stands for no
# deliverable is not checked.
function(kx_check_links target deliverable)
  set(links ${ARGN})
  if(deliverable)
    kx_allowed_links(allowed ${deliverable})
    foreach(l ${links})
      kx_deliverable_of(ld ${l})
      if(ld AND NOT ld IN_LIST allowed)
        message(FATAL_ERROR "${target} (${deliverable}) may not link ${l}: "
                            "the link table (cmake/Layout.cmake) gives it only: ${allowed}")
      endif()
    endforeach()
  else()
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/tests/" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "${target} is no deliverable of the link table (cmake/Layout.cmake)")
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY KX_GRAPH_NODES ${target})
  foreach(l ${links})
    set_property(GLOBAL APPEND PROPERTY KX_GRAPH_EDGES "${target}|${l}")
  endforeach()
endfunction()

# Writes what was configured as a graphviz file: <build>/deliverables.dot.
function(kx_write_link_graph)
  get_property(nodes GLOBAL PROPERTY KX_GRAPH_NODES)
  get_property(edges GLOBAL PROPERTY KX_GRAPH_EDGES)
  set(dot "digraph deliverables {\n  rankdir=BT;\n")
  foreach(n ${nodes})
    string(APPEND dot "  \"${n}\" [shape=box];\n")
  endforeach()
  foreach(e ${edges})
    string(REPLACE "|" ";" pair "${e}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(APPEND dot "  \"${from}\" -> \"${to}\";\n")
  endforeach()
  string(APPEND dot "}\n")
  file(WRITE ${CMAKE_BINARY_DIR}/deliverables.dot.tmp "${dot}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/deliverables.dot.tmp ${CMAKE_BINARY_DIR}/deliverables.dot ONLY_IF_DIFFERENT)
  file(REMOVE ${CMAKE_BINARY_DIR}/deliverables.dot.tmp)
endfunction()
