# Which deliverable may link which, which source folder belongs to which
# deliverable, and the layers inside a deliverable. kx_library and kx_plugin
# refuse a link outside the first table; scripts/check-includes refuses an
# include outside it, using the second, and one against the third. All
# three are read by that script: keep one entry a line, in double quotes.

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
  "libKX_DriveDetector: libKX_Toolkit"
  "FWVardoSTEUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient libKX_DriveDetector"
  "FWIceraUpgrader: libKX_Toolkit libKX_ComCore libKX_Discovery libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWSamsungUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWSierraUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWHuaweiUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "FWLGEUpgrader: libKX_Toolkit libKX_ComCore libKX_Device libKX_LiveUpdateLib libKX_WebClient"
  "UILiveUpdate: libKX_Toolkit libKX_Preferences libKX_Device libKX_UIToolkit libKX_LiveUpdateLib libKX_DB libKX_WebClient"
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
  "detection/LinuxDeviceDiscovery: LinuxDeviceDiscovery"
  "detection/LinuxVPortsDiscovery: LinuxVPortsDiscovery"
  "detection/LinuxNdisDiscovery: LinuxNdisDiscovery"
  "device: libKX_Device"
  "deviceplugins: DeviceInfoLib"
  "connection: libKX_Connection"
  "connection/LinuxPPPConnection: LinuxPPPConnection"
  "connection/NdisConnection: NdisConnection"
  "UI/toolkit: libKX_UIToolkit"
  "UI/toolkit/xml: libKX_UIToolkit"
  "UI/toolkit/appearance: libKX_UIToolkit"
  "UI/toolkit/factory: libKX_UIToolkit"
  "UI/toolkit/controls: libKX_UIToolkit"
  "UI/toolkit/lists: libKX_UIToolkit"
  "UI/toolkit/navigation: libKX_UIToolkit"
  "UI/toolkit/plugins: libKX_UIToolkit"
  "UI/toolkit/device: libKX_UIToolkit"
  "UI/toolkit/popups: libKX_UIToolkit"
  "UI/toolkit/settings: libKX_UIToolkit"
  "UI/toolkit/app: libKX_UIToolkit"
  "UI/toolkit/generators: libKX_UIToolkit"
  "UI/plugins/comctrls: CommonCtrls"
  "UI/plugins/comctrls/indicators: CommonCtrls"
  "UI/plugins/comctrls/security: CommonCtrls"
  "UI/plugins/comctrls/network: CommonCtrls"
  "UI/plugins/comctrls/flightmode: CommonCtrls"
  "UI/plugins/comctrls/messages: CommonCtrls"
  "UI/plugins/comctrls/settings: CommonCtrls"
  "UI/plugins/comctrls/about: CommonCtrls"
  "UI/plugins/wifi3gconnect: Wifi3GConnect"
  "UI/plugins/gsmsettings: GsmConnect"
  "UI/plugins/uisms: UISMS"
  "UI/plugins/icontact: InterfaceContact"
  "UI/plugins/liveupdate: UILiveUpdate"
  "UI/plugins/liveupdate/common: UILiveUpdate UILiveUpdateLite"
  "UI/plugins/liveupdate/lite: UILiveUpdateLite"
  "UI/plugins/wifisettings: WifiSettings"
  "UI/plugins/browser: UIBrowser"
  "UI/plugins/firmwareupgrade: UIFirmwareUpgrade"
  "app: ArdentoneQuorrel"
  "encoding: libKX_Encoding"
  "data: libKX_Data"
  "sms: libKX_Sms"
  "sms/SmsAdapterLib: SmsAdapterLib"
  "contacts: libKX_Contacts"
  "contacts/DeviceSimContactsAdapterLib: DeviceSimContactsAdapterLib"
  "webclient: libKX_WebClient"
  "wifi: libKX_Wifi"
  "wifi/LinuxNMWifi: LinuxNM07Wifi LinuxNM08Wifi"
  "voravezivazo: libKX_VoravEzivazo"
  "voravezivazo/modem: ModemVoravEzivazoMonitor"
  "voravezivazo/wifi: WifiVoravEzivazoMonitor"
  "voravezivazo/autowifi: AutoWifiVoravEzivazoStrategy"
  "liveupdate: libKX_LiveUpdateLib"
  "liveupdate/SWUpgrader: SWUpgrader"
  "liveupdate/FWVardoSTEUpgrader: FWVardoSTEUpgrader"
  "liveupdate/FWIceraUpgrader: FWIceraUpgrader"
  "liveupdate/FWSamsungUpgrader: FWSamsungUpgrader"
  "liveupdate/FWCheckOnlyUpgrader: FWSierraUpgrader FWHuaweiUpgrader FWLGEUpgrader"
  "liveupdate/FWCommon: FWIceraUpgrader FWSamsungUpgrader FWSierraUpgrader FWHuaweiUpgrader FWLGEUpgrader UIFirmwareUpgrade"
  "drivedetector: libKX_DriveDetector"
  "pims: libKX_Pims"
)

