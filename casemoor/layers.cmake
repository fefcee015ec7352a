# Casemoor's layer table and the libraries it makes, shared by the project
# and the fuzz build, which compiles the same libraries with its own
# sanitizer flags. Needs cmake/Helpers.cmake and CMAKE_AUTOMOC on.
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
# sideways into a folder it does not use, does not compile (add_layers,
# cmake/Helpers.cmake). Tests see their folder's root and testing/.
set(casemoor_layers base database spreadsheet widgets printing registry model upward reports exchange shell)
set(casemoor_uses_base "")
set(casemoor_uses_database "")
set(casemoor_uses_spreadsheet "")
set(casemoor_uses_widgets base database)
set(casemoor_uses_printing base widgets)
set(casemoor_uses_registry base database widgets)
set(casemoor_uses_model base database printing)
set(casemoor_uses_upward base database spreadsheet printing model)
set(casemoor_uses_reports base database spreadsheet widgets printing model upward)
set(casemoor_uses_exchange base database spreadsheet widgets printing registry model upward reports)
set(casemoor_uses_shell base database spreadsheet widgets printing registry model upward reports exchange)
# Each bottom library links only what it calls: the spreadsheet formats need
# no Qt Gui, Widgets or Sql.
set(casemoor_links_base Qt6::Core)
set(casemoor_links_database Qt6::Core Qt6::Sql PkgConfig::SODIUM PkgConfig::SQLITE3)
set(casemoor_links_spreadsheet Qt6::Core PkgConfig::LIBZIP PkgConfig::PUGIXML)
set(casemoor_links_widgets Qt6::Widgets Qt6::Sql)
set(casemoor_links_printing Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)

# Every folder must have its floor.
require_layer_rows(${casemoor_source_dir} layers.cmake "^(testing|data)$" ${casemoor_layers})

# Test aids (scratch database, report rows, PDF text, a second connection,
# zip files written byte by byte), never in a program. Their root stays
# private: a test sees only its folder's root and testing/, so an aid whose
# header includes a layer the folder does not use fails to compile there.
# The aids see upward/ and what it uses, for the report rows, cells and fixture.
function(casemoor_add_testing)
  find_package(GTest REQUIRED) # the report fixture is a test fixture
  collect_sources(testing_sources ${casemoor_source_dir}/testing)
  list(FILTER testing_sources EXCLUDE REGEX "/qt_test_main\\.cpp$")
  file(GLOB testing_headers CONFIGURE_DEPENDS ${casemoor_source_dir}/testing/*.h)
  add_library(casemoor_testing STATIC ${testing_sources} ${testing_headers})
  layer_include_root(testing_root ${casemoor_source_dir} testing testing upward ${casemoor_uses_upward})
  target_include_directories(casemoor_testing PRIVATE ${testing_root})
  target_link_libraries(casemoor_testing PUBLIC casemoor_database casemoor_spreadsheet casemoor_model PRIVATE ZLIB::ZLIB GTest::gtest)
  set(casemoor_testing_root ${testing_root} PARENT_SCOPE)
  set(casemoor_testing_headers ${testing_headers} PARENT_SCOPE)
endfunction()
