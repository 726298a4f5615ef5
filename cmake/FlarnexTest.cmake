# flarnex_test(NAME name LABEL label [OWN_X_DISPLAY] SOURCES ... [LIBS ...])
# One GoogleTest program; each of its tests becomes a CTest test carrying the label.
# OWN_X_DISPLAY (Windows build): the program runs under Wine on an Xvfb of its own, in a Wine prefix
# apart from the other tests' (its desktop process lives on that display and goes with it), one such
# program at a time.
include(GoogleTest)

# LeakSanitizer reports leaks of system libraries too; the ones named in the file are not ours.
set(FLARNEX_LSAN_OPTIONS "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

function(flarnex_test)
  cmake_parse_arguments(T "OWN_X_DISPLAY" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    # Under Wine every program start costs a good part of a second, so a program is one CTest
    # test that runs all its cases, and names only the failed ones (through the emulator, which
    # skips with 77 where Wine cannot start).
    if(T_OWN_X_DISPLAY)
      add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on_own_x_display.sh
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${T_NAME}> --gtest_brief=1)
      set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK own_x_display
        ENVIRONMENT "FLARNEX_BUILD_DIR=${CMAKE_BINARY_DIR};FLARNEX_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-own-display")
    else()
      add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} SKIP_RETURN_CODE 77 TIMEOUT 300)
    return()
  endif()
  # Parameterised cases are named by their own generator; a printed parameter would put its
  # bytes, pointers included, into the test's name.
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${FLARNEX_LSAN_OPTIONS}"
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60)
endfunction()

# Wine's sound through its ALSA driver only, never a sound server of the desktop the tests run on.
set(FLARNEX_WINE_ALSA_ONLY "WINEDLLOVERRIDES=winepulse.drv=d")

# flarnex_wine_sound_file(TEST [FILTER gtest-filter])
# Under Wine, the Windows test program TEST plays into a file of its own instead of a sound
# device (tests/support/alsa_sound_file.conf), which it finds through FLARNEX_SOUND_FILE. Tests
# that play take the session's sound lock, so they run one at a time.
function(flarnex_wine_sound_file test)
  cmake_parse_arguments(S "" "FILTER" "" ${ARGN})
  set(environment "ALSA_CONFIG_PATH=${PROJECT_SOURCE_DIR}/tests/support/alsa_sound_file.conf"
    "FLARNEX_SOUND_FILE=${CMAKE_CURRENT_BINARY_DIR}/${test}.raw" "${FLARNEX_WINE_ALSA_ONLY}")
  if(S_FILTER)
    list(APPEND environment "GTEST_FILTER=${S_FILTER}")
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
  set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK session_sound)
endfunction()

# flarnex_script_test(NAME name LABEL label COMMAND ...)
# A test that runs a script (the e2e tests drive the real program under Xvfb).
function(flarnex_script_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "COMMAND" ${ARGN})
  add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "FLARNEX_BUILD_DIR=${CMAKE_BINARY_DIR};FLARNEX_SOURCE_DIR=${CMAKE_SOURCE_DIR};${FLARNEX_LSAN_OPTIONS}")
endfunction()
