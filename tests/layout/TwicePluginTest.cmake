# Builds tests/layout/twice: one folder into two plug-ins, each from its own
# object core with its own definition. Both export their entry and nothing
# else, and each entry answers with its own build's definition, also with
# both loaded into one process with global symbols.
cmake_minimum_required(VERSION 3.25)
set(build ${WORK}/twice)
file(REMOVE_RECURSE ${build})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${out} ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(configure ${CMAKE_COMMAND} -S ${ROOT}/tests/layout/twice -B ${build} -G Ninja -DROOT=${ROOT})
run(build ${CMAKE_COMMAND} --build ${build})
run("the symbol check" /usr/bin/python3 ${ROOT}/scripts/check-plugin-symbols ${build}/plugin-entries.txt)
file(READ ${build}/deliverables.dot dot)
foreach(core LinuxNM07Wifi_objects LinuxNM08Wifi_objects)
  string(FIND "${dot}" "\"${core}\"" at)
  if(at LESS 0)
    message(SEND_ERROR "no object core ${core} in the graph: ${dot}")
  endif()
endforeach()
run("loading both" /usr/bin/python3 -c "
import ctypes
a = ctypes.CDLL('${build}/plugins/LinuxNM07Wifi.so.plugin', mode=ctypes.RTLD_GLOBAL)
b = ctypes.CDLL('${build}/plugins/LinuxNM08Wifi.so.plugin', mode=ctypes.RTLD_GLOBAL)
print(a.GetWifiPlugin(), b.GetWifiPlugin())")
if(NOT out STREQUAL "7 8\n")
  message(SEND_ERROR "the two builds answer \"${out}\" instead of \"7 8\"")
endif()
