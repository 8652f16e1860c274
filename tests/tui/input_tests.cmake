inkra_test(tui_input_tests
  SOURCES input_decoder_test.cpp input_event_source_test.cpp
  LINKS inkra_tui)
