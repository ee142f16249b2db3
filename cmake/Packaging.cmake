# Installing and packaging.
#
# `cmake --install` installs the editor and `mapora` in bin/ and, on Linux, what a desktop needs
# to offer the editor in its menu and to open mapping files in it (a desktop entry, the icon and
# the mapping files' MIME type) and the package's copyright notice; nothing else: the
# simulated-device editor, the tests and the benchmarks are never installed. CPack packs exactly
# that. The settings every package shares come first; each generator then has a section of its
# own, chosen by the platform being built for.

set(MAPORA_DISPLAY_NAME "Zelvix Mapora")
set(MAPORA_PACKAGE_NAME "zelvix-mapora")   # also the installed editor's name on Linux and its icon's
set(MAPORA_PACKAGE_MAINTAINER "Tarvik <support@example.com>" CACHE STRING
    "Who answers for the packages: name and e-mail address")

# ---- What is installed -------------------------------------------------------------------------

if(MAPORA_SIMULATED_DEVICE)
    # This build's editor plays against a simulated Zelvix: a test build, never installed.
    message(STATUS "MAPORA_SIMULATED_DEVICE: cmake --install leaves the editor out")
elseif(WIN32)
    install(TARGETS ZelvixMapora RUNTIME DESTINATION bin)
else()
    # A program name with a blank in it is awkward in a shell and in a desktop entry's Exec line;
    # on Linux the editor is installed under the package's name, as Debian users expect. The
    # build folder keeps "Zelvix Mapora", and so does the Windows program.
    install(PROGRAMS "$<TARGET_FILE:ZelvixMapora>" DESTINATION bin RENAME ${MAPORA_PACKAGE_NAME})
    # Only install(TARGETS) honours --strip (and CPACK_STRIP_FILES); a renamed copy is stripped here.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${MAPORA_PACKAGE_NAME}\"
                            RESULT_VARIABLE strip_status)
            if(NOT strip_status EQUAL 0)
                message(FATAL_ERROR \"Could not strip ${MAPORA_PACKAGE_NAME}\")
            endif()
        endif()")
endif()

install(TARGETS mapora RUNTIME DESTINATION bin)

if(NOT WIN32)
    set(icon_folder "${PROJECT_SOURCE_DIR}/resources/icon")
    install(FILES "${PROJECT_SOURCE_DIR}/resources/package/${MAPORA_PACKAGE_NAME}.desktop"
            DESTINATION share/applications)
    # The mapping files' type, which the desktop entry names: Debian's shared-mime-info and
    # desktop-file-utils update their databases from triggers on these folders, so the package
    # needs no scripts of its own.
    install(FILES "${PROJECT_SOURCE_DIR}/resources/package/${MAPORA_PACKAGE_NAME}.xml"
            DESTINATION share/mime/packages)
    install(FILES "${icon_folder}/${MAPORA_PACKAGE_NAME}.svg" DESTINATION share/icons/hicolor/scalable/apps)
    foreach(size 16 32 48 64 128 256)
        install(FILES "${icon_folder}/${MAPORA_PACKAGE_NAME}-${size}.png"
                DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${MAPORA_PACKAGE_NAME}.png)
    endforeach()
    # Debian wants every package to carry its copyright notice and its changelog, compressed as
    # gzip -9n makes it (no name or time stamp inside), in its documentation folder. The newest
    # entry's version is the project's.
    set(changelog "${PROJECT_BINARY_DIR}/package/changelog")
    configure_file("${PROJECT_SOURCE_DIR}/resources/package/changelog.in" "${changelog}" @ONLY)
    execute_process(COMMAND gzip -9n -c "${changelog}" OUTPUT_FILE "${PROJECT_BINARY_DIR}/package/changelog.gz"
                    RESULT_VARIABLE gzip_status)
    if(NOT gzip_status EQUAL 0)
        message(FATAL_ERROR "Could not compress ${changelog} with gzip")
    endif()
    install(FILES "${PROJECT_SOURCE_DIR}/resources/package/copyright" "${PROJECT_BINARY_DIR}/package/changelog.gz"
            DESTINATION share/doc/${MAPORA_PACKAGE_NAME})
endif()

# ---- Shared by every package ---------------------------------------------------------------------

set(CPACK_PACKAGE_NAME "ZelvixMapora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_CONTACT "${MAPORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MAPORA_MAKER_WEB_ADDRESS}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${MAPORA_DISPLAY_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mapping editor and firmware upgrader for the Zelvix control surface")
# Lines of at most 80 characters: Debian shows the description as it is written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zelvix Mapora edits what each of the 87 controls of the Zelvix, a USB MIDI"
    "control surface, sends under the Mackie, Logic Pro, Pro Tools and user-defined"
    "protocols, keeps the maps in files and programs the device with them. It also"
    "upgrades the device's firmware from a file or from the maker's server."
    "The command-line tool mapora does the same from scripts, and compares maps.")
set(CPACK_STRIP_FILES TRUE)
# One package holding everything installed (no components).
set(CPACK_MONOLITHIC_INSTALL TRUE)

# ---- The Debian package --------------------------------------------------------------------------

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR "DEB")
    set(CPACK_DEBIAN_PACKAGE_NAME "${MAPORA_PACKAGE_NAME}")
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # zelvix-mapora_<version>_amd64.deb
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MAPORA_PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
    set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MAPORA_MAKER_WEB_ADDRESS}")
    # The description: CPACK_PACKAGE_DESCRIPTION_SUMMARY, then CPACK_PACKAGE_DESCRIPTION.
    # The libraries the binaries link are found by dpkg-shlibdeps. JUCE opens the X11 libraries
    # at run time instead, which no tool can see, and draws no text at all without a font.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libx11-6, libxext6, libxcursor1, libxinerama1, libxrender1, libxrandr2, fontconfig-config, fonts-dejavu-core")
