# The run loop and the runtime the program's entry builds.
list(APPEND INKRA_APP_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/runtime.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run_app.cpp)
list(APPEND INKRA_APP_LINKS inkra_ui inkra_tui inkra_platform Threads::Threads)
