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

# Every folder of `dir` must have its floor in the layer table `table_file`,
# which lists them in `layers`; a folder left out would be left out of the
# build without a word. Folders matching `exempt` (tests, test aids, data)
# have no floor.
function(require_layer_rows dir table_file exempt)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  get_filename_component(product ${dir} NAME)
  foreach(c IN LISTS children)
    get_filename_component(name ${c} NAME)
    if(IS_DIRECTORY ${c} AND NOT name MATCHES "${exempt}" AND NOT name IN_LIST ARGN)
      message(FATAL_ERROR "${product}/${name} has no place in the layer table of ${product}/${table_file}")
    endif()
  endforeach()
endfunction()

# One test executable per tests/ folder: every *_test.cpp in it, linked with
# the given libraries. Extra environment entries go to every discovered test.
# MAIN names a library with the tests' own main (e.g. one that makes a
# QApplication), built once for every folder; without it gtest_main is linked.
# ./test.sh's builds compile the tests' own code without optimisation
# (-DTEST_COMPILE_OPTIONS=-O0), which makes GoogleTest's macros far cheaper to
# compile, most of all under a sanitizer; the code under test keeps its level.
set(TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test executables")
function(add_test_folder name dir)
  cmake_parse_arguments(T "" "MAIN" "LIBS;ENV" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/test_*.cpp)
  file(GLOB helper_sources CONFIGURE_DEPENDS ${dir}/support/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources} ${helper_sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${T_MAIN} GTest::gtest GTest::gmock)
  if(NOT T_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${dir})
  target_compile_options(${name} PRIVATE ${TEST_COMPILE_OPTIONS})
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

# Every header compiles on its own against its layer's include root, so a
# header that leans on what its includers happened to include first, or on a
# folder above its floor, fails the build. One generated source per header,
# compiled without optimisation; nothing links it.
# Builds that only repeat the tests under other flags (sanitizers) turn them
# off with -DCHECK_HEADERS=OFF: the headers do not change with the flags.
option(CHECK_HEADERS "Compile every header alone against its layer's include root" ON)
function(add_header_checks name root)
  if(NOT CHECK_HEADERS)
    return()
  endif()
  cmake_parse_arguments(H "" "FOLDER" "HEADERS;LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${name})
  set(sources "")
  foreach(h IN LISTS H_HEADERS)
    get_filename_component(base ${h} NAME_WE)
    set(src ${dir}/${base}.cpp)
    set(text "#include \"${H_FOLDER}/${base}.h\"\n")
    if(EXISTS ${src})
      file(READ ${src} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${src} "${text}")
    endif()
    list(APPEND sources ${src})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  # Each header alone, also where the rest of the build is compiled in units.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ${H_LIBS})
  target_compile_options(${name} PRIVATE -O0 -g0)
endfunction()
