# Fails when a source includes a path with "..": a quoted include is looked
# up in the including file's own folder first, and a climb from there (or
# through a layer's link) reaches headers the layer tables keep out of sight.
# Run as: cmake -DROOTS="dir;dir" -P no_parent_includes.cmake
set(offenders "")
foreach(root IN LISTS ROOTS)
  file(GLOB_RECURSE files ${root}/*.h ${root}/*.cpp ${root}/*.c)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*\\.\\.")
    foreach(l IN LISTS lines)
      string(STRIP "${l}" l)
      list(APPEND offenders "${f}: ${l}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "includes that climb out of their folder:\n${text}")
endif()
