# Build helpers: one per kind of target, so that every deliverable's project
# is a handful of lines.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(KX_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/sources)

include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(KX_SANITIZE)
  # gcc reports false maybe-uninitialized warnings in std headers under ASan.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# wxWidgets through wx-config (base and net only below the UI toolkit).
function(kx_wx_target name components)
  if(TARGET ${name})
    return()
  endif()
  string(REPLACE ";" "," comps "${components}")
  execute_process(COMMAND wx-config --cxxflags ${comps} OUTPUT_VARIABLE cxx OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc1)
  execute_process(COMMAND wx-config --libs ${comps} OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "wx-config failed for ${comps}: install libwxgtk3.2-dev (scripts/setup)")
  endif()
  separate_arguments(cxx UNIX_COMMAND "${cxx}")
  separate_arguments(libs UNIX_COMMAND "${libs}")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_compile_options(${name} INTERFACE ${cxx})
  target_link_libraries(${name} INTERFACE ${libs})
endfunction()

kx_wx_target(kx::wxbase "base;net")

# pkg-config packages as imported targets: kx_pkg(kx::pcre2 libpcre2-8)
function(kx_pkg name module)
  if(NOT TARGET ${name})
    string(MAKE_C_IDENTIFIER "KXPKG_${module}" var)
    pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(${name} ALIAS PkgConfig::${var})
  endif()
endfunction()

