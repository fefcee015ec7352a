# Installs the flickport component into a fresh prefix, builds the C host
# against it as a host's developer would (the installed header alone,
# -lflickport) and runs it with its user folders in the same scratch folder.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DHOST_SOURCE=... -DC_COMPILER=...
#       [-DSANITIZE=...] -P installed_host.cmake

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
foreach(file lib/libflickport.so lib/libdownload.so include/flickport.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()

# A sanitized library loads only into a process with the sanitizer's runtime.
set(flags -std=c11 -Wall -Wextra -Wpedantic -Werror)
if(SANITIZE)
  list(APPEND flags -fsanitize=${SANITIZE})
endif()
run_step("Building the host" ${C_COMPILER} ${flags} -I${prefix}/include ${HOST_SOURCE} -o ${WORK_DIR}/host
  -L${prefix}/lib -lflickport -Wl,-rpath,${prefix}/lib)

run_step("Running the host"
  ${CMAKE_COMMAND} -E env --unset=FLICKPORT_REGISTRY_FILE --unset=FLICKPORT_CACHE_DIR
  HOME=${WORK_DIR}/home XDG_CONFIG_HOME=${WORK_DIR}/config XDG_CACHE_HOME=${WORK_DIR}/cache ${WORK_DIR}/host)
# The Internet settings the proxies publish went to the settings file under
# XDG_CONFIG_HOME, and nothing into the home folder.
if(NOT EXISTS ${WORK_DIR}/config/flickport/registry)
  message(FATAL_ERROR "the host's settings are not in XDG_CONFIG_HOME/flickport/registry")
endif()
if(EXISTS ${WORK_DIR}/home)
  message(FATAL_ERROR "the host wrote into its home folder")
endif()
