inkra_fuzzer(html_to_markdown_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/html_to_markdown_fuzzer.cpp
  LINKS inkra_markup
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/html)
