# Runs kx_check_links on cases that must be accepted or refused, each in its
# own cmake process (a refusal stops the configuration), and checks the
# table itself: every linked deliverable has its own row.
cmake_minimum_required(VERSION 3.25)
include(${ROOT}/cmake/Layout.cmake)

set(failures 0)
if(WORK)
  set(work ${WORK})
else()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/layout-test)
endif()
file(MAKE_DIRECTORY ${work})

# case(<expect: ok|refused> <message part> <target> <dir> [FILE <name>]
#      [CORE_OF <deliverable> CORE_KIND <library|plugin>] <links...>)
function(check_case expect text target dir)
  cmake_parse_arguments(A "" "FILE;CORE_OF;CORE_KIND" "" ${ARGN})
  string(REPLACE ";" "\\;" links "${A_UNPARSED_ARGUMENTS}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DWORK=${work} -DDIR=${dir} -DTARGET=${target}
                          -DFILE_NAME=${A_FILE} -DCORE_OF=${A_CORE_OF} -DCORE_KIND=${A_CORE_KIND}
                          "-DLINKS=${links}" -P ${ROOT}/tests/layout/LinkCase.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " err "${err}")
  string(REGEX REPLACE " +" " " err "${err}")
  if(expect STREQUAL "ok" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${target} ${A_UNPARSED_ARGUMENTS}: refused, expected accepted: ${err}")
  elseif(expect STREQUAL "refused" AND rc EQUAL 0)
    message(SEND_ERROR "${target} ${A_UNPARSED_ARGUMENTS}: accepted, expected refused")
  elseif(expect STREQUAL "refused" AND NOT err MATCHES "${text}")
    message(SEND_ERROR "${target}: refused without \"${text}\": ${err}")
  endif()
endfunction()

set(lib ${ROOT}/projects/libs/X)
set(test ${ROOT}/tests/x)
check_case(ok "" libKX_Device ${lib} libKX_Toolkit libKX_ComCore libKX_Preferences libKX_Discovery libKX_DB kx::sqlite3)
check_case(ok "" libKX_Toolkit ${lib} kx::wxbase Threads::Threads)
check_case(refused "libKX_Encoding \\(libKX_Encoding\\) may not link libKX_DB" libKX_Encoding ${lib} libKX_Toolkit libKX_DB)
check_case(refused "may not link libKX_Device" libKX_ComCore ${lib} libKX_Toolkit libKX_Device)
check_case(refused "may not link libKX_Connection" libKX_Device ${lib} libKX_Connection)
check_case(refused "no deliverable of the link table" libKX_Bogus ${lib} libKX_Toolkit)
# Plug-ins are found by their file name too, with either suffix.
check_case(ok "" discovery_plugin ${lib} FILE LinuxDeviceDiscovery.plugin libKX_ComCore libKX_Discovery)
check_case(refused "may not link libKX_ComCore" vports_plugin ${lib} FILE LinuxVPortsDiscovery.plugin libKX_ComCore)
check_case(refused "may not link libKX_Device" wifi_plugin ${lib} FILE LinuxNM07Wifi.so.plugin libKX_Device)
# A test-only module under tests/ is not a deliverable; a test module named
# as a deliverable is checked as that deliverable.
check_case(ok "" kx_some_test_module ${test} libKX_Toolkit libKX_Device)
check_case(refused "DeviceInfoLib \\(DeviceInfoLib\\) may not link libKX_Connection" DeviceInfoLib ${test} libKX_Device libKX_Connection)

# The table: one row per deliverable, and every link names a row.
set(names "")
foreach(entry ${KX_LINK_TABLE})
  string(REGEX MATCH "^([^:]+):(.*)$" m "${entry}")
  if(CMAKE_MATCH_1 IN_LIST names)
    message(SEND_ERROR "${CMAKE_MATCH_1} has two rows")
  endif()
  list(APPEND names ${CMAKE_MATCH_1})
endforeach()
foreach(entry ${KX_LINK_TABLE})
  string(REGEX MATCH "^([^:]+):(.*)$" m "${entry}")
  set(row ${CMAKE_MATCH_1})
  separate_arguments(links UNIX_COMMAND "${CMAKE_MATCH_2}")
  foreach(l ${links})
    if(NOT l IN_LIST names)
      message(SEND_ERROR "${row} links ${l}, which has no row")
    endif()
  endforeach()
endforeach()
list(LENGTH names count)
if(count LESS 45)
  message(SEND_ERROR "only ${count} deliverables in the link table")
endif()

# Object cores: a test links a plug-in's core, never a shared library's
# (it would hold a second copy of the library's singletons and module).
check_case(refused "links libKX_Device_objects, the object core of the shared library libKX_Device"
           device_tests ${test} CORE_OF libKX_Device CORE_KIND library libKX_Device_objects)
check_case(ok "" connection_tests ${test} CORE_OF LinuxPPPConnection CORE_KIND plugin LinuxPPPConnection_objects)
file(READ ${work}/deliverables.dot dot)
if(NOT dot MATCHES "\"connection_tests\" -> \"LinuxPPPConnection_objects\"")
  message(SEND_ERROR "the graph misses the test's link of the plug-in's core: ${dot}")
endif()

# The graph of what was configured.
check_case(ok "" DeviceInfoLib ${test} libKX_Device kx::encoding_helper)
file(READ ${work}/deliverables.dot dot)
if(NOT dot MATCHES "\"DeviceInfoLib\" -> \"libKX_Device\"" OR NOT dot MATCHES "\"DeviceInfoLib\" -> \"kx::encoding_helper\"")
  message(SEND_ERROR "the dependency graph misses its edges: ${dot}")
endif()
