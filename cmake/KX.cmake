# Build helpers: one per kind of target, so that every deliverable's project
# is a handful of lines.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(KX_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/sources)

include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)

# The file that marks the build folder, for the test programs' paths
# (kx_move_path_definitions).
set(KX_BUILD_MARKER "kx_build_folder")

# C++ sources compiled together in one unit per batch (kx_unity_sources).
# Batches of twelve took a tenth longer over a cold build than one unit per
# target; 48 leaves the few largest targets two units each, so that two
# cores still share them.
set(KX_UNITY_BATCH 48 CACHE STRING "C++ sources compiled together in one unit (0: each alone)")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(KX_WERROR)
  add_compile_options(-Werror)
endif()
if(KX_SANITIZE)
  # gcc reports false maybe-uninitialized warnings in std headers under ASan.
  # Its checks of each access go through the runtime's functions rather than
  # inline: the same checks, and a third less time compiling them.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
                      $<$<CXX_COMPILER_ID:GNU>:--param=asan-instrumentation-with-call-threshold=0>)
  add_link_options(-fsanitize=address,undefined)
endif()
# mold links the same objects as the default linker many times faster, gold
# in about a third of its time; that counts with a hundred and more test
# programs and plug-ins on two cores. gcc builds only: the fuzz build leaves
# clang its own choice.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold KX_HAVE_MOLD)
  if(KX_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  else()
    check_linker_flag(CXX -fuse-ld=gold KX_HAVE_GOLD)
    if(KX_HAVE_GOLD)
      add_link_options(-fuse-ld=gold)
    endif()
  endif()
endif()
if(KX_FUZZ)
  # Every object carries libFuzzer's coverage, so a fuzz target sees the
  # code of the libraries it links.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KX_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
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

# Every .cpp and .c of the folders under sources/ (plus SOURCES), minus the
# EXCLUDE patterns.
function(kx_gather_sources out)
  cmake_parse_arguments(A "" "" "DIRS;SOURCES;EXCLUDE" ${ARGN})
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${KX_SOURCE_ROOT}/${d}/*.cpp ${KX_SOURCE_ROOT}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  foreach(e ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${e}")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Hidden symbols by default (toolkit/core/Export.h: KX_EXPORT marks what
# others use), and a link that fails on a symbol nothing provides rather
# than a load that fails later.
function(kx_deliverable_symbols target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  get_target_property(type ${target} TYPE)
  # clang leaves its sanitizer runtimes to the executable.
  if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT (KX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# The entry file as an absolute path: ENTRY is written relative to sources/.
function(kx_entry_path out entry)
  if(entry AND NOT IS_ABSOLUTE "${entry}")
    set(entry ${KX_SOURCE_ROOT}/${entry})
  endif()
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()

# kx_object_core(<deliverable target> <library|plugin> ENTRY <file>
#                SOURCES ... LINKS ... [DEFINITIONS ...] [PRECOMPILE ...])
# The deliverable's object core: <name>_objects, an object library of its
# sources but the entry file, each compiled once. The deliverable is linked
# from it (kx_library, kx_plugin). The entry file holds what must exist once
# per process: a library's module entry (KX_MODULE_ENTRY, with the module's
# Initialize creating the singletons), a plug-in's entries. Tests and
# benchmarks link a plug-in's core (a plug-in cannot be linked), never a
# shared library's: they link the shared library itself, so its singletons
# and module are in the process once, whatever else loads it (kx_test and
# kx_benchmark refuse it; see kx_check_core_link in cmake/Layout.cmake).
function(kx_object_core name kind)
  cmake_parse_arguments(A "" "ENTRY" "SOURCES;LINKS;DEFINITIONS;PRECOMPILE" ${ARGN})
  set(srcs ${A_SOURCES})
  if(A_ENTRY)
    list(REMOVE_ITEM srcs ${A_ENTRY})
  endif()
  add_library(${name}_objects OBJECT ${srcs})
  target_include_directories(${name}_objects PUBLIC ${KX_SOURCE_ROOT})
  target_link_libraries(${name}_objects PUBLIC ${A_LINKS} Threads::Threads ${CMAKE_DL_LIBS})
  if(A_DEFINITIONS)
    target_compile_definitions(${name}_objects PUBLIC ${A_DEFINITIONS})
  endif()
  if(A_PRECOMPILE)
    target_precompile_headers(${name}_objects PRIVATE ${A_PRECOMPILE})
  endif()
  set_target_properties(${name}_objects PROPERTIES KX_CORE_OF ${name} KX_CORE_KIND ${kind})
  kx_deliverable_symbols(${name}_objects)
  kx_record_core(${name} ${name}_objects)
endfunction()

# kx_library(<name> DIRS <folders under sources/> [ENTRY <file>]
#            [SOURCES ...] [LINKS ...] [EXCLUDE ...] [PRECOMPILE ...]
#            [STANDS_FOR <deliverable>] [OUTPUT_NAME ...])
# A shared library from every .cpp of the folders (plus SOURCES), linked to
# the deliverables and packages in LINKS. Links between deliverables must be
# in the link table (cmake/Layout.cmake); a test library declared under
# tests/ is checked as the deliverable it STANDS_FOR, or not at all. ENTRY
# (relative to sources/) is the file with the library's module entry, kept
# out of the object core; a library without a module has none.
# PRECOMPILE: headers precompiled for the object core.
function(kx_library name)
  cmake_parse_arguments(A "" "OUTPUT_NAME;STANDS_FOR;ENTRY" "DIRS;SOURCES;LINKS;EXCLUDE;PRECOMPILE" ${ARGN})
  if(A_STANDS_FOR)
    set(deliverable ${A_STANDS_FOR})
  else()
    kx_deliverable_of(deliverable ${name})
  endif()
  kx_check_links(${name} "${deliverable}" ${A_LINKS})
  kx_gather_sources(srcs DIRS ${A_DIRS} SOURCES ${A_SOURCES} EXCLUDE ${A_EXCLUDE})
  kx_entry_path(entry "${A_ENTRY}")
  if(entry AND NOT entry IN_LIST srcs)
    message(FATAL_ERROR "${name}: the entry file ${A_ENTRY} is not among its sources")
  endif()
  kx_object_core(${name} library ENTRY "${entry}" SOURCES ${srcs} LINKS ${A_LINKS}
                 PRECOMPILE ${A_PRECOMPILE})
  add_library(${name} SHARED ${entry})
  target_link_libraries(${name} PRIVATE ${name}_objects)
  kx_deliverable_symbols(${name})
  target_include_directories(${name} PUBLIC ${KX_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${A_LINKS} Threads::Threads ${CMAKE_DL_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${KX_LIB_DIR}
    BUILD_RPATH "$ORIGIN"
    PREFIX "")
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  # Deliverables only: a test library stands for one but is not shipped.
  if(deliverable AND NOT A_STANDS_FOR)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${name} LIBRARY DESTINATION lib)
    set_property(GLOBAL APPEND PROPERTY KX_INSTALLED_TARGETS ${name})
  endif()
endfunction()

# kx_plugin(<name> FILE <file name> DIRS ... ENTRY <file> ENTRIES <symbols>
#           LINKS ... [SOURCES ...] [DEFINITIONS ...] [STANDS_FOR ...]): a
# loadable module in the plug-in folder, named exactly as the loaders'
# patterns expect. Links are checked as for kx_library; the deliverable is
# found from the target name or else the file name. ENTRY (relative to
# sources/, or absolute) is the file with the plug-in's entries
# (KX_PLUGIN_ENTRY); the rest is its object core <name>_objects, which tests
# link. ENTRIES are the only symbols the plug-in exports (its module entries
# too, when it has a module); LayoutTest.PluginSymbols checks the built file.
# A plug-in built twice from one folder is two kx_plugin calls, each with
# its own DEFINITIONS (each core is compiled with them, and so is every test
# that links it):
#   kx_plugin(LinuxNM07Wifi FILE LinuxNM07Wifi.so.plugin DIRS wifi/LinuxNMWifi
#     ENTRY wifi/LinuxNMWifi/LinuxNMWifiPlugin.cpp ENTRIES GetWifiPlugin
#     DEFINITIONS KX_NM_VERSION=7 LINKS ...)
# A test module (not a deliverable) may leave out ENTRY and ENTRIES, and go
# to a DIRECTORY of its own.
function(kx_plugin name)
  cmake_parse_arguments(A "" "FILE;STANDS_FOR;ENTRY;DIRECTORY" "DIRS;SOURCES;LINKS;DEFINITIONS;ENTRIES" ${ARGN})
  if(A_STANDS_FOR)
    set(deliverable ${A_STANDS_FOR})
  else()
    kx_deliverable_of(deliverable ${name})
    if(NOT deliverable AND A_FILE)
      kx_deliverable_of(deliverable ${A_FILE})
    endif()
  endif()
  kx_check_links(${name} "${deliverable}" ${A_LINKS})
  kx_check_core_links(${name} ${A_LINKS})
  kx_gather_sources(srcs DIRS ${A_DIRS} SOURCES ${A_SOURCES})
  kx_entry_path(entry "${A_ENTRY}")
  if(deliverable AND (NOT entry OR NOT A_ENTRIES))
    message(FATAL_ERROR "${name}: a plug-in names its ENTRY file and the ENTRIES it exports")
  endif()
  if(entry AND NOT entry IN_LIST srcs)
    list(APPEND srcs ${entry})
  endif()
  list(REMOVE_ITEM srcs "${entry}")
  # Unique symbols (inline statics) would keep a plug-in mapped after its
  # last object is gone.
  set(no_unique $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  if(entry AND srcs)
    kx_object_core(${name} plugin ENTRY "${entry}" SOURCES ${srcs} LINKS ${A_LINKS}
                   DEFINITIONS ${A_DEFINITIONS})
    target_compile_options(${name}_objects PRIVATE ${no_unique})
    add_library(${name} MODULE ${entry})
    target_link_libraries(${name} PRIVATE ${name}_objects)
  else()
    add_library(${name} MODULE ${entry} ${srcs})
  endif()
  target_include_directories(${name} PRIVATE ${KX_SOURCE_ROOT})
  target_link_libraries(${name} PRIVATE ${A_LINKS})
  if(A_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${A_DEFINITIONS})
  endif()
  target_compile_options(${name} PRIVATE ${no_unique})
  kx_deliverable_symbols(${name})
  if(NOT A_FILE)
    set(A_FILE ${name}.plugin)
  endif()
  if(NOT A_DIRECTORY)
    set(A_DIRECTORY ${KX_PLUGIN_DIR})
  endif()
  if(A_ENTRIES)
    # Nothing but the entries in the dynamic symbol table, not even the
    # vtables and template code of exported classes it instantiates.
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.symbols)
    list(JOIN A_ENTRIES "; " global)
    file(CONFIGURE OUTPUT ${map} CONTENT "{\n  global: ${global};\n  local: *;\n};\n")
    target_link_options(${name} PRIVATE -Wl,--version-script=${map})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
    list(JOIN A_ENTRIES "," listed)
    set_property(GLOBAL APPEND PROPERTY KX_PLUGIN_ENTRIES "${A_DIRECTORY}/${A_FILE} ${listed}")
  endif()
  set(rpath "$ORIGIN/../lib")
  if(NOT A_DIRECTORY STREQUAL KX_PLUGIN_DIR)
    set(rpath "${KX_LIB_DIR}")
  endif()
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${A_DIRECTORY}
    BUILD_RPATH "${rpath}"
    PREFIX "" SUFFIX "" OUTPUT_NAME ${A_FILE})
  # Shipped plug-ins lie four folders below the tree's lib and link
  # libraries the program itself may not load.
  if(deliverable AND NOT A_STANDS_FOR AND A_DIRECTORY STREQUAL KX_PLUGIN_DIR)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/../../../../lib")
    install(TARGETS ${name} LIBRARY DESTINATION ${KX_INSTALL_PLUGIN_DIR})
    set_property(GLOBAL APPEND PROPERTY KX_INSTALLED_TARGETS ${name})
  endif()
endfunction()

# kx_program(<name> DIRS <folders under sources/> ENTRY <file> LINKS ...)
# The program: an executable in the output tree's bin folder, linked from
# its object core (every source but the ENTRY file with main), which its
# tests link. Links are checked as for kx_library. Installed into bin with
# a RUNPATH that finds the libraries in the tree's lib.
function(kx_program name)
  cmake_parse_arguments(A "" "ENTRY" "DIRS;SOURCES;LINKS" ${ARGN})
  kx_deliverable_of(deliverable ${name})
  kx_check_links(${name} "${deliverable}" ${A_LINKS})
  kx_gather_sources(srcs DIRS ${A_DIRS} SOURCES ${A_SOURCES})
  kx_entry_path(entry "${A_ENTRY}")
  if(NOT entry OR NOT entry IN_LIST srcs)
    message(FATAL_ERROR "${name}: a program names its ENTRY file (with main), among its sources")
  endif()
  kx_object_core(${name} program ENTRY "${entry}" SOURCES ${srcs} LINKS ${A_LINKS})
  add_executable(${name} ${entry})
  target_link_libraries(${name} PRIVATE ${name}_objects ${A_LINKS})
  kx_deliverable_symbols(${name})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KX_BIN_DIR}
    BUILD_RPATH "$ORIGIN/../lib"
    INSTALL_RPATH "$ORIGIN/../lib")
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  set_property(GLOBAL APPEND PROPERTY KX_INSTALLED_TARGETS ${name})
endfunction()

# Where the installed tree keeps the program's own files
# (<prefix>/share/ArdentoneQuorrel: config, ressources, plug-ins).
set(KX_INSTALL_DATA_DIR share/ArdentoneQuorrel)
set(KX_INSTALL_PLUGIN_DIR ${KX_INSTALL_DATA_DIR}/ressources/plugins)

# A test, benchmark or tool linking object cores: only plug-ins' cores, and
# recorded for the graph.
function(kx_check_core_links user)
  foreach(l ${ARGN})
    if(TARGET ${l})
      get_target_property(kind ${l} KX_CORE_KIND)
      if(kind)
        get_target_property(of ${l} KX_CORE_OF)
        kx_check_core_link(${user} ${l} ${of} ${kind})
        kx_record_core(${user} ${l})
      endif()
    endif()
  endforeach()
endfunction()

# kx_test(<name> DIRS <folders under tests/> [SOURCES ...] LINKS ...
#         [TIMEOUT <s>] [PROPERTIES ...] [PREFIX <text>] [LONG <CTest names>])
# One GoogleTest executable, its tests registered with CTest and labelled by
# their suite name's suffix: "...PtyTest" pty (a pseudo-terminal),
# "...DBusTest" dbus (a private bus), "...RootTest" root (needs root or
# network namespaces), "...GuiTest" gui (windows on a private Xvfb), each
# test case a CTest test of its own; any other suite unit, the whole suite
# one CTest test ("<suite>.*", cmake/KXTestList.cmake says why): the suffix
# decides, so there are no label arguments.
# PREFIX goes before every test's CTest name, for executables that run the
# same suites (a plug-in built twice). LONG names tests (as CTest names them,
# without PREFIX) that take far longer than the others: CTest starts them
# first, so that none of them is left running alone at the end of a run.
find_package(GTest REQUIRED)
set(KX_TEST_SUFFIX_LABELS PtyTest pty DBusTest dbus RootTest root GuiTest gui)
set(KX_TEST_PRECOMPILE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <map> <thread>
    <toolkit/core/TString.h> <toolkit/core/SmartPtr.h>)
function(kx_test name)
  cmake_parse_arguments(A "" "TIMEOUT;PREFIX" "DIRS;SOURCES;LINKS;PROPERTIES;LONG" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kx_test(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  kx_check_core_links(${name} ${A_LINKS})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${KX_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock kx_test_main)
  # GoogleTest and the toolkit's everyday headers weigh on every test source
  # compiled alone. A batch of sources compiled as one unit parses them once
  # anyway, and gcc took two to three times longer over such a unit with
  # them precompiled than without.
  if(NOT KX_UNITY_BATCH GREATER 1)
    target_precompile_headers(${name} PRIVATE ${KX_TEST_PRECOMPILE})
  endif()
  # A test's own sources go unoptimised and without debugging information:
  # gcc took about three times longer over a batch of tests at -O1, and
  # twice as long again with line tables. What they exercise, the
  # libraries and the test support, keeps the build's own flags (optimised
  # with line tables in a plain build); a failed expectation names its file
  # and line all the same.
  target_compile_options(${name} PRIVATE -O0 -g0)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KX_TEST_BIN_DIR}
    BUILD_RPATH "${KX_LIB_DIR}")
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  # The test support waits three times longer under the sanitizers.
  if(KX_SANITIZE)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 3")
  endif()
  # Tests are listed by CTest before a run, once per program (serially
  # before the first test starts); a listing starts the program: slow under
  # the sanitizers on a loaded machine, so it gets 120 s. A unit suite run
  # as one test has twice a test's time.
  set(env "KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};KX_BUILD_DIR=${CMAKE_BINARY_DIR};KX_PLUGIN_DIR=${KX_PLUGIN_DIR};KX_LIB_DIR=${KX_LIB_DIR};KX_CONFIG_DIR=${KX_CONFIG_DIR}")
  math(EXPR suite_timeout "${A_TIMEOUT} * 2")
  set(more "")
  foreach(p IN LISTS A_PROPERTIES)
    string(APPEND more " [==[${p}]==]")
  endforeach()
  set(properties "TIMEOUT ${A_TIMEOUT} ENVIRONMENT [==[${env};KX_TEST_TIMEOUT=${A_TIMEOUT}]==]${more}")
  set(suite_properties "TIMEOUT ${suite_timeout} ENVIRONMENT [==[${env};KX_TEST_TIMEOUT=${suite_timeout}]==]${more}")
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(GENERATE OUTPUT ${base}_list.cmake CONTENT
"if(EXISTS \"$<TARGET_FILE:${name}>\")
  if(NOT EXISTS \"${base}_tests.cmake\" OR
     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"$<TARGET_FILE:${name}>\" OR
     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"${base}_tests.cmake\" IS_NEWER_THAN [===[${CMAKE_SOURCE_DIR}/cmake/KXTestList.cmake]===])
    set(KX_LIST_PROGRAM [===[$<TARGET_FILE:${name}>]===])
    set(KX_LIST_PREFIX [===[${A_PREFIX}]===])
    set(KX_LIST_WORKING_DIR [===[${CMAKE_CURRENT_BINARY_DIR}]===])
    set(KX_LIST_TIMEOUT 120)
    set(KX_LIST_SUFFIX_LABELS ${KX_TEST_SUFFIX_LABELS})
    set(KX_LIST_PROPERTIES [===[${properties}]===])
    set(KX_LIST_SUITE_PROPERTIES [===[${suite_properties}]===])
    set(KX_LIST_LONG [===[${A_LONG}]===])
    set(KX_LIST_OUTPUT [===[${base}_tests.cmake]===])
    include([===[${CMAKE_SOURCE_DIR}/cmake/KXTestList.cmake]===])
  endif()
  include(\"${base}_tests.cmake\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_list.cmake)
endfunction()

# kx_benchmark(<name> SOURCES ... LINKS ...)
function(kx_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  find_package(benchmark REQUIRED)
  kx_check_core_links(${name} ${A_LINKS})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${KX_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LINKS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks/bin
    BUILD_RPATH "${KX_LIB_DIR}")
endfunction()

# kx_fuzzer(<name> <source> LINKS ... [DEFINITIONS ...] [DEPENDS ...]): a
# fuzz target (tests/fuzz), one source defining LLVMFuzzerTestOneInput over
# decoders of outside input, built in every build folder into
# tests/bin/fuzz/<name>: with KX_FUZZ a libFuzzer program (scripts/fuzz
# runs it for longer), otherwise the same entry behind the replay main of
# tests/fuzz/replay. Either way the CTest test "FuzzReplay.<name>" runs
# every kept input of tests/data/fuzz/<name>/ once through it: a crash, a
# broken property, a sanitizer report or an input that takes over a second
# of CPU fails it. It links the deliverables like any test; DEPENDS are targets
# it needs built first (a sample database). MEMCHECK, for decoders that hand
# outside input to an uninstrumented system library: the plain build replays
# the kept inputs under valgrind too, as "FuzzReplay.<name>.memcheck"
# (skipped without valgrind).
function(kx_fuzzer name source)
  cmake_parse_arguments(A "MEMCHECK" "" "LINKS;DEFINITIONS;DEPENDS" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kx_fuzzer(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  set(corpus ${CMAKE_SOURCE_DIR}/tests/data/fuzz/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "kx_fuzzer(${name}): no kept inputs in tests/data/fuzz/${name}/")
  endif()
  set(exe fuzz_${name})
  kx_check_core_links(${exe} ${A_LINKS})
  add_executable(${exe} ${source})
  target_include_directories(${exe} PRIVATE ${KX_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${A_LINKS})
  # Where a target finds the build's sample files, whoever runs it.
  target_compile_definitions(${exe} PRIVATE KX_FUZZ_CONFIG_DIR="${KX_CONFIG_DIR}"
    KX_FUZZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${A_DEFINITIONS})
  if(A_DEPENDS)
    add_dependencies(${exe} ${A_DEPENDS})
  endif()
  set_target_properties(${exe} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KX_TEST_BIN_DIR}/fuzz
    OUTPUT_NAME ${name}
    BUILD_RPATH "${KX_LIB_DIR}")
  if(KX_FUZZ)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    set(replay $<TARGET_FILE:${exe}> -runs=0 -timeout=1 ${corpus})
  else()
    target_link_libraries(${exe} PRIVATE kx_fuzz_replay)
    # The sanitizers slow every input several times over; on a small CI
    # machine a kept flood input then passes a second without any fault.
    if(KX_SANITIZE)
      set(limit 4)
    else()
      set(limit 1)
    endif()
    set(replay $<TARGET_FILE:${exe}> -timeout=${limit} ${corpus})
  endif()
  add_test(NAME FuzzReplay.${name} COMMAND ${replay})
  set_tests_properties(FuzzReplay.${name} PROPERTIES LABELS unit TIMEOUT 120)
  # Valgrind does not run beside the sanitizers; under it an input takes
  # tens of times its usual CPU.
  if(A_MEMCHECK AND NOT KX_FUZZ AND NOT KX_SANITIZE)
    set(replay_dir ${CMAKE_SOURCE_DIR}/tests/fuzz/replay)
    add_test(NAME FuzzReplay.${name}.memcheck
      COMMAND ${replay_dir}/memcheck ${replay_dir}/memcheck.supp $<TARGET_FILE:${exe}> -timeout=30 ${corpus})
    set_tests_properties(FuzzReplay.${name}.memcheck PROPERTIES LABELS unit TIMEOUT 300 SKIP_RETURN_CODE 77)
  endif()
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

# kx_stage_target(): the target kx_stage, part of every build, installs the
# built tree into <build>/stage (cmake --install), once everything that is
# installed is built. The program runs from there as installed when the
# build's install prefix is that folder (scripts/setup configures so); the
# process tests and scripts/run use it.
function(kx_stage_target)
  get_property(targets GLOBAL PROPERTY KX_INSTALLED_TARGETS)
  add_custom_target(kx_stage ALL
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${KX_STAGE_DIR}
            > ${CMAKE_BINARY_DIR}/stage.log
    COMMENT "Staging the installed tree in ${KX_STAGE_DIR}")
  add_dependencies(kx_stage ${targets} ${ARGN})
endfunction()

# kx_stage_definitions(<target>): what a test or benchmark of the staged
# program needs: KX_STAGE_PROGRAM (its path), KX_STAGE_RUNS (1 when the
# build installs for its staged tree, so the program finds its files
# there) and KX_INSTALL_PREFIX_OF_BUILD; built after the staging.
function(kx_stage_definitions target)
  if(KX_INSTALL_PREFIX STREQUAL KX_STAGE_DIR)
    set(runs 1)
  else()
    set(runs 0)
  endif()
  target_compile_definitions(${target} PRIVATE
    KX_STAGE_PROGRAM="${KX_STAGE_DIR}/bin/ArdentoneQuorrel"
    KX_STAGE_RUNS=${runs}
    KX_INSTALL_PREFIX_OF_BUILD="${KX_INSTALL_PREFIX}")
  add_dependencies(${target} kx_stage)
endfunction()

# kx_compiled_targets(<out>): every target of the project that compiles
# sources (programs and libraries of any kind).
function(kx_compiled_targets out)
  kx_targets_under(all ${CMAKE_SOURCE_DIR})
  set(compiled "")
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND compiled ${t})
    endif()
  endforeach()
  set(${out} ${compiled} PARENT_SCOPE)
endfunction()

# kx_unity_sources(): called once every target is defined. Unless
# KX_UNITY_BATCH is 0, each target's C++ sources are compiled in batches
# of that many, one generated unit per batch that includes them: parsing
# the toolkit's and wxWidgets' headers once per batch rather than once per
# source is most of a cold build's time. The generated unit names its
# sources relative to itself, so two clones' units are the same text and
# share the compiler cache. A source with compile flags of its own stays
# alone.
function(kx_unity_sources)
  if(NOT KX_UNITY_BATCH GREATER 1)
    return()
  endif()
  kx_compiled_targets(targets)
  foreach(t ${targets})
    get_target_property(sources ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(bin ${t} BINARY_DIR)
    set(kept "")
    set(batched "")
    foreach(s IN LISTS sources)
      if(s MATCHES "\\$<" OR NOT s MATCHES "\\.cpp$")
        list(APPEND kept "${s}")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      # A source with flags of its own keeps them in a unit of its own.
      set(own "")
      foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(v "${s}" TARGET_DIRECTORY ${t} ${p})
        if(v)
          set(own 1)
        endif()
      endforeach()
      if(own)
        list(APPEND kept "${s}")
      else()
        list(APPEND batched "${s}")
      endif()
    endforeach()
    list(LENGTH batched count)
    if(count LESS 2)
      continue()
    endif()
    # Batches of even size, none bigger than KX_UNITY_BATCH.
    math(EXPR units "(${count} + ${KX_UNITY_BATCH} - 1) / ${KX_UNITY_BATCH}")
    set(unity_dir ${bin}/kx_unity)
    set(index 0)
    set(unit 0)
    set(content "")
    foreach(s IN LISTS batched)
      file(RELATIVE_PATH rel ${unity_dir} ${s})
      string(APPEND content "#include \"${rel}\"\n")
      math(EXPR index "${index} + 1")
      math(EXPR due "(${unit} + 1) * ${count} / ${units}")
      if(index EQUAL due)
        set(file ${unity_dir}/${t}_${unit}.cpp)
        file(CONFIGURE OUTPUT ${file} CONTENT "// Generated: sources of ${t} compiled as one unit.\n${content}" @ONLY)
        # gcc takes the included sources for headers, whose classes may not
        # derive from a source's own (anonymous namespace) fixtures.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          set_source_files_properties(${file} TARGET_DIRECTORY ${t} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
        endif()
        list(APPEND kept ${file})
        set(content "")
        math(EXPR unit "${unit} + 1")
      endif()
    endforeach()
    set_property(TARGET ${t} PROPERTY SOURCES ${kept})
  endforeach()
endfunction()

# kx_move_path_definitions(): called once every target is defined. A
# definition whose value is a path of this checkout or its build (or a
# generator expression, such as a target's file) would put the checkout's
# place into every unit of its target, and ccache, which keys on paths
# relative to the checkout, could not share those units between two clones:
# CI's fresh clone compiled every test again. Each such definition becomes
# a call of a function declared in a header every unit of the target
# includes and defined in one generated unit per target. That unit holds
# the path relative to the build folder, which the program finds when first
# asked from its own place (the nearest folder above it with the build's
# marker file), so it too is the same text in every clone. A definition its
# target also hands to its users stays as it is.
function(kx_move_path_definitions)
  set(runtime_dir ${CMAKE_BINARY_DIR}/kx_paths)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${KX_BUILD_MARKER} CONTENT "The build folder the test programs' paths start from.\n")
  file(CONFIGURE OUTPUT ${runtime_dir}/kx_paths_runtime.h CONTENT [=[
// Generated: finds this build's folder from the running program's place.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kx_paths {

// The nearest folder above path (or path itself) holding the build's
// marker file; empty when there is none.
inline std::string BuildAbove(const std::string& path)
{
    if (path.empty())
        return std::string();
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return std::string();
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "@KX_BUILD_MARKER@", ec))
            return folder.string();
        if (folder == folder.parent_path())
            break;
    }
    return std::string();
}

// The build folder: above the running program, else above the module that
// holds anchor (a plug-in loaded by a program outside the build), else
// KX_BUILD_DIR (CTest gives it).
inline std::string BuildFolder(const void* anchor)
{
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    std::string folder = n > 0 ? BuildAbove(std::string(exe, static_cast<size_t>(n))) : std::string();
    Dl_info info = {};
    if (folder.empty() && dladdr(anchor, &info) != 0 && info.dli_fname != nullptr)
        folder = BuildAbove(info.dli_fname);
    const char* given = std::getenv("KX_BUILD_DIR");
    if (folder.empty() && given != nullptr)
        folder = given;
    return folder;
}

// relative (to the build folder) as an absolute path; the folder is looked
// for once, when the first path is asked for.
inline std::string Resolve(const void* anchor, const char* relative)
{
    static const std::string folder = BuildFolder(anchor);
    const std::string rel(relative);
    if (rel.empty() || rel == ".")
        return folder;
    return (std::filesystem::path(folder) / rel).lexically_normal().string();
}

} // namespace kx_paths
]=] @ONLY)
  kx_compiled_targets(targets)
  foreach(t ${targets})
    get_target_property(defs ${t} COMPILE_DEFINITIONS)
    if(NOT defs)
      continue()
    endif()
    get_target_property(handed ${t} INTERFACE_COMPILE_DEFINITIONS)
    if(NOT handed)
      set(handed "")
    endif()
    string(MAKE_C_IDENTIFIER "${t}" id)
    set(kept "")
    set(declarations "")
    set(definitions "")
    foreach(d IN LISTS defs)
      if(d MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=\"(.*)\"$")
        set(name ${CMAKE_MATCH_1})
        set(value "${CMAKE_MATCH_2}")
        string(FIND "${value}" "${CMAKE_SOURCE_DIR}" in_source)
        string(FIND "${value}" "${CMAKE_BINARY_DIR}" in_build)
        string(FIND "${value}" "$<" expression)
        list(FIND handed "${d}" is_handed)
        if(is_handed EQUAL -1 AND (in_source EQUAL 0 OR in_build EQUAL 0 OR expression EQUAL 0))
          set(symbol kx_path_${id}_${name})
          list(APPEND kept "${name}=${symbol}()")
          string(APPEND declarations "extern \"C\" const char* ${symbol}();\n")
          string(APPEND definitions "extern \"C\" const char* ${symbol}()\n{\n    static const std::string path = kx_paths::Resolve(reinterpret_cast<const void*>(&${symbol}), \"$<PATH:RELATIVE_PATH,${value},${CMAKE_BINARY_DIR}>\");\n    return path.c_str();\n}\n")
          continue()
        endif()
      endif()
      list(APPEND kept "${d}")
    endforeach()
    if(NOT definitions)
      continue()
    endif()
    get_target_property(bin ${t} BINARY_DIR)
    set(header ${bin}/kx_paths/kx_paths_${t}.h)
    set(unit ${bin}/kx_paths/kx_paths_${t}.cpp)
    file(GENERATE OUTPUT ${header} CONTENT
      "// Generated: this build's paths, as functions of the target ${t}.\n#pragma once\n#ifdef __cplusplus\n${declarations}#endif\n")
    file(GENERATE OUTPUT ${unit} CONTENT
      "// Generated: this build's paths for the target ${t}, relative to the build folder.\n#include \"kx_paths_${t}.h\"\n#include \"kx_paths_runtime.h\"\n\n${definitions}")
    set_source_files_properties(${header} ${unit} TARGET_DIRECTORY ${t} PROPERTIES GENERATED TRUE)
    # The functions need none of the target's precompiled headers.
    set_source_files_properties(${unit} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set_property(TARGET ${t} PROPERTY COMPILE_DEFINITIONS ${kept})
    target_sources(${t} PRIVATE ${unit})
    target_include_directories(${t} PRIVATE ${runtime_dir})
    target_link_libraries(${t} PRIVATE ${CMAKE_DL_LIBS})
    get_target_property(pch ${t} PRECOMPILE_HEADERS)
    if(pch)
      # Named by the include path: an absolute name in the precompiled
      # header would make it, and every unit using it, differ between clones.
      target_include_directories(${t} PRIVATE ${bin}/kx_paths)
      target_precompile_headers(${t} PRIVATE <kx_paths_${t}.h>)
    else()
      target_compile_options(${t} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${header}>")
    endif()
  endforeach()
endfunction()
