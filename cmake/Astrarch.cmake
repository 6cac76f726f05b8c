# astrarch_library(NAME DIR...): a static library of every .cpp in the given
# folders. A folder named as "dir/..." is taken with all its subfolders (the
# game's folders grow sub-folders by topic); a plain "dir" without them (the
# platform folder holds its back ends as separate libraries). An empty library
# gets a placeholder source.
function(astrarch_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    if(dir MATCHES "^(.*)/\\.\\.\\.$")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_1}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/empty/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# astrarch_headers_target(NAME HEADERS...): an object library of one empty
# source that makes the precompiled header of those headers, for other
# targets compiled as it is to read (REUSE_FROM). Clang stamps a precompiled
# header with the time it was made unless told not to, and the compiler cache
# would then never serve the sources that read it.
function(astrarch_headers_target name)
  set(source ${CMAKE_BINARY_DIR}/${name}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// A precompiled header is made with this source.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  astrarch_cacheable_headers(${name})
endfunction()
function(astrarch_cacheable_headers target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# astrarch_library_headers(target...): the game's libraries read the standard
# headers most of their sources include compiled once, from one precompiled
# header (a third of a library source's compile time went to reading them),
# made in a target of its own compiled as the libraries are. Not with
# ASTRARCH_PRECOMPILE off (a compiler that reads no precompiled header).
option(ASTRARCH_PRECOMPILE "Precompile the standard and test headers" ON)
set(ASTRARCH_LIBRARY_HEADERS <algorithm> <cstdint> <cstdio> <cstring> <string> <vector>)
function(astrarch_library_headers)
  if(NOT ASTRARCH_PRECOMPILE)
    return()
  endif()
  if(NOT TARGET astrarch_library_headers)
    astrarch_headers_target(astrarch_library_headers ${ASTRARCH_LIBRARY_HEADERS})
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM astrarch_library_headers)
  endforeach()
endfunction()

# How a test executable's own code is compiled. It is mostly assertions,
# which take long to optimise and run once: it is not optimised, whatever
# the build. In the sanitizer build, undefined behaviour in it stops the
# test at a trap, as it does in the game's code unless ASTRARCH_UB_REPORTS
# (CMakeLists.txt): the tests compile a fifth faster. The test programs'
# main (tests/support/test_main.cpp) has the address sanitizer report a
# trap with the stack that led to it.
set(ASTRARCH_TEST_OPTIONS -O0)
if(ASTRARCH_SANITIZE)
  list(APPEND ASTRARCH_TEST_OPTIONS -fsanitize-undefined-trap-on-error)
endif()

# astrarch_test_headers(): the precompiled header of the test executables
# (GoogleTest and the standard headers most tests include), made once, in a
# target of its own compiled as the tests are. The compiler cache keeps it and
# the sources that read it (the compiler launcher, CMakeLists.txt).
set(ASTRARCH_TEST_HEADERS <gtest/gtest.h> ${ASTRARCH_LIBRARY_HEADERS})
function(astrarch_test_headers)
  if(TARGET astrarch_test_headers OR NOT ASTRARCH_PRECOMPILE)
    return()
  endif()
  astrarch_headers_target(astrarch_test_headers ${ASTRARCH_TEST_HEADERS})
  target_include_directories(astrarch_test_headers PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(astrarch_test_headers PRIVATE ${ASTRARCH_TEST_OPTIONS})
  target_link_libraries(astrarch_test_headers PRIVATE GTest::gtest)
endfunction()

# astrarch_unity(target...): with ASTRARCH_UNITY on, the targets' sources are
# compiled in batches of ASTRARCH_UNITY_BATCH, each batch one compiler run of
# a source that includes them (a unity build): the headers a batch shares
# are read and their inline code compiled and optimised once, not once a
# source. The sources of a target therefore keep their file-local names
# distinct from one another's, define no macro they do not undefine again
# and leave no `using namespace` behind in a test helper's namespace that a
# name of another source would meet. A source compiled with definitions of
# its own (a build path) is compiled alone.
#
# The batches are written here rather than by CMake's UNITY_BUILD, which
# includes each source by its absolute path: a batch would then differ
# between clones of the tree, and so would __FILE__ in it, and the compiler
# cache would serve no clone at another path. A batch here includes its
# sources by their path in the tree (found through the tree's include
# directory, which the launcher's CCACHE_BASEDIR makes relative). The
# batches are made once the directory's sources have their properties.
option(ASTRARCH_UNITY "Compile the sources of the libraries and test executables in batches" OFF)
set(ASTRARCH_UNITY_BATCH 8 CACHE STRING "Sources a batch of the unity build holds at most")
function(astrarch_unity)
  if(NOT ASTRARCH_UNITY)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    # (A deferred call reads its arguments when it runs: the name goes in now.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL astrarch_unity_batches [[${target}]])")
  endforeach()
endfunction()

function(astrarch_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(included "")
  set(batch "")
  set(batches "")
  list(LENGTH sources left)
  foreach(source IN LISTS sources)
    math(EXPR left "${left} - 1")
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(source MATCHES "\\.cpp$" AND NOT definitions AND NOT options)
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
      string(APPEND included "#include \"${path}\"\n")
      set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND batch ${source})
    endif()
    list(LENGTH batch size)
    if(size GREATER_EQUAL ASTRARCH_UNITY_BATCH OR (left EQUAL 0 AND size GREATER 0))
      list(LENGTH batches index)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${file}
           CONTENT "// ${target}: sources compiled as one (ASTRARCH_UNITY).\n${included}")
      list(APPEND batches ${file})
      set(included "")
      set(batch "")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batches})
