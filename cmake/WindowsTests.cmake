# Tests of the Windows build: GoogleTest built from Debian's sources, and
# every test program run under Wine through cmake/wine-emulator.sh in the
# build folder's prefix (wine-prefix/, made on first use).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(ORV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
add_subdirectory(${ORV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(ORV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# Programs that need a screen have a prefix of their own: a prefix's
# desktop is made on the screen of its first program, and one without a
# screen would leave the others none.
set(ORV_WINE_SCREEN_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix-screen)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${PROJECT_SOURCE_DIR}/cmake/wine-emulator.sh ${ORV_WINE_PREFIX})

# orv_add_wine_test(<name> <target> [PREFIX <folder>] [<arg>...]): the
# whole test program as one test, so each program costs one Wine start
# (gtest_discover_tests would start Wine once per case and reads Wine's
# CR LF listing badly). PREFIX: a prefix of its own under the build folder
# instead of the shared one, so that its wineserver is not shared with a
# program that keeps the shared one busy.
function(orv_add_wine_test name target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX" "")
  if(arg_PREFIX)
    set(prefix ${CMAKE_BINARY_DIR}/${arg_PREFIX})
  else()
    set(prefix ${ORV_WINE_PREFIX})
  endif()
  add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/wine-emulator.sh ${prefix}
                                $<TARGET_FILE:${target}> --gtest_color=no ${arg_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# orv_add_wine_screen_test(<name> <target> [<arg>...]): the same on a
# virtual screen (xvfb-run), in the screen prefix, one at a time.
function(orv_add_wine_screen_test name target)
  add_test(NAME ${name}
           COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/wine-emulator.sh ${ORV_WINE_SCREEN_PREFIX}
                   $<TARGET_FILE:${target}> --gtest_color=no ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 RESOURCE_LOCK wine-screen ENVIRONMENT ORV_WINE_SCREEN=1)
endfunction()
