# Fails when an include runs between two rooms of the source tree in a direction the table below
# does not allow. A room is a folder under SOURCE_DIR; the firmware's three folders are rooms of
# their own. A room's ui/ folders belong to it (that GUI code stays in ui/ folders is the rule of
# core_includes_no_gui.cmake). Nothing but the includes is read, so a room that needs something
# of a higher one declares an interface the higher room implements, rather than include it.
#
#   cmake -DSOURCE_DIR=<folder> -P rooms_one_direction.cmake

cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Each room and the rooms it may include, from the ground up. The shell includes no room; the
# network room only the shell, so that firmware and the library share it without sharing each
# other; the library never the editor, which opens the library's window.
set(rooms shell net model link surface firmware/device firmware/catalogue firmware/wizard library
          simulator editor app)
set(may_include_shell)
set(may_include_net shell)
set(may_include_model shell)
set(may_include_link model shell)
set(may_include_surface link model shell)
set(may_include_firmware/device link model shell)
set(may_include_firmware/catalogue firmware/device net link model shell)
set(may_include_firmware/wizard firmware/catalogue firmware/device net link model shell)
set(may_include_library surface net link model shell)
set(may_include_simulator firmware/device link model shell)
set(may_include_editor library firmware/wizard firmware/catalogue firmware/device surface net link
                       model shell)
set(may_include_app editor simulator library firmware/wizard firmware/catalogue firmware/device
                    surface net link model shell)

function(room_of path out)
    if(path MATCHES "^firmware/([^/]+)/")
        set(${out} "firmware/${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(path MATCHES "^([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offences)
set(unplaced)
set(crossings 0)

foreach(file ${files})
    room_of("${file}" from)

    if(from STREQUAL "")
        continue()
    endif()

    if(NOT from IN_LIST rooms)
        list(APPEND unplaced "${file}: ${from}/ is not a room of the table")
        continue()
    endif()

    get_filename_component(folder "${file}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")

    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" named "${line}")

        # Quoted includes name a file beside the includer or under the source folder; one that
        # is neither (a header the build generates) belongs to no room.
        if(EXISTS "${SOURCE_DIR}/${folder}/${named}")
            get_filename_component(target "${SOURCE_DIR}/${folder}/${named}" ABSOLUTE)
        elseif(EXISTS "${SOURCE_DIR}/${named}")
            get_filename_component(target "${SOURCE_DIR}/${named}" ABSOLUTE)
        else()
            continue()
        endif()

        file(RELATIVE_PATH target "${SOURCE_DIR}" "${target}")
        room_of("${target}" to)

        if(to STREQUAL "" OR to STREQUAL from)
            continue()
        endif()

        math(EXPR crossings "${crossings} + 1")

        if(to IN_LIST may_include_${from})
            continue()
        endif()

        string(REPLACE ";" " " allowed "${may_include_${from}}")
        if(allowed STREQUAL "")
            set(allowed "no room")
        endif()
        list(APPEND offences "${file} -> ${target} (${from} may include: ${allowed})")
    endforeach()
endforeach()

if(offences OR unplaced)
    list(APPEND unplaced ${offences})
    list(JOIN unplaced "\n  " listed)
    message(FATAL_ERROR "includes run against the rooms' directions:\n  ${listed}")
endif()

list(LENGTH files count)
message(STATUS "${count} files checked; ${crossings} includes between rooms, each in an allowed direction")
