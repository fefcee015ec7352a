# The warnings every build of the tree asks for, the fuzz builds included.
# CI builds turn them into errors (-DWARNINGS_AS_ERRORS=ON, as ./test.sh
# does), so a warning cannot slip in unseen behind a passing test run.
option(WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
add_compile_options(-Wall -Wextra)
if(WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
# GCC's maybe-uninitialized analysis misfires on the sanitizers' instrumented
# code (copying an empty std::optional<QString> inlined at -O1, say); the
# unsanitized builds keep the warning.
if(SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
