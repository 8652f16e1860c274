# The loopback fake of the release source and the archive builder of the update tests.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
add_library(inkra_release_fake STATIC ${CMAKE_CURRENT_LIST_DIR}/release_fake.cpp)
target_include_directories(inkra_release_fake PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(inkra_release_fake
  PUBLIC Threads::Threads
  PRIVATE PkgConfig::CPP_HTTPLIB PkgConfig::LIBARCHIVE)
inkra_warnings(inkra_release_fake)
