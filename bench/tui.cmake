# The diffing terminal: bytes and time of full, unchanged and one-row frames.
inkra_bench(tui_diff_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tui_diff_bench.cpp
  LINKS inkra_tui)
