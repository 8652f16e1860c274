# The Stats tab's body: period line, number cards, views chart and list panels.
list(APPEND INKRA_UI_SOURCES
  stats.cpp
  stats_card.cpp
  stats_chart.cpp
  stats_panels.cpp)
list(APPEND INKRA_UI_LINKS inkra_state inkra_tui)
