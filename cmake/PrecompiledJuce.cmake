# Every file of the program includes one or more of JUCE's module headers, which are large: each of
# the program's own targets parses them once, as a precompiled header, instead of once per file.
# The core's targets get the modules below the GUI only, so that the header can never hand a core
# file a GUI class (tests/layering checks the includes themselves).
option(MAPORA_PRECOMPILED_HEADERS "Precompile JUCE's headers (and the test framework's) for the program's targets" ON)

set(MAPORA_PCH_HEADLESS
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_devices/juce_audio_devices.h>)

# mapora_precompile_juce(TARGET [GUI] [TESTS] [REUSE_FROM OTHER]): GUI adds GUI basics, TESTS the
# test framework. A precompiled header of a Debug build is some 300 MB: targets compiled alike
# (the test programs of one kind) share one, REUSE_FROM the target that makes it.
function(mapora_precompile_juce target)
    if(NOT MAPORA_PRECOMPILED_HEADERS)
        return()
    endif()

    cmake_parse_arguments(PCH "GUI;TESTS" "REUSE_FROM" "" ${ARGN})

    if(PCH_REUSE_FROM)
        target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE_FROM})
        return()
    endif()

    set(headers ${MAPORA_PCH_HEADLESS})

    if(PCH_GUI)
        list(APPEND headers <juce_gui_basics/juce_gui_basics.h>)
    endif()

    if(PCH_TESTS)
        list(APPEND headers <gtest/gtest.h>)
    endif()

    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
