inkra_bench(editor_bench
  SOURCES editor_bench.cpp
  LINKS inkra_app inkra_editor)
