# gtd_library(NAME DEPS...): one library per source folder, its .cpp files globbed. The library
# exports its own folder alone, through an include folder of its own in the build tree that holds
# one link named after the folder's path under src/ (build/include/gtd_formats/formats ->
# src/formats), so `#include "formats/x.hpp"` compiles only where the library is linked: the
# target dependencies are the layers, and a wrong include does not compile.
function(gtd_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# gtd_test(NAME DIR [NEEDS_BINARY] DEPS...): one gtest binary from tests/DIR/*.cpp, registered
# with CTest. It sees tests/ (fixtures, support) and the include folders of what it links.
function(gtd_test name dir)
  cmake_parse_arguments(ARG "NEEDS_BINARY" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GTD_BINARY="$<TARGET_FILE:gtd>" GTD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_NEEDS_BINARY)
    add_dependencies(${name} gtd)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# gtd_test_helper(NAME DIR DEPS...): helpers that several test binaries share, from tests/DIR
# (its .cpp files, or its headers alone), as a library linked by the tests that use them.
function(gtd_test_helper name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  if(sources)
    target_compile_definitions(${name} PRIVATE GTD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
