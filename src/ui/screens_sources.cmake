# The frame renderer, the shared drawing helpers, the sign-in screens, the main screen
# and the dialogs.
list(APPEND INKRA_UI_SOURCES
  card.cpp
  centered_message.cpp
  dialogs.cpp
  draw_ui.cpp
  footer.cpp
  header.cpp
  input_field.cpp
  key_hints.cpp
  login.cpp
  main_screen.cpp
  popup_rect.cpp
  post_list.cpp
  service_text.cpp
  tags_list.cpp
  text_line.cpp
  welcome.cpp)
list(APPEND INKRA_UI_LINKS inkra_state inkra_tui)