# kx_library(<name> DIRS <folders under sources/> [SOURCES ...] [LINKS ...]
#            [STANDS_FOR <deliverable>])
# A shared library from every .cpp of the folders (plus SOURCES), linked to
# the deliverables and packages in LINKS. Links between deliverables must be
# in the link table (cmake/Layout.cmake); a test library declared under
# tests/ is checked as the deliverable it STANDS_FOR, or not at all.
function(kx_library name)
  cmake_parse_arguments(A "" "OUTPUT_NAME;STANDS_FOR" "DIRS;SOURCES;LINKS;EXCLUDE" ${ARGN})
  if(A_STANDS_FOR)
    set(deliverable ${A_STANDS_FOR})
  else()
    kx_deliverable_of(deliverable ${name})
  endif()
  kx_check_links(${name} "${deliverable}" ${A_LINKS})
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${KX_SOURCE_ROOT}/${d}/*.cpp ${KX_SOURCE_ROOT}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  foreach(e ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${e}")
  endforeach()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${KX_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${A_LINKS} Threads::Threads ${CMAKE_DL_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${KX_LIB_DIR}
    BUILD_RPATH "$ORIGIN"
    PREFIX "")
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
endfunction()

# kx_plugin(<name> FILE <file name> DIRS ... LINKS ... [STANDS_FOR ...]): a
# loadable module in the plug-in folder, named exactly as the loaders'
# patterns expect. Links are checked as for kx_library; the deliverable is
# found from the target name or else the file name.
function(kx_plugin name)
  cmake_parse_arguments(A "" "FILE;STANDS_FOR" "DIRS;SOURCES;LINKS" ${ARGN})
  if(A_STANDS_FOR)
    set(deliverable ${A_STANDS_FOR})
  else()
    kx_deliverable_of(deliverable ${name})
    if(NOT deliverable AND A_FILE)
      kx_deliverable_of(deliverable ${A_FILE})
    endif()
  endif()
  kx_check_links(${name} "${deliverable}" ${A_LINKS})
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${KX_SOURCE_ROOT}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  add_library(${name} MODULE ${srcs})
  target_include_directories(${name} PRIVATE ${KX_SOURCE_ROOT})
  target_link_libraries(${name} PRIVATE ${A_LINKS})
  # Unique symbols (inline statics) would keep a plug-in mapped after its
  # last object is gone.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  if(NOT A_FILE)
    set(A_FILE ${name}.plugin)
  endif()
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${KX_PLUGIN_DIR}
    BUILD_RPATH "$ORIGIN/../lib"
    PREFIX "" SUFFIX "" OUTPUT_NAME ${A_FILE})
endfunction()

# kx_test(<name> DIRS <folders under tests/> [SOURCES ...] LINKS ...
#         [TIMEOUT <s>] [PROPERTIES ...] [PREFIX <text>])
# One GoogleTest executable; every test case is registered with CTest and
# labelled by its suite name's suffix: "...PtyTest" pty (a pseudo-terminal),
# "...DBusTest" dbus (a private bus), "...RootTest" root (needs root or
# network namespaces), any other suite unit: the suffix decides, so there
# are no label arguments. PREFIX goes before every test's CTest name, for
# executables that run the same suites (a plug-in built twice).
include(GoogleTest)
find_package(GTest REQUIRED)
set(KX_TEST_SUFFIX_LABELS PtyTest pty DBusTest dbus RootTest root)
function(kx_test name)
  cmake_parse_arguments(A "" "TIMEOUT;PREFIX" "DIRS;SOURCES;LINKS;PROPERTIES" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kx_test(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${KX_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock kx_test_main)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KX_TEST_BIN_DIR}
    BUILD_RPATH "${KX_LIB_DIR}")
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set(env "KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};KX_BUILD_DIR=${CMAKE_BINARY_DIR};KX_PLUGIN_DIR=${KX_PLUGIN_DIR};KX_LIB_DIR=${KX_LIB_DIR};KX_CONFIG_DIR=${KX_CONFIG_DIR}")
  # Suites named "<x><suffix>", also as typed ("<x><suffix>/0") or
  # parameterised ("<prefix>/<x><suffix>") suites.
  set(others "")
  set(lists "")
  set(pairs ${KX_TEST_SUFFIX_LABELS})
  while(pairs)
    list(POP_FRONT pairs suffix label)
    set(filter "*${suffix}.*:*${suffix}/*")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_PREFIX "${A_PREFIX}"
      TEST_FILTER "${filter}"
      TEST_LIST ${name}_${label}_TESTS
      PROPERTIES LABELS ${label} TIMEOUT ${A_TIMEOUT} ${A_PROPERTIES})
    list(APPEND lists ${name}_${label}_TESTS)
    if(others)
      string(APPEND others ":")
    endif()
    string(APPEND others "${filter}")
  endwhile()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${A_PREFIX}"
    TEST_FILTER "-${others}"
    TEST_LIST ${name}_unit_TESTS
    PROPERTIES LABELS unit TIMEOUT ${A_TIMEOUT} ${A_PROPERTIES})
  list(APPEND lists ${name}_unit_TESTS)
  # The environment is set once the tests are discovered: passed through
  # the discovery's PROPERTIES, the list lost every variable but the first.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "foreach(t IN LISTS ${lists})\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${env}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# kx_benchmark(<name> SOURCES ... LINKS ...)
function(kx_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${KX_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LINKS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks/bin
    BUILD_RPATH "${KX_LIB_DIR}")
endfunction()

# kx_sample_db(<target> DB <file name> DIR <folder under data/>)
# A sample SQLite database built at build time from the folder's *.sql
# scripts, run in file-name order, into the configuration folder of the
# output tree (where the program looks for its data files).
find_program(KX_SQLITE3 sqlite3 REQUIRED)
function(kx_sample_db target)
  cmake_parse_arguments(A "" "DB;DIR" "" ${ARGN})
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${A_DIR}/*.sql)
  list(SORT scripts)
  # A list's ";" would split the argument: the scripts travel joined by "|"
  # (quoted for the shell by VERBATIM).
  string(REPLACE ";" "|" scripts_arg "${scripts}")
  set(out ${KX_CONFIG_DIR}/${A_DB})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KX_CONFIG_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${out}.tmp
    COMMAND ${CMAKE_COMMAND} -DSQLITE=${KX_SQLITE3} -DDB=${out}.tmp "-DSCRIPTS=${scripts_arg}"
            -P ${CMAKE_SOURCE_DIR}/cmake/BuildSampleDb.cmake
    COMMAND ${CMAKE_COMMAND} -E rename ${out}.tmp ${out}
    DEPENDS ${scripts} ${CMAKE_SOURCE_DIR}/cmake/BuildSampleDb.cmake
    COMMENT "Sample database ${A_DB}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
endfunction()
