inkra_test(api_json_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/json_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_string_decoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_records_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_body_readers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_rfc3339_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_writer_test.cpp
  LINKS inkra_api)
