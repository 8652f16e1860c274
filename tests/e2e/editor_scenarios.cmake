# The editor driven through the program's test build against the loopback fake.
inkra_test(e2e_editor_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_session_test.cpp
  LINKS inkra_program_fixture)
