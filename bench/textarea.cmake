inkra_bench(textarea_bench
  SOURCES textarea_bench.cpp
  LINKS inkra_textarea)
