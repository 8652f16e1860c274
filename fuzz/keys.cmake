inkra_fuzzer(key_decoder_fuzzer
  SOURCES key_decoder_fuzzer.cpp
  LINKS inkra_tui
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/keys)
