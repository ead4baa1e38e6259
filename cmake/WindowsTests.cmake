# Tests of the Windows build: GoogleTest built from Debian's sources, and
# every test program run under Wine through cmake/wine-emulator.sh in the
# build folder's prefix (wine-prefix/, made on first use).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(ORV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
add_subdirectory(${ORV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(ORV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${PROJECT_SOURCE_DIR}/cmake/wine-emulator.sh ${ORV_WINE_PREFIX})

# orv_add_wine_test(<name> <target>): the whole test program as one test,
# so each program costs one Wine start. (gtest_discover_tests would start
# Wine once per case and reads Wine's CR LF listing badly.)
function(orv_add_wine_test name target)
  add_test(NAME ${name} COMMAND ${target} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
