# Casemoor's layer table and the libraries it makes, shared by the project
# and the fuzz build, which compiles the same libraries with its own
# sanitizer flags. Needs collect_sources, require_layer_rows and
# add_header_checks (cmake/Helpers.cmake) and CMAKE_AUTOMOC on.
set(casemoor_source_dir ${CMAKE_CURRENT_LIST_DIR})

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Sql PrintSupport)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# The collation is registered on the sqlite3 handle behind the Qt connection.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(ZLIB REQUIRED)

# Each folder is a library of its own, layered as the table below says (the
# map, ARCHITECTURE.md, shows the same table; a test holds them equal), and
# compiles against an include root in the build folder that links only
# to itself and the folders it uses: an include that runs up a floor, or
# sideways into a folder it does not use, does not compile. Tests see their
# folder's root and testing/.
set(CASEMOOR_FOLDERS base database spreadsheet widgets printing registry reports exchange shell)
set(casemoor_below_base "")
set(casemoor_below_database "")
set(casemoor_below_spreadsheet "")
set(casemoor_below_widgets base database)
set(casemoor_below_printing base widgets)
set(casemoor_below_registry base database widgets)
set(casemoor_below_reports base database spreadsheet widgets printing)
set(casemoor_below_exchange base database spreadsheet widgets printing registry reports)
set(casemoor_below_shell base database spreadsheet widgets printing registry reports exchange)

# Every folder must have its floor.
require_layer_rows(${casemoor_source_dir} layers.cmake "^(testing|data)$" ${CASEMOOR_FOLDERS})

# Each bottom library links only what it calls: the spreadsheet formats need
# no Qt Gui, Widgets or Sql.
set(casemoor_libs_base Qt6::Core)
set(casemoor_libs_database Qt6::Core Qt6::Sql PkgConfig::SODIUM PkgConfig::SQLITE3)
set(casemoor_libs_spreadsheet Qt6::Core PkgConfig::LIBZIP PkgConfig::PUGIXML)
set(casemoor_libs_widgets Qt6::Widgets Qt6::Sql)
set(casemoor_libs_printing Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)

# An include root `name` in the build folder holding links to `folders`.
function(casemoor_include_root out name)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${name})
  # Links of an earlier configure go one by one; nothing behind them is touched.
  file(GLOB old_links ${root}/*)
  if(old_links)
    file(REMOVE ${old_links})
  endif()
  file(MAKE_DIRECTORY ${root})
  foreach(f IN LISTS ARGN)
    file(CREATE_LINK ${casemoor_source_dir}/${f} ${root}/${f} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# casemoor_add_layers(folder... [HEADER_CHECKS]): the library casemoor_<folder>
# of each folder named, which must come with every folder it uses.
function(casemoor_add_layers)
  cmake_parse_arguments(L "HEADER_CHECKS" "" "" ${ARGN})
  foreach(f IN LISTS L_UNPARSED_ARGUMENTS)
    collect_sources(sources ${casemoor_source_dir}/${f})
    file(GLOB headers CONFIGURE_DEPENDS ${casemoor_source_dir}/${f}/*.h)
    add_library(casemoor_${f} STATIC ${sources} ${headers})
    casemoor_include_root(root ${f} ${f} ${casemoor_below_${f}})
    target_include_directories(casemoor_${f} PRIVATE ${root})
    foreach(below IN LISTS casemoor_below_${f})
      target_link_libraries(casemoor_${f} PUBLIC casemoor_${below})
    endforeach()
    target_link_libraries(casemoor_${f} PUBLIC ${casemoor_libs_${f}})
    if(L_HEADER_CHECKS)
      add_header_checks(casemoor_${f}_headers ${root} FOLDER ${f} HEADERS ${headers} LIBS casemoor_${f})
    endif()
  endforeach()
endfunction()

# Test aids (scratch database, report rows, PDF text, a second connection,
# zip files written byte by byte), never in a program.
function(casemoor_add_testing)
  collect_sources(testing_sources ${casemoor_source_dir}/testing)
  list(FILTER testing_sources EXCLUDE REGEX "/qt_test_main\\.cpp$")
  file(GLOB testing_headers CONFIGURE_DEPENDS ${casemoor_source_dir}/testing/*.h)
  add_library(casemoor_testing STATIC ${testing_sources} ${testing_headers})
  casemoor_include_root(testing_root testing database spreadsheet testing)
  target_include_directories(casemoor_testing PUBLIC ${testing_root})
  target_link_libraries(casemoor_testing PUBLIC casemoor_database casemoor_spreadsheet PRIVATE ZLIB::ZLIB)
endfunction()
