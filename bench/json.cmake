inkra_bench(json_read_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/json_read_bench.cpp
  LINKS inkra_api simdjson::simdjson)
