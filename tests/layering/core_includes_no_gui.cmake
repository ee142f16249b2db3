# Fails when a core file (any file under SOURCE_DIR outside ui/ folders and app/) includes a GUI
# module of JUCE or anything under a ui/ folder. The compiler cannot catch this: JUCE's module
# folder is on every target's include path, so such an include compiles and only the link of a
# headless program (the command-line tool, the core tests) would fail, or worse, succeed.
#
#   cmake -DSOURCE_DIR=<folder> -P core_includes_no_gui.cmake

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(gui_modules juce_graphics juce_gui_basics juce_gui_extra juce_opengl juce_audio_utils JuceHeader)
list(JOIN gui_modules "|" gui_module_pattern)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offences)

foreach(file ${files})
    if(file MATCHES "(^|/)ui/" OR file MATCHES "^app/")
        continue()
    endif()

    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")

    foreach(line ${includes})
        if(line MATCHES "[<\"/](${gui_module_pattern})[/.]" OR line MATCHES "[<\"]([^\">]*/)?ui/")
            list(APPEND offences "${file}: ${line}")
        endif()
    endforeach()
endforeach()

if(offences)
    list(JOIN offences "\n  " listed)
    message(FATAL_ERROR "core files include GUI code:\n  ${listed}")
endif()

list(LENGTH files count)
message(STATUS "${count} files checked; no core file includes GUI code")
