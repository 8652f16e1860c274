# The Stats tab driven through the program's test build against the loopback fake.
inkra_test(e2e_stats_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stats_tab_test.cpp
  LINKS inkra_program_fixture)
