# The drawing half of the toolkit: cells, styles, text, layout, widgets, the diffing terminal.
list(APPEND INKRA_TUI_SOURCES
  block.cpp
  buffer.cpp
  clear.cpp
  display_width.cpp
  layout.cpp
  line.cpp
  paragraph.cpp
  span.cpp
  terminal.cpp
  terminal_backend.cpp
  test_backend.cpp)
