# Windows: a window program that still answers --help and --version in the console it was started
# from, on Windows' own clocks. Included by src/CMakeLists.txt.
list(APPEND PELLORIA_CORE_SOURCES
    platform/windows/DesktopWindow.cpp
    platform/windows/ParentConsole.cpp
    platform/windows/SwapControl.cpp
    platform/windows/WindowsTimeSource.cpp
)
set(PELLORIA_SYSTEM_LIBRARIES winmm)
