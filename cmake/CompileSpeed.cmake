# What makes a build compile less, shared by the project and the fuzz builds.

# Sources compile sixteen to a unit, so that Qt's and GoogleTest's headers are
# parsed once per unit rather than once per file. The header checks stay one
# header to a unit (cmake/Helpers.cmake). -DCMAKE_UNITY_BUILD=OFF compiles
# every source alone, which also shows a source that leans on an include of
# a neighbour in its unit. -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 compiles each
# folder (each target) as one unit, as the sanitizer builds do: a name
# private to a source must then be unique in its folder, so that no split of
# the folder into units can make two of them meet.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# ccache, where installed, compiles each source once for every build folder
# and run that asks for it with the same flags. Depend mode takes the headers
# from the compiler's own dependency file, so a miss costs no extra
# preprocessor run. A launcher of another kind given on the command line is
# left alone.
find_program(CCACHE_PROGRAM ccache)
foreach(lang C CXX)
  set(launcher ${CMAKE_${lang}_COMPILER_LAUNCHER})
  if(NOT launcher AND CCACHE_PROGRAM)
    set(launcher ${CCACHE_PROGRAM})
  endif()
  if(launcher MATCHES "(^|/)ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_DEPEND=1 ${launcher})
  endif()
endforeach()
