# Included by CTest before a run (see kx_test): lists a GoogleTest program's
# tests once and writes the CTest tests for them to KX_LIST_OUTPUT.
# A suite whose name ends in one of KX_LIST_SUFFIX_LABELS' suffixes gets one
# CTest test per test case, labelled by the suffix: those wait on other
# processes and windows, and a hang or a failure is best seen alone. Every
# other suite is one CTest test ("<suite>.*") run in one process: starting a
# program linked to the toolkit costs more than most of its unit tests, above
# all under the sanitizers.
#   KX_LIST_PROGRAM, KX_LIST_PREFIX, KX_LIST_WORKING_DIR, KX_LIST_TIMEOUT
#   (the listing's bound), KX_LIST_SUFFIX_LABELS, KX_LIST_PROPERTIES (for
#   a test case) and KX_LIST_SUITE_PROPERTIES (for a suite run as one test):
#   set_tests_properties' text, values quoted; KX_LIST_LONG (the names of
#   the tests that start first); KX_LIST_OUTPUT
execute_process(
  COMMAND "${KX_LIST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${KX_LIST_WORKING_DIR}"
  TIMEOUT ${KX_LIST_TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${KX_LIST_PROGRAM} failed (${result}):\n"
          "${listing}\n${listing_errors}")
endif()

function(kx_list_quote out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

kx_list_quote(program "${KX_LIST_PROGRAM}")
kx_list_quote(working_dir "${KX_LIST_WORKING_DIR}")

set(script "")
# Appends a test to script, with set_tests_properties text.
function(kx_list_add name filter label properties)
  # (CTest reads this file under old policies: no IN_LIST.)
  list(FIND KX_LIST_LONG "${name}" long)
  if(NOT long EQUAL -1)
    string(APPEND properties " COST 1000")
  endif()
  kx_list_quote(q_name "${KX_LIST_PREFIX}${name}")
  string(CONCAT added "${script}"
    "add_test(${q_name} ${program} [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties(${q_name} PROPERTIES WORKING_DIRECTORY ${working_dir}"
    " LABELS ${label} ${properties})\n")
  set(script "${added}" PARENT_SCOPE)
endfunction()

# Lines: "<suite>." (typed: "<suite>/<n>.  # TypeParam = ..."), then its tests
# indented by two spaces ("  <test>", parameterised "  <test>/<n>  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    set(test "${CMAKE_MATCH_1}")
    if(suite STREQUAL "" OR label STREQUAL "unit")
      continue()
    endif()
    set(disabled "")
    if(suite MATCHES "^DISABLED_|/DISABLED_" OR test MATCHES "^DISABLED_")
      set(disabled " DISABLED TRUE")
    endif()
    kx_list_add("${suite}.${test}" "${suite}.${test}" ${label}
      "${KX_LIST_PROPERTIES} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]${disabled}")
  elseif(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(label unit)
    set(pairs ${KX_LIST_SUFFIX_LABELS})
    while(pairs)
      list(POP_FRONT pairs suffix suffix_label)
      if(suite MATCHES "(^|/)[A-Za-z0-9_]*${suffix}(/|$)")
        set(label ${suffix_label})
      endif()
    endwhile()
    # gtest leaves out a disabled suite's tests by itself.
    if(label STREQUAL "unit" AND NOT suite MATCHES "^DISABLED_|/DISABLED_")
      kx_list_add("${suite}.*" "${suite}.*" unit "${KX_LIST_SUITE_PROPERTIES}")
    endif()
  endif()
endforeach()
file(WRITE "${KX_LIST_OUTPUT}" "${script}")
