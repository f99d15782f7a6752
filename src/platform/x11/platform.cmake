# X11: the window tells the desktop who it is, with the icon built in from the committed PNGs, and
# ends the game with it; the clock is the C++ library's. Included by src/CMakeLists.txt.

# The PNGs are read at build time, by a tool on libpng: the game itself links no PNG library.
find_package(PNG REQUIRED)
add_executable(window_icon_source tools/WindowIconSource.cpp)
target_compile_features(window_icon_source PRIVATE cxx_std_20)
target_compile_options(window_icon_source PRIVATE ${PELLORIA_WARNINGS})
target_link_libraries(window_icon_source PRIVATE PNG::PNG)

# The sizes a window manager shows: title bars, task switchers and docks.
set(PELLORIA_WINDOW_ICONS "")
foreach(size 16 32 48 64)
    list(APPEND PELLORIA_WINDOW_ICONS ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/pelloria.png)
endforeach()
add_custom_command(OUTPUT platform/x11/WindowIcon.cpp
    COMMAND window_icon_source ${CMAKE_CURRENT_BINARY_DIR}/platform/x11/WindowIcon.cpp ${PELLORIA_WINDOW_ICONS}
    DEPENDS window_icon_source ${PELLORIA_WINDOW_ICONS}
    COMMENT "Building the window's icon in from the icon PNGs")

find_package(X11 REQUIRED)
list(APPEND PELLORIA_CORE_SOURCES
    platform/x11/DesktopWindow.cpp
    platform/x11/ParentConsole.cpp
    platform/x11/PingAnswer.cpp
    platform/x11/SwapControl.cpp
    platform/x11/WindowIdentity.cpp
    platform/x11/WindowLifetime.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/platform/x11/WindowIcon.cpp
    platform/x11/SystemTimeSource.cpp
)
# The dynamic linker's dlsym finds Xlib's XMapWindow behind the game's own (DesktopWindow.cpp).
set(PELLORIA_SYSTEM_LIBRARIES X11::X11 ${CMAKE_DL_LIBS})