endfunction()

# astrarch_test(NAME DIR... LIBS lib... [STANDIN_DATA] [WAITS] [OWN_HEADERS]
#               [SHUFFLED_SHARDS N] [SHUFFLED_COST SECONDS]
#               [SPAWNING SUITE=CPUS...] [SHUFFLED_LEAVE SUITE...]):
# one GoogleTest executable of every .cpp below the given test folders
# (recursively), registered with CTest; with STANDIN_DATA its tests read the
# stand-in data set that the run's fixture makes once.
#
# Every test runs once in a run, among others: the executable runs its
# tests in N processes (1 unless given) side by side, each with its share of
# them (GoogleTest's sharding) in a shuffled order (cmake/shuffled_run.sh),
# the CTest tests labelled "shuffled". A module whose reset forgets a global,
# or a test that leans on what another left, shows there; a process of its
# own for each test would cost the sanitizers' start and the leak check at
# its end thousands of times, more than the tests themselves. SHUFFLED_COST
# is about how long one share takes, so that a run that knows no times yet
# (a fresh clone) starts the longest first. Each share takes one of the
# processors that scripts/test lends CTest, unless WAITS says the
# executable's tests mostly wait on other processes and the link's clock.
#
# SHUFFLED_LEAVE names suites whose every test only starts programs and
# compares what they wrote (whole games, each machine a process of its own)
# and keeps nothing in the test's process: they are left out of the shares,
# and each of their tests runs in a process of its own, so that the waits of
# their programs overlap. Among waiting tests, SPAWNING names the suites
# whose tests start programs (whole games side by side), each with the
# processors their programs keep busy at once (0 to ASTRARCH_SPAWNING_CPUS):
# a test of such a suite left out takes that many, and so does each share
# that holds one (astrarch_spawning_tests).
function(astrarch_test name)
  cmake_parse_arguments(T "STANDIN_DATA;WAITS;OWN_HEADERS" "SHUFFLED_SHARDS;SHUFFLED_COST"
                        "DIRS;EXCLUDE;LIBS;SPAWNING;SHUFFLED_LEAVE" ${ARGN})
  if(T_SPAWNING AND NOT T_WAITS)
    message(FATAL_ERROR "astrarch_test(${name}): SPAWNING is for waiting tests")
  endif()
  if(NOT T_SHUFFLED_SHARDS)
    set(T_SHUFFLED_SHARDS 1)
  endif()
  if(NOT T_SHUFFLED_COST)
    set(T_SHUFFLED_COST 30)
  endif()
  # The shuffled pass's filter: every test but those of SHUFFLED_LEAVE (a
  # parameterised suite is named PREFIX/SUITE).
  set(left_out "")
  foreach(suite IN LISTS T_SHUFFLED_LEAVE)
    list(APPEND left_out "${suite}.*" "*/${suite}.*")
  endforeach()
  set(shuffled_filter "*")
  if(left_out)
    list(JOIN left_out ":" left_out)
    set(shuffled_filter "-${left_out}")
  endif()
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ASTRARCH_TEST_OPTIONS})
  # Most of a test source's compile time goes to reading GoogleTest's and the
  # standard library's headers: every test executable reads them compiled
  # once, from the one precompiled header (astrarch_test_headers), unless
  # OWN_HEADERS says it is compiled with definitions of its own (a library's
  # flags), which that header cannot serve: it precompiles them itself.
  if(NOT ASTRARCH_PRECOMPILE)
  elseif(T_OWN_HEADERS)
    target_precompile_headers(${name} PRIVATE ${ASTRARCH_TEST_HEADERS})
    astrarch_cacheable_headers(${name})
  else()
    astrarch_test_headers()
    target_precompile_headers(${name} REUSE_FROM astrarch_test_headers)
  endif()
  # The test support's main (tests/support/test_main.cpp) runs them.
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  if(NOT name IN_LIST ASTRARCH_UNITY_PENDING)
    astrarch_unity(${name})
  endif()
  # A hang's bound: a few minutes a test in a process of its own, a quarter
  # of an hour a share.
  astrarch_patient_timeout(test_limit 300)
  astrarch_patient_timeout(share_limit 900)
  set(properties TIMEOUT ${test_limit})
  set(shuffled_properties LABELS shuffled TIMEOUT ${share_limit} COST ${T_SHUFFLED_COST})
  if(T_WAITS)
    # Started early in a run that knows no times yet: together they wait
    # longer than any one test takes. They are the network's tests
    # (ctest -L network).
    list(APPEND properties COST 20 LABELS network)
  else()
    list(APPEND properties RESOURCE_GROUPS cpus:1)
    list(APPEND shuffled_properties RESOURCE_GROUPS cpus:1)
  endif()
  if(T_STANDIN_DATA)
    list(APPEND properties FIXTURES_REQUIRED standin_data
         ENVIRONMENT ASTRARCH_STANDIN_DATA=${ASTRARCH_STANDIN_DATA})
    list(APPEND shuffled_properties FIXTURES_REQUIRED standin_data
         ENVIRONMENT ASTRARCH_STANDIN_DATA=${ASTRARCH_STANDIN_DATA})
  endif()
  if(T_SPAWNING)
    astrarch_spawning_tests(${name} "${T_SPAWNING}" "${properties}" ${T_SHUFFLED_SHARDS}
                            "${shuffled_properties}" "${T_SHUFFLED_LEAVE}" "${shuffled_filter}")
    return()
  elseif(T_SHUFFLED_LEAVE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${left_out}"
                         PROPERTIES ${properties})
  endif()
  math(EXPR last "${T_SHUFFLED_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test shuffled.${name})
    if(T_SHUFFLED_SHARDS GREATER 1)
      string(APPEND test ".${shard}-of-${T_SHUFFLED_SHARDS}")
    endif()
    add_test(NAME ${test}
             COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/shuffled_run.sh $<TARGET_FILE:${name}>
                     ${CMAKE_BINARY_DIR}/shuffled/${test}.log ${shard} ${T_SHUFFLED_SHARDS}
                     ${shuffled_filter})
    set_tests_properties(${test} PROPERTIES ${shuffled_properties})
    if(T_WAITS)
      set_property(TEST ${test} APPEND PROPERTY LABELS network)
    endif()
  endforeach()
endfunction()

# The most "cpus" a test takes: what scripts/ctest-cpus lends on the
# smallest machine (it lends at least two), so that every test can run.
set(ASTRARCH_SPAWNING_CPUS 2)

# astrarch_spawning_tests(NAME SPAWNING PROPERTIES SHARDS SHUFFLED_PROPERTIES
#                         LEAVE SHUFFLED_FILTER):
# the tests of the waiting executable NAME (astrarch_test) with the suites
# of SPAWNING (SUITE=CPUS...) taking their processors. The tests of the
# suites LEAVE run a process each, found with GoogleTest's filter of their
# processors' count; the shares, which run the tests of SHUFFLED_FILTER (all
# but the suites LEAVE), are registered once the executable is built and
# lists its tests (cmake/shuffled_cpus.cmake), each taking the most that any
# test it runs takes.
function(astrarch_spawning_tests name spawning properties shards shuffled_properties leave
         shuffled_filter)
  foreach(entry IN LISTS spawning)
    if(NOT entry MATCHES "^([A-Za-z0-9_]+)=([0-9]+)$")
      message(FATAL_ERROR "astrarch_test(${name}): SPAWNING ${entry} is not SUITE=CPUS")
    endif()
    set(cpus_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endforeach()
  set(counts "")
  foreach(suite IN LISTS leave)
    set(cpus 0)
    if(DEFINED cpus_of_${suite})
      set(cpus ${cpus_of_${suite}})
    endif()
    if(cpus GREATER ASTRARCH_SPAWNING_CPUS)
      set(cpus ${ASTRARCH_SPAWNING_CPUS})
    endif()
    list(APPEND filter_${cpus} "${suite}.*" "*/${suite}.*")
    list(APPEND counts ${cpus})
  endforeach()
  list(REMOVE_DUPLICATES counts)
  foreach(cpus IN LISTS counts)
    list(JOIN filter_${cpus} ":" filter)
    set(taking ${properties})
    if(cpus GREATER 0)
      list(APPEND taking RESOURCE_GROUPS cpus:${cpus})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}" PROPERTIES ${taking})
  endforeach()
  # The shuffled shares: which tests each runs is GoogleTest's sharding of
  # the listed tests, known once the executable is built.
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${name}_shuffled_cpus.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}> -DOUT=${listed}
                             -DSHARDS=${shards} "-DSPAWNING=${spawning}" "-DLEAVE=${leave}"
                             -DMOST=${ASTRARCH_SPAWNING_CPUS}
                             -P ${CMAKE_SOURCE_DIR}/cmake/shuffled_cpus.cmake
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
  set(quoted "")
  foreach(property IN LISTS shuffled_properties)
    string(APPEND quoted " [==[${property}]==]")
  endforeach()
  set(test shuffled.${name})
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_shuffled_include.cmake CONTENT "\
if(EXISTS [==[${listed}]==])
  include([==[${listed}]==])
  set(shard 0)
  foreach(cpus IN LISTS astrarch_shard_cpus)
    set(test [==[${test}]==])
    if(${shards} GREATER 1)
      string(APPEND test \".\${shard}-of-${shards}\")
    endif()
    add_test(\"\${test}\" bash [==[${CMAKE_SOURCE_DIR}/cmake/shuffled_run.sh]==]
             [==[$<TARGET_FILE:${name}>]==] \"${CMAKE_BINARY_DIR}/shuffled/\${test}.log\"
             \${shard} ${shards} [==[${shuffled_filter}]==])
    set_tests_properties(\"\${test}\" PROPERTIES WORKING_DIRECTORY
                         [==[${CMAKE_CURRENT_BINARY_DIR}]==]${quoted} LABELS \"shuffled;network\")
    if(cpus GREATER 0)
      set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_GROUPS cpus:\${cpus})
    endif()
    math(EXPR shard \"\${shard} + 1\")
  endforeach()
else()
  add_test(${test}_NOT_BUILT ${test}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_CURRENT_BINARY_DIR}/${name}_shuffled_include.cmake)
endfunction()

# astrarch_layer(LAYER target...): each layer's targets see only the folders
# of their own layer and those below it, through an include root of their own
# that links to those folders, so a header the layer may not use does not
# compile there. The platform sees itself; the engine the platform and the
# engine. The model sees those, itself and the services the subsystems offer
# its rules (the headers directly in game/services), never the UI kit nor the
# screens' services below game/services. The UI kit (game_ui) sees the model
# and itself. A game subsystem (LAYER game_<subsystem>) sees those, all of
# game/services and its own folder, never another subsystem's: the
# subsystems reach one another only through the service headers. The game
# libraries pass no include folder on to the targets that link them (they link
# one another); the program, tools and tests name the source tree themselves.
# The layer check (cmake/layer_check.cmake) reads each target's include
# directories and tries them.
function(astrarch_layer layer)
  set(interface)
  set(files)
  if(layer STREQUAL "platform")
    set(folders platform)
  elseif(layer STREQUAL "engine")
    set(folders platform engine)
  elseif(layer STREQUAL "game_model")
    set(folders platform engine game/model)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/game/services/*.h)
  elseif(layer STREQUAL "game_ui")
    set(folders platform engine game/model game/ui)
  elseif(layer MATCHES "^game_(.+)$")
    set(folders platform engine game/model game/services game/ui game/${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "unknown layer ${layer}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  if(layer MATCHES "^game_")
    file(MAKE_DIRECTORY ${root}/game)
  endif()
  # Links an earlier configuration made that this layer no longer has go
  # (only links are removed: never what they point to).
  set(wanted ${folders} ${files})
  foreach(pattern ${root}/* ${root}/game/* ${root}/game/services/*)
    get_filename_component(parent ${pattern} DIRECTORY)
    if(NOT IS_DIRECTORY ${parent} OR IS_SYMLINK ${parent})
      continue()
    endif()
    file(GLOB old LIST_DIRECTORIES true ${pattern})
    foreach(path IN LISTS old)
      file(RELATIVE_PATH name ${root} ${path})
      if(IS_SYMLINK ${path} AND NOT name IN_LIST wanted)
        file(REMOVE ${path})
      endif()
    endforeach()
  endforeach()
  if(files)
    file(MAKE_DIRECTORY ${root}/game/services)
  endif()
  foreach(path IN LISTS folders files)
    if(NOT EXISTS ${root}/${path})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  if(NOT layer MATCHES "^game_")
    set(interface ${root})
  endif()
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES INCLUDE_DIRECTORIES ${root}
                                               INTERFACE_INCLUDE_DIRECTORIES "${interface}")
  endforeach()
endfunction()

# astrarch_cpu_bound(test...): each test takes one of the processors that
# scripts/ctest-cpus lends CTest (as many "cpus" as the machine
# has processors). CTest runs more tests at once than that, so that the
# tests that mostly wait (on other processes and the link's clock, which
# take none) do not keep those that compute from running.
function(astrarch_cpu_bound)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS cpus:1)
endfunction()

# A test's TIMEOUT is the bound past which it counts as hung, set for a
# machine of eight processors or more; on a machine with fewer, where each
# test's processes get less of a processor and the tests' games take that
# much longer, every bound is ASTRARCH_TEST_PATIENCE times longer (scripts/test
# sets it from the processors it may use; the play-throughs read it from the
# environment for their own bounds).
set(ASTRARCH_TEST_PATIENCE 1 CACHE STRING
    "How many times its TIMEOUT a test may run before it counts as hung")
function(astrarch_patient_timeout out limit)
  math(EXPR limit "${limit} * ${ASTRARCH_TEST_PATIENCE}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()
# astrarch_patient_timeouts(): the bounds of every test of the current
# folder drawn out so.
function(astrarch_patient_timeouts)
  if(ASTRARCH_TEST_PATIENCE LESS_EQUAL 1)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(limit)
      astrarch_patient_timeout(limit ${limit})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
    endif()
  endforeach()
endfunction()
