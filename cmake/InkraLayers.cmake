# The include graph the links promise: a file of one layer may include the headers of
# the layers its library links (a header only those it links PUBLIC), so the links, not
# the shared include root, decide what a layer may use.

# Marks `target` as compiling the files of `layer`: a folder of `src/`, or `main` for
# the files directly in `src/`.
function(inkra_layer_target target layer)
  set_property(TARGET ${target} PROPERTY INKRA_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY INKRA_LAYER_TARGETS ${target})
endfunction()

# Sets `out` to the layers of the first-party targets among `links`; a link that
# only reaches the linker ($<LINK_ONLY:...>) is left out when `public_only` is set.
function(_inkra_linked_layers out links public_only)
  set(layers)
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<LINK_ONLY:(.*)>$")
      if(public_only)
        continue()
      endif()
      set(link ${CMAKE_MATCH_1})
    endif()
    if(TARGET ${link})
      get_target_property(layer ${link} INKRA_LAYER)
      if(layer)
        list(APPEND layers ${layer})
      endif()
    endif()
  endforeach()
  set(${out} ${layers} PARENT_SCOPE)
endfunction()

# Writes what each layer links (lines "<layer> public <layer>" and "<layer> private
# <layer>") and, in a build with tests, registers the test that holds every include of
# `src/` to it.
function(inkra_include_check)
  get_property(targets GLOBAL PROPERTY INKRA_LAYER_TARGETS)
  set(lines)
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} INKRA_LAYER)
    list(APPEND lines "${layer} layer")
    get_target_property(all ${target} LINK_LIBRARIES)
    get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
    _inkra_linked_layers(all_layers "${all}" FALSE)
    _inkra_linked_layers(public_layers "${public}" TRUE)
    list(REMOVE_ITEM all_layers ${layer})
    foreach(used IN LISTS all_layers)
      if(used IN_LIST public_layers)
        list(APPEND lines "${layer} public ${used}")
      else()
        list(APPEND lines "${layer} private ${used}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES lines)
  list(JOIN lines "\n" text)
  set(links_file ${PROJECT_BINARY_DIR}/layer_links.txt)
  file(WRITE ${links_file} "${text}\n")
  if(NOT (INKRA_TESTS OR INKRA_FUZZ))
    return()
  endif()
  add_test(NAME include_graph
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_includes.sh
      ${PROJECT_SOURCE_DIR}/src ${links_file} ${PROJECT_SOURCE_DIR}/ARCHITECTURE.md)
endfunction()
