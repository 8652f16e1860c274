# Tests of the frame renderer, the shared drawing helpers, the sign-in screens, the main
# screen and the dialogs.
list(APPEND INKRA_UI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/screen_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/welcome_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_helpers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_ui_test.cpp)
list(APPEND INKRA_UI_TEST_LINKS inkra_buffer_assertions)
