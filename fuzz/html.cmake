inkra_fuzzer(html_to_markdown_fuzzer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/html_to_markdown_fuzzer.cpp
    ${PROJECT_SOURCE_DIR}/tests/markup/html_tree.cpp
  LINKS inkra_markup PkgConfig::GUMBO
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/html)
target_include_directories(html_to_markdown_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/tests)
