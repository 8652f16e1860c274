# Tests of the drawing half of the toolkit.
inkra_test(tui_draw_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/rect_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/style_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/buffer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paragraph_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_backend_test.cpp
  LINKS inkra_tui inkra_buffer_assertions)
