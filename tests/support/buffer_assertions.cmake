# Cell-grid checks shared by every widget and screen test.
inkra_library(inkra_buffer_assertions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/buffer_assertions.cpp
  PUBLIC_LINKS inkra_tui GTest::gtest)
target_include_directories(inkra_buffer_assertions PUBLIC ${PROJECT_SOURCE_DIR}/tests)
