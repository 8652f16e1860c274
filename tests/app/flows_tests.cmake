# Key dispatch and the flows, against the loopback fake service.
inkra_test(app_flows_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/flow_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_app_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/slugify_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/welcome_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/login_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loaders_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/login_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/register_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/confirm_dialog_test.cpp
  LINKS inkra_app inkra_fake_service)
