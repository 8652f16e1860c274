inkra_test(api_client_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/client_api_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/client_auth_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/client_http_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/client_redirect_policy_test.cpp
  LINKS inkra_api inkra_fake_service)