endif()

# ---- The Windows installer -----------------------------------------------------------------------

if(WIN32)
    # NSIS (Debian's makensis runs the cross build's CPack): ZelvixMapora-<version>-setup.exe installs
    # both programs under Program Files with a Start-menu entry for the editor and an uninstaller;
    # /S installs and uninstalls without asking.
    set(CPACK_GENERATOR "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "ZelvixMapora-${PROJECT_VERSION}-setup")
    set(CPACK_NSIS_PACKAGE_NAME "${MAPORA_DISPLAY_NAME}")
    set(CPACK_NSIS_DISPLAY_NAME "${MAPORA_DISPLAY_NAME}")
    # A 64-bit installer for a 64-bit program: it runs where the programs run (a 64-bit Wine
    # without its 32-bit half included), and writes to the system's own registry view.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_PACKAGE_EXECUTABLES "Zelvix Mapora" "${MAPORA_DISPLAY_NAME}")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\Zelvix Mapora.exe")
    set(CPACK_NSIS_URL_INFO_ABOUT "${MAPORA_MAKER_WEB_ADDRESS}")
    set(CPACK_NSIS_CONTACT "${MAPORA_PACKAGE_MAINTAINER}")
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    # The licence page shows the program's own notice (CPack would show CMake's otherwise).
    set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/resources/package/copyright")

    # Mapping files open in the editor from Explorer: .mapora names a ProgID of ours, registered
    # for the whole machine as the program is installed for it. The uninstaller takes the ProgID
    # away, and .mapora only while it still names ours (another program may have claimed it since).
    # SHChangeNotify makes Explorer read the association again without a new logon.
    set(mapora_classes "Software\\Classes")
    set(mapora_prog_id "ZelvixMapora.Map")
    set(mapora_editor "$INSTDIR\\bin\\Zelvix Mapora.exe")
    set(mapora_notify_association "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'")
    string(JOIN "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
        "WriteRegStr HKLM '${mapora_classes}\\${mapora_prog_id}' '' '${MAPORA_DISPLAY_NAME} map'"
        "WriteRegStr HKLM '${mapora_classes}\\${mapora_prog_id}\\DefaultIcon' '' '\"${mapora_editor}\",0'"
        "WriteRegStr HKLM '${mapora_classes}\\${mapora_prog_id}\\shell\\open\\command' '' '\"${mapora_editor}\" \"%1\"'"
        "WriteRegStr HKLM '${mapora_classes}\\.mapora' '' '${mapora_prog_id}'"
        "${mapora_notify_association}")
    string(JOIN "\n" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
        "DeleteRegKey HKLM '${mapora_classes}\\${mapora_prog_id}'"
        "ReadRegStr $0 HKLM '${mapora_classes}\\.mapora' ''"
        "StrCmp $0 '${mapora_prog_id}' 0 mapora_extension_kept"
        "  DeleteRegValue HKLM '${mapora_classes}\\.mapora' ''"
        "  DeleteRegKey /ifempty HKLM '${mapora_classes}\\.mapora'"
        "mapora_extension_kept:"
        "${mapora_notify_association}")
    # The commands above hold quotes and backslashes: CPack is to pass every value on as it is.
    set(CPACK_VERBATIM_VARIABLES TRUE)
endif()

include(CPack)