# "<deliverable>: <folders under sources/>": the layers of a deliverable
# built in layers, one row a layer, low to high. A source of a layer
# includes only its own folder and the folders of the rows above it (a
# folder holds its subfolders); folders sharing a row include none of each
# other. Every folder of such a deliverable is in a layer. Read by
# scripts/check-includes.
set(KX_LAYERS
  "libKX_UIToolkit: UI/toolkit/xml"
  "libKX_UIToolkit: UI/toolkit/appearance"
  "libKX_UIToolkit: UI/toolkit/factory"
  "libKX_UIToolkit: UI/toolkit/controls"
  "libKX_UIToolkit: UI/toolkit/lists"
  "libKX_UIToolkit: UI/toolkit/navigation"
  "libKX_UIToolkit: UI/toolkit/plugins UI/toolkit/device UI/toolkit/popups"
  "libKX_UIToolkit: UI/toolkit/settings"
  "libKX_UIToolkit: UI/toolkit/app UI/toolkit/generators"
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
  set_property(GLOBAL PROPERTY KX_DELIVERABLE_OF_${target} "${deliverable}")
  set_property(GLOBAL APPEND PROPERTY KX_GRAPH_NODES ${target})
  foreach(l ${links})
    set_property(GLOBAL APPEND PROPERTY KX_GRAPH_EDGES "${target}|${l}")
  endforeach()
endfunction()

# Refuses a test, benchmark or tool <user> that links the object core
# <core> of a shared library <of>: it would hold a second copy of that
# library's singletons and static state beside the shared library that any
# other deliverable it links or loads brings in. It links the library
# itself. A plug-in's core is for its tests (a plug-in cannot be linked).
# A program's core is the program's own code (it holds no library's
# singletons): its tests link it like a plug-in's.
function(kx_check_core_link user core of kind)
  if(NOT kind STREQUAL "plugin" AND NOT kind STREQUAL "program")
    message(FATAL_ERROR "${user} links ${core}, the object core of the shared library ${of}: "
                        "link ${of} itself (only a plug-in's or the program's core is linked by tests)")
  endif()
endfunction()

# Records that <user> is built from, or links, the object core <core>.
function(kx_record_core user core)
  set_property(GLOBAL APPEND PROPERTY KX_GRAPH_CORES "${user}|${core}")
endfunction()

# Writes the plug-ins and the entries each may export, one a line ("<file>
# <entry>,<entry>"), to <build>/plugin-entries.txt for
# scripts/check-plugin-symbols.
function(kx_write_plugin_entries)
  get_property(lines GLOBAL PROPERTY KX_PLUGIN_ENTRIES)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/plugin-entries.txt CONTENT "${text}\n")
endfunction()

# Marks a target made without kx_library or kx_plugin as standing for a
# deliverable (a test build of its sources), so the final check holds it to
# that deliverable's links.
function(kx_stands_for target deliverable)
  set_property(GLOBAL PROPERTY KX_DELIVERABLE_OF_${target} "${deliverable}")
endfunction()

