list(APPEND INKRA_PLATFORM_SOURCES console.cpp console_signals.cpp)
