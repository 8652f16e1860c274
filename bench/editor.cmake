inkra_bench(editor_bench
  SOURCES editor_bench.cpp
  LINKS inkra_app inkra_editor)
inkra_bench(editor_scale_bench
  SOURCES editor_scale_bench.cpp
  LINKS inkra_app inkra_editor)
inkra_bench(editor_memory_bench
  SOURCES editor_memory_bench.cpp
  LINKS inkra_app inkra_editor)
