# `inkra update` and the background check of the program's test build against the loopback
# fake of the release source.
inkra_test(e2e_update_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/update_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update_notice_test.cpp
  LINKS inkra_program_fixture inkra_release_fake inkra_update_testing)
