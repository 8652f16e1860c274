list(APPEND INKRA_PLATFORM_SOURCES console.cpp console_guard.cpp console_signals.cpp
  console_steps.cpp)
