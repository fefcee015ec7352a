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

# An include root `name` in the build folder holding links to the given
# folders of `dir`: what compiles against it sees those folders and no other.
function(layer_include_root out dir name)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/layers/${name})
  # Links of an earlier configure go one by one; nothing behind them is touched.
  file(GLOB old_links ${root}/*)
  if(old_links)
    file(REMOVE ${old_links})
  endif()
  file(MAKE_DIRECTORY ${root})
  set(folders ${ARGN})
  list(REMOVE_DUPLICATES folders)
  foreach(f IN LISTS folders)
    file(CREATE_LINK ${dir}/${f} ${root}/${f} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Both products' layers, from one table each in one dialect: the folders of
# `dir` listed bottom up, and for each layer
#   set(<prefix>_uses_<layer> ...)   the layers below whose headers it includes,
#   set(<prefix>_links_<layer> ...)  the outside libraries it calls itself.
# add_layers(prefix dir layer... [HEADER_CHECKS] [EXCLUDE regex]) makes the
# static library <prefix>_<layer> of each layer named (which must come with
# every layer it uses) from the sources of its folder (without those matching
# EXCLUDE), compiled against an include root of the layer and its uses
# (target property LAYER_INCLUDE_ROOT) and linked to its uses and links, and
# nothing else: the map test compares ARCHITECTURE.md with these rows, and a
# link a layer gets outside its row fails the configure.
function(add_layers prefix dir)
  cmake_parse_arguments(L "HEADER_CHECKS" "EXCLUDE" "" ${ARGN})
  foreach(layer IN LISTS L_UNPARSED_ARGUMENTS)
    require_flat_layer(${dir} ${layer} ${prefix})
    collect_sources(sources ${dir}/${layer})
    if(L_EXCLUDE)
      list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
    endif()
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/${layer}/*.h)
    set(target ${prefix}_${layer})
    add_library(${target} STATIC ${sources} ${headers})
    layer_include_root(root ${dir} ${layer} ${layer} ${${prefix}_uses_${layer}})
    target_include_directories(${target} PRIVATE ${root})
    set(links "")
    foreach(used IN LISTS ${prefix}_uses_${layer})
      list(APPEND links ${prefix}_${used})
    endforeach()
    list(APPEND links ${${prefix}_links_${layer}})
    target_link_libraries(${target} PUBLIC ${links})
    set_target_properties(${target} PROPERTIES LAYER_INCLUDE_ROOT ${root} LAYER_LINKS "${links}")
    # A deferred call reads its arguments when it runs: the name goes in as text.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL require_table_links [[${target}]])")
    if(L_HEADER_CHECKS)
      add_header_checks(${target}_headers ${root} FOLDER ${layer} HEADERS ${headers} LIBS ${target})
    endif()
  endforeach()
endfunction()

# A layer's sources are the files of its folder; a folder inside it (other
# than its tests and fuzz targets) would configure and never compile.
function(require_flat_layer dir layer prefix)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/${layer}/*)
  foreach(c IN LISTS children)
    get_filename_component(name ${c} NAME)
    if(IS_DIRECTORY ${c} AND NOT name MATCHES "^(tests|fuzz)$")
      message(FATAL_ERROR "${prefix}/${layer}/${name}: a layer is one folder, and a folder inside a layer "
        "is not built. Move its files up into ${prefix}/${layer}/, or make it a layer of its own beside "
        "the others with its row in the layer table (ARCHITECTURE.md).")
    endif()
  endforeach()
endfunction()

# Run once every CMake file is read: a layer links what its table row says.
function(require_table_links target)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(made ${target} ${property})
    get_target_property(row ${target} LAYER_LINKS)
    if(NOT made)
      set(made "")
    endif()
    if(NOT "${made}" STREQUAL "${row}")
      message(FATAL_ERROR "${target} links \"${made}\" where its row of the layer table says \"${row}\": "
        "a layer links only through its row (<product>_uses_<layer>, <product>_links_<layer>), never by a "
        "target_link_libraries of its own.")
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
  # A parameterised case is named by its suffix alone: the printed value
  # GoogleTest lists beside it may be raw bytes that change between builds.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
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
