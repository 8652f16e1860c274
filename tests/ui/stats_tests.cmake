# Tests of the Stats tab's body: layout and cards, views chart, list panels.
list(APPEND INKRA_UI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stats_chart_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stats_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stats_panels_test.cpp)
list(APPEND INKRA_UI_TEST_LINKS inkra_buffer_assertions)
