# One frame of the main screen: drawing plus the terminal's difference.
inkra_bench(main_screen_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_screen_bench.cpp
  LINKS inkra_ui)
