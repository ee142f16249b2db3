# How fast the program builds: each setting here was measured on a 2-core machine and kept only
# where it paid (the figures are in the README's section on building by hand).
#
#   MAPORA_UNITY_BUILD   the program's own libraries, the tool and the test programs are compiled
#                        in batches, one unit per batch: JUCE's headers, most of a unit's time,
#                        are then read once per batch instead of once per file. JUCE's own units
#                        are never batched (its modules are one unit each already).
#   MAPORA_DEBUG_INFO    the debug information of a Debug build: "full" (-g, for a debugger) or
#                        "lines" (-g1: functions, files and lines, all a sanitizer report or a
#                        backtrace names, for a fraction of the compile and link time).
#   a faster linker      lld where the compiler can use it (not for the Windows cross-build).

option(MAPORA_UNITY_BUILD "Compile the program's own sources in batches (unity build)" ON)
set(MAPORA_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per batch of a unity build")

set(MAPORA_DEBUG_INFO "full" CACHE STRING "Debug information of a Debug build: full or lines")
set_property(CACHE MAPORA_DEBUG_INFO PROPERTY STRINGS full lines)

# mapora_batch_sources(TARGET...): the target's sources compiled in batches when unity builds are on.
function(mapora_batch_sources)
    if(MAPORA_UNITY_BUILD)
        set_target_properties(${ARGN} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${MAPORA_UNITY_BATCH_SIZE})
    endif()
endfunction()

# JUCE's recommended flags, with the debug information chosen above: JUCE's own target would add
# a plain -g after anything set here.
add_library(mapora_config_flags INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
    if(MAPORA_DEBUG_INFO STREQUAL "lines")
        set(mapora_debug_flag -g1)
    else()
        set(mapora_debug_flag -g)
    endif()
    target_compile_options(mapora_config_flags INTERFACE
        $<$<CONFIG:Debug>:${mapora_debug_flag} -O0>
        $<$<CONFIG:Release>:-O3>)
else()
    target_link_libraries(mapora_config_flags INTERFACE juce::juce_recommended_config_flags)
endif()

# lld links the Debug programs several times faster than the default linker; the cross-build
# keeps MinGW's own.
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
    find_program(MAPORA_LLD ld.lld)
    if(MAPORA_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
