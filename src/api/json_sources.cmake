# The strict JSON reader, the service records' readers and the request-body writer.
list(APPEND INKRA_API_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/json_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rfc3339.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_readers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/body_readers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_writer.cpp)
