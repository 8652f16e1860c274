inkra_bench(markup_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/markup_bench.cpp
  LINKS inkra_markup)
