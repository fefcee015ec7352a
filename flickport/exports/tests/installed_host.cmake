# Installs the flickport component into a fresh prefix, builds the C host
# against it as a host's developer would (the flags pkg-config gives for
# flickport, nothing else) and runs it with its user folders in the same
# scratch folder.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DHOST_SOURCE=... -DC_COMPILER=...
#       -DPKG_CONFIG=... -DLIBDIR=lib -DINCLUDEDIR=include [-DSANITIZE=...] -P installed_host.cmake

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
    TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run_step("Installing the flickport component"
  ${CMAKE_COMMAND} --install ${BUILD_DIR} --component flickport --prefix ${prefix})
foreach(file ${LIBDIR}/libflickport.so ${LIBDIR}/libdownload.so ${LIBDIR}/pkgconfig/flickport.pc
    ${INCLUDEDIR}/flickport.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()

# A sanitized library loads only into a process with the sanitizer's runtime.
set(flags -std=c11 -Wall -Wextra -Wpedantic -Werror)
if(SANITIZE)
  list(APPEND flags -fsanitize=${SANITIZE})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
  ${PKG_CONFIG} --cflags --libs flickport RESULT_VARIABLE result OUTPUT_VARIABLE pc_flags ERROR_VARIABLE pc_flags)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not find the installed flickport.pc:\n${pc_flags}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run_step("Building the host" ${C_COMPILER} ${flags} ${HOST_SOURCE} ${pc_flags} -o ${WORK_DIR}/host)

run_step("Running the host"
  ${CMAKE_COMMAND} -E env --unset=FLICKPORT_REGISTRY_FILE --unset=FLICKPORT_CACHE_DIR
  LD_LIBRARY_PATH=${prefix}/${LIBDIR}
  HOME=${WORK_DIR}/home XDG_CONFIG_HOME=${WORK_DIR}/config XDG_CACHE_HOME=${WORK_DIR}/cache ${WORK_DIR}/host)
# The Internet settings the proxies publish went to the settings file under
# XDG_CONFIG_HOME, and nothing into the home folder.
if(NOT EXISTS ${WORK_DIR}/config/flickport/registry)
  message(FATAL_ERROR "the host's settings are not in XDG_CONFIG_HOME/flickport/registry")
endif()
if(EXISTS ${WORK_DIR}/home)
  message(FATAL_ERROR "the host wrote into its home folder")
endif()
