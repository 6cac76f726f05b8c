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

# astrarch_test(NAME DIR... LIBS lib... [STANDIN_DATA] [SHUFFLED_SHARDS N]):
# one GoogleTest executable of every .cpp below the given test folders
# (recursively), registered with CTest; with STANDIN_DATA its tests read the
# stand-in data set that the run's fixture makes once. The shuffled
# in-process pass runs the executable in N processes (1 unless given), each
# with its share of the tests.
function(astrarch_test name)
  cmake_parse_arguments(T "STANDIN_DATA" "SHUFFLED_SHARDS" "DIRS;EXCLUDE;LIBS" ${ARGN})
  if(NOT T_SHUFFLED_SHARDS)
    set(T_SHUFFLED_SHARDS 1)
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
  # A test's own code is mostly assertions, which take long to optimise and
  # run once: it is not optimised, whatever the build.
  target_compile_options(${name} PRIVATE -O0)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set(properties TIMEOUT 300)
  if(T_STANDIN_DATA)
    list(APPEND properties FIXTURES_REQUIRED standin_data
         ENVIRONMENT ASTRARCH_STANDIN_DATA=${ASTRARCH_STANDIN_DATA})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  # The shuffled in-process pass (scripts/test-shuffled) runs each binary
  # once, in CTest's working directory and with CTest's environment.
  set(line "$<TARGET_FILE:${name}>\t${CMAKE_CURRENT_BINARY_DIR}\t${T_SHUFFLED_SHARDS}")
  if(T_STANDIN_DATA)
    string(APPEND line "\tASTRARCH_STANDIN_DATA=${ASTRARCH_STANDIN_DATA}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ASTRARCH_TEST_BINARIES "${line}")
endfunction()

# astrarch_test_binaries(FILE): writes one line per test executable (its
# path, working directory, share count and environment, tab-separated) for
# the shuffled in-process pass.
function(astrarch_test_binaries file)
  get_property(lines GLOBAL PROPERTY ASTRARCH_TEST_BINARIES)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT ${file} CONTENT "${content}\n")
endfunction()

# astrarch_layer(LAYER target...): each layer's targets see only the folders
# of their own layer and those below it, through an include root of their own
# that links to those folders, so a header the layer may not use does not
# compile there. The platform sees itself; the engine the platform and the
# engine. A game subsystem (LAYER game_<subsystem>) sees those, the model,
# game/services and its own folder, never another subsystem's: the
# subsystems reach one another only through the service headers. The game
# libraries pass no include folder on to the targets that link them (they link
# one another); the program, tools and tests name the source tree themselves.
function(astrarch_layer layer)
  set(interface)
  if(layer STREQUAL "platform")
    set(folders platform)
  elseif(layer STREQUAL "engine")
    set(folders platform engine)
  elseif(layer MATCHES "^game_(.+)$")
    set(folders platform engine game/model game/services game/ui)
    if(NOT CMAKE_MATCH_1 STREQUAL "model" AND NOT CMAKE_MATCH_1 STREQUAL "ui")
      list(APPEND folders game/${CMAKE_MATCH_1})
    endif()
  else()
    message(FATAL_ERROR "unknown layer ${layer}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  if(layer MATCHES "^game_")
    file(MAKE_DIRECTORY ${root}/game)
  endif()
  foreach(folder IN LISTS folders)
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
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
