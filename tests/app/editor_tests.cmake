# The editor's keys, opening and saving posts, and publishing, against the loopback fake.
inkra_test(app_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/flow_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/post_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search_bar_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/publish_actions_test.cpp
  LINKS inkra_app inkra_fake_service)
