# JUCE's module targets are INTERFACE libraries: every target that links them would compile JUCE
# again. Instead the modules are compiled exactly once, into two static libraries:
#   mapora_juce_headless  core, events, data structures, audio basics, audio devices, cryptography
#                         (SHA-256 of downloaded firmware images)
#   mapora_juce_gui       graphics and GUI basics, on top of the headless one
# The program's libraries, the app, the command-line tool, tests and benchmarks link these.

set(MAPORA_JUCE_DEFINITIONS
    JUCE_MODAL_LOOPS_PERMITTED=1   # the waits run the message loop (runDispatchLoopUntil)
    JUCE_USE_CURL=1                # without curl the Linux client speaks only http://
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

function(mapora_reexport_juce_usage target)
    target_include_directories(${target} SYSTEM INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()

add_library(mapora_juce_headless STATIC)
target_link_libraries(mapora_juce_headless
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_cryptography
    PUBLIC
        mapora_config_flags)   # JUCE's recommended flags (cmake/BuildSpeed.cmake)
target_compile_definitions(mapora_juce_headless PUBLIC ${MAPORA_JUCE_DEFINITIONS})
mapora_reexport_juce_usage(mapora_juce_headless)
set_target_properties(mapora_juce_headless PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Only the two GUI module units are compiled here; the modules they build on come from the
# headless library above, so nothing is compiled twice.
set(gui_module_sources)
foreach(module juce_graphics juce_gui_basics)
    get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
    list(APPEND gui_module_sources ${module_sources})
endforeach()

add_library(mapora_juce_gui STATIC ${gui_module_sources})
target_link_libraries(mapora_juce_gui PUBLIC mapora_juce_headless)
target_compile_definitions(mapora_juce_gui PUBLIC
    JUCE_MODULE_AVAILABLE_juce_graphics=1
    JUCE_MODULE_AVAILABLE_juce_gui_basics=1)
set_target_properties(mapora_juce_gui PROPERTIES POSITION_INDEPENDENT_CODE ON)

# JUCE's own code is compiled with -O1 even in a Debug build: unoptimised, its drawing and its
# message loop cost most of the time the GUI tests and the real-app tests take, and nobody steps
# through JUCE. The program's own code stays at -O0. The source property comes after the target's
# flags on the command line, so it wins over the -O0 of a Debug build.
option(MAPORA_OPTIMIZE_JUCE "Compile JUCE's modules with -O1 in a Debug build" ON)
if(MAPORA_OPTIMIZE_JUCE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
    set(juce_module_sources ${gui_module_sources})
    foreach(module juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices juce_cryptography)
        get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
        list(APPEND juce_module_sources ${module_sources})
    endforeach()
    set_property(SOURCE ${juce_module_sources} APPEND PROPERTY COMPILE_OPTIONS $<$<CONFIG:Debug>:-O1>)
endif()

# Debian's JUCE has its bundled zlib, libpng and libjpeg removed: the system's libraries stand in.
# On Linux JUCE finds them (and curl, and freetype) through pkg-config; the Windows build links
# static ones built for MinGW (scripts/build-windows.sh).
if(WIN32)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(mapora_juce_headless PUBLIC ZLIB::ZLIB)
    # The GUI modules' own Windows library, which their module targets would have brought.
    target_link_libraries(mapora_juce_gui PUBLIC PNG::PNG JPEG::JPEG dxgi)
else()
    target_link_libraries(mapora_juce_headless PUBLIC juce::pkgconfig_JUCE_CURL_LINUX_DEPS)
    target_link_libraries(mapora_juce_gui PUBLIC
        juce::pkgconfig_juce_graphics_LINUX_DEPS
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
