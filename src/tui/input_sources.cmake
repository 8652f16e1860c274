list(APPEND INKRA_TUI_SOURCES input_sequences.cpp input_decoder.cpp input_event_source.cpp)
