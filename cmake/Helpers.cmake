# Sources of a folder without its tests; globbed so that new files need no
# edit of a shared list.
function(collect_sources out)
  set(result "")
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# One test executable per tests/ folder: every *_test.cpp in it, linked with
# the given libraries. Extra environment entries go to every discovered test.
# MAIN names a source with the tests' own main (e.g. one that makes a
# QApplication); without it gtest_main is linked.
function(add_test_folder name dir)
  cmake_parse_arguments(T "" "MAIN" "LIBS;ENV" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/test_*.cpp)
  file(GLOB helper_sources CONFIGURE_DEPENDS ${dir}/support/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources} ${helper_sources} ${T_MAIN})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${dir})
  # The environment goes through `env`: gtest_discover_tests would split a
  # list given as ENVIRONMENT property and keep only its first entry.
  if(T_ENV)
    find_program(ENV_PROGRAM env REQUIRED)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ENV_PROGRAM};${T_ENV}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
