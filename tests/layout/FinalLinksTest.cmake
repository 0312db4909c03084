# Configures tests/layout/final once per case: a deliverable's final link
# list is checked against the link table whatever made the link. The cases
# share one build folder, so the compiler is looked for once.
cmake_minimum_required(VERSION 3.25)
set(build ${WORK}/final)
file(REMOVE_RECURSE ${build})

# check(<case> <expected message, "" when accepted>)
function(check case message)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT}/tests/layout/final -B ${build} -DROOT=${ROOT} -DCASE=${case}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " err "${err}")
  string(REGEX REPLACE " +" " " err "${err}")
  if(message STREQUAL "" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${case}: refused, expected accepted: ${err}")
  elseif(NOT message STREQUAL "" AND rc EQUAL 0)
    message(SEND_ERROR "${case}: accepted, expected refused")
  elseif(NOT message STREQUAL "" AND NOT err MATCHES "${message}")
    message(SEND_ERROR "${case}: refused without \"${message}\": ${err}")
  endif()
endfunction()

set(comcore_device "libKX_ComCore \\(libKX_ComCore\\) may not link libKX_Device")
check(plain "${comcore_device}")
check(later "${comcore_device}")
check(core "${comcore_device}")
check(genex "${comcore_device}")
check(stand-in "comcore_for_tests \\(libKX_ComCore\\) may not link libKX_Device")
check(allowed "")

# The graph holds the final links, also those made through an object core.
file(READ ${build}/deliverables.dot dot)
foreach(edge "\"libKX_Device\" -> \"libKX_ComCore\"" "\"libKX_Device\" -> \"libKX_Toolkit\""
             "\"libKX_ComCore\" -> \"libKX_Toolkit\"")
  string(FIND "${dot}" "${edge}" at)
  if(at LESS 0)
    message(SEND_ERROR "deliverables.dot lacks ${edge}: ${dot}")
  endif()
endforeach()
string(FIND "${dot}" "kx_some_helper" at)
if(at GREATER -1)
  message(SEND_ERROR "deliverables.dot holds a target that is no deliverable: ${dot}")
endif()
