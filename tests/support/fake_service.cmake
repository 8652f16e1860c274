# The loopback fake of the blogging service.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(NOT TARGET simdjson::simdjson)
  find_package(simdjson REQUIRED)
endif()
add_library(inkra_fake_service STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fake_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raw_capture.cpp)
target_include_directories(inkra_fake_service PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(inkra_fake_service
  PUBLIC inkra_api Threads::Threads
  PRIVATE PkgConfig::CPP_HTTPLIB simdjson::simdjson)
inkra_warnings(inkra_fake_service)
