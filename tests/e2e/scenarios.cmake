# Scenarios that run the program's test build (`inkra_e2e`) against the loopback fakes.
add_library(inkra_program_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/program_fixture.cpp)
target_link_libraries(inkra_program_fixture PUBLIC inkra_e2e_harness inkra_fake_service
  GTest::gtest)
target_compile_definitions(inkra_program_fixture PUBLIC
  INKRA_E2E_PROGRAM="$<TARGET_FILE:inkra_e2e>")
add_dependencies(inkra_program_fixture inkra_e2e)
inkra_warnings(inkra_program_fixture)

inkra_test(e2e_program_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sign_in_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_screen_test.cpp
  LINKS inkra_program_fixture)

include(${CMAKE_CURRENT_LIST_DIR}/editor_scenarios.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/stats_scenarios.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/update_scenarios.cmake OPTIONAL)

# The console given back whichever way the program ends or stops.
inkra_test(e2e_console_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_restore_test.cpp
  LINKS inkra_program_fixture)
