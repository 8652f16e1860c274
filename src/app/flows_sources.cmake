# Key dispatch and the flows over the application record.
list(APPEND INKRA_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/make_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/welcome_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blog_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/confirm_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slugify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blog_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_flow.cpp)
list(APPEND INKRA_APP_LINKS inkra_api inkra_config inkra_textarea inkra_ui)
