inkra_fuzzer(json_readers_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/json_readers_fuzzer.cpp
  LINKS inkra_api
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/json)