# Every target defined under <dir>.
function(kx_targets_under out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    kx_targets_under(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The deliverable <target> stands for: the one kx_check_links or
# kx_stands_for recorded (none for a test target), else the one its name or
# its file name gives.
function(kx_deliverable_of_target out target)
  get_property(recorded GLOBAL PROPERTY KX_DELIVERABLE_OF_${target} SET)
  if(recorded)
    get_property(result GLOBAL PROPERTY KX_DELIVERABLE_OF_${target})
  else()
    kx_deliverable_of(result ${target})
    get_target_property(file ${target} OUTPUT_NAME)
    if(NOT result AND file)
      kx_deliverable_of(result ${file})
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The names a link item may stand for: the item itself, or every name inside
# a generator expression ($<LINK_ONLY:x>, $<$<cond>:x>); markers CMake adds
# around links made from another folder ("::@...") stand for none.
function(kx_link_item_names out item)
  if(item MATCHES "^::@")
    set(names "")
  elseif(item MATCHES "^\\$<")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
  else()
    set(names "${item}")
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The deliverables and kx:: packages <target> links as finally configured,
# through the targets in between that are neither (object cores, static
# helpers, interface groups); imported targets are packages.
function(kx_final_links out target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(queue ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(queue ${target} LINK_LIBRARIES)
  endif()
  set(result "")
  set(seen ${target})
  while(queue)
    list(POP_FRONT queue item)
    kx_link_item_names(names "${item}")
    foreach(name ${names})
      if(name IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${name})
      kx_deliverable_of(d ${name})
      if(d)
        list(APPEND result ${d})
      elseif(name MATCHES "^kx::")
        list(APPEND result ${name})
      elseif(TARGET ${name})
        get_target_property(imported ${name} IMPORTED)
        get_target_property(aliased ${name} ALIASED_TARGET)
        if(aliased)
          list(APPEND queue ${aliased})
        elseif(NOT imported)
          get_target_property(t ${name} TYPE)
          if(NOT t STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${name} LINK_LIBRARIES)
            if(own)
              list(APPEND queue ${own})
            endif()
          endif()
          get_target_property(interface ${name} INTERFACE_LINK_LIBRARIES)
          if(interface)
            list(APPEND queue ${interface})
          endif()
        endif()
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Called once, at the end of the top-level configuration: checks every
# deliverable's final link list against the table, whatever added the links
# (kx_library, kx_plugin or a plain target_link_libraries, in any folder),
# and writes the graph of what was configured (<build>/deliverables.dot).
function(kx_check_final_links)
  kx_targets_under(targets ${CMAKE_SOURCE_DIR})
  set(nodes "")
  set(edges "")
  set(faults 0)
  foreach(target ${targets})
    get_property(recorded GLOBAL PROPERTY KX_DELIVERABLE_OF_${target} SET)
    kx_deliverable_of_target(deliverable ${target})
    if(NOT deliverable AND NOT recorded)
      continue()
    endif()
    kx_final_links(links ${target})
    if(deliverable)
      kx_allowed_links(allowed ${deliverable})
      foreach(l ${links})
        if(NOT l MATCHES "^kx::" AND NOT l STREQUAL deliverable AND NOT l IN_LIST allowed)
          message(SEND_ERROR "${target} (${deliverable}) may not link ${l}: "
                             "the link table (cmake/Layout.cmake) gives it only: ${allowed}")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endif()
    list(APPEND nodes ${target})
    foreach(l ${links})
      list(APPEND edges "${target}|${l}")
    endforeach()
  endforeach()
  if(faults GREATER 0)
    message(FATAL_ERROR "${faults} link(s) outside the link table in the final link lists")
  endif()
  set_property(GLOBAL PROPERTY KX_GRAPH_NODES ${nodes})
  set_property(GLOBAL PROPERTY KX_GRAPH_EDGES ${edges})
  kx_write_link_graph()
endfunction()

# Writes what was configured as a graphviz file: <build>/deliverables.dot:
# deliverables (boxes) and their links, their object cores (ellipses) and the
# tests that link a core (notes).
function(kx_write_link_graph)
  get_property(nodes GLOBAL PROPERTY KX_GRAPH_NODES)
  get_property(edges GLOBAL PROPERTY KX_GRAPH_EDGES)
  get_property(cores GLOBAL PROPERTY KX_GRAPH_CORES)
  set(dot "digraph deliverables {\n  rankdir=BT;\n")
  foreach(n ${nodes})
    string(APPEND dot "  \"${n}\" [shape=box];\n")
  endforeach()
  # Object cores: the deliverable built from its core, and the tests and
  # benchmarks that link a plug-in's core (dashed).
  foreach(e ${cores})
    string(REPLACE "|" ";" pair "${e}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(from IN_LIST nodes)
      string(APPEND dot "  \"${to}\" [shape=ellipse];\n  \"${from}\" -> \"${to}\" [style=bold];\n")
    else()
      string(APPEND dot "  \"${from}\" [shape=note];\n  \"${from}\" -> \"${to}\" [style=dashed];\n")
    endif()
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
