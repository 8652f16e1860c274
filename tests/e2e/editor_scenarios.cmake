# The editor driven through the program's test build against the loopback fake.
inkra_test(e2e_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_session_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/markup/html_tree.cpp
  LINKS inkra_program_fixture PkgConfig::GUMBO)

# Posts whose size or shape stresses the editor, driven through the same build.
inkra_test(e2e_large_post_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/large_post_test.cpp
  LINKS inkra_program_fixture)
