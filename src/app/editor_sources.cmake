# The editor's keys, opening and saving posts, and its publishing actions.
list(APPEND INKRA_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/post_editing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_bar_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/publish_actions.cpp)
list(APPEND INKRA_APP_LINKS inkra_markup inkra_editor)
