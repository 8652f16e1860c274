# The HTTP layer, the service client, sign-in and registration.
list(APPEND INKRA_API_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/url_encoding.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/redirect_policy.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/http.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/service_request.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/response_readers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/api_client.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/auth.cpp)
list(APPEND INKRA_API_PRIVATE_LINKS PkgConfig::CURL)
