# korr_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [TIMEOUT <s>])
#
# One GoogleTest program, run by CTest under Wine through the emulator of the
# toolchain file, in the build directory's own Wine prefix and X display.
# GUI programs (windows, screen capture, synthetic input) take the display
# lock, so no two of them share the screen and the mouse.
set(KORR_TESTENV_DIR ${CMAKE_BINARY_DIR}/testenv)

function(korr_add_test name)
    cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "KORR_TESTENV=${KORR_TESTENV_DIR};KORR_KEEP_ENV=1"
        TIMEOUT ${T_TIMEOUT}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    if(T_GUI)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
    endif()
endfunction()
