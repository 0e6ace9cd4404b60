# Writes ${CMAKE_BINARY_DIR}/layer-graph.txt, the input of bc-layercheck
# (tools/layercheck): the layers of BC_LAYERS with their folders, and every
# target defined in the source tree with its folder, its source files and its
# dependencies on our other targets. Included at the very end of the top-level
# CMakeLists.txt, when every directory has been processed.
#
# The file is plain text, one record a line, fields separated by tabs, paths
# relative to the source root, '#' starting a comment line:
#
#   format  1
#   layer   NAME  FOLDER...                 bottom layer first
#   target  NAME  TYPE  FOLDER              in the order the targets are defined
#   sources NAME  FILE...                   the target's files in the source tree
#   links   NAME  TARGET...                 LINK_LIBRARIES (PUBLIC and PRIVATE)
#   public  NAME  TARGET...                 INTERFACE_LINK_LIBRARIES (PUBLIC and INTERFACE)
#
# Every target line is followed by its sources, links and public lines (maybe
# with no items). Left out are imported targets, utility targets and INTERFACE
# libraries without include directories (bc_warnings only carries flags); an
# INTERFACE library with include directories is a header-only library and is
# kept. Dependencies name only targets that are in the file: system and
# third-party libraries are dropped, aliases are resolved, and
# $<LINK_ONLY:x>, which CMake puts into INTERFACE_LINK_LIBRARIES for a
# private dependency of a static library, does not count as public. Generated
# sources (in the build tree) and files outside the source tree are dropped.

function(_bc_graph_collect dir out)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _bc_graph_collect("${sub}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The target named by one entry of a link list, or "" when the entry is no
# dependency of ours. PUBLIC_ONLY drops $<LINK_ONLY:...>.
function(_bc_graph_link_target entry public_only known out)
  set(result "")
  set(item "${entry}")
  # target_link_libraries called from another directory wraps the entries in
  # ::@(directory-id) markers and suffixes.
  if(item MATCHES "^::@")
    set(item "")
  endif()
  string(REGEX REPLACE "::@\\(.*\\)$" "" item "${item}")
  while(item MATCHES "^\\$<")
    if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
      if(public_only)
        set(item "")
      else()
        set(item "${CMAKE_MATCH_1}")
      endif()
    elseif(item MATCHES "^\\$<(BUILD_INTERFACE|BUILD_LOCAL_INTERFACE|TARGET_NAME_IF_EXISTS|COMPILE_ONLY):(.+)>$")
      set(item "${CMAKE_MATCH_2}")
    elseif(item MATCHES "^\\$<\\$<[^<>]*>:(.+)>$")
      # A condition on the configuration, the platform or the like: the
      # dependency may be there, so it counts.
      set(item "${CMAKE_MATCH_1}")
    else()
      # $<INSTALL_INTERFACE:...> and anything we cannot read.
      set(item "")
    endif()
  endwhile()
  if(NOT item STREQUAL "" AND TARGET "${item}")
    get_target_property(aliased "${item}" ALIASED_TARGET)
    if(aliased)
      set(item "${aliased}")
    endif()
    if("${item}" IN_LIST known)
      set(result "${item}")
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(_bc_graph_links target property public_only known out)
  get_target_property(entries "${target}" ${property})
  set(result "")
  if(entries)
    foreach(entry IN LISTS entries)
      _bc_graph_link_target("${entry}" ${public_only} "${known}" dep)
      if(NOT dep STREQUAL "" AND NOT dep STREQUAL target)
        list(APPEND result "${dep}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES result)
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(_bc_graph_sources target out)
  get_target_property(dir "${target}" SOURCE_DIR)
  get_target_property(type "${target}" TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(entries "${target}" INTERFACE_SOURCES)
  else()
    get_target_property(entries "${target}" SOURCES)
  endif()
  set(result "")
  if(entries)
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^\\$<BUILD_INTERFACE:(.+)>$")
        set(entry "${CMAKE_MATCH_1}")
      endif()
      if(entry MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH entry BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE file)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${file}" NORMALIZE generated)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${file}" NORMALIZE ours)
      if(generated OR NOT ours OR NOT EXISTS "${file}")
        continue()
      endif()
      file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${file}")
      list(APPEND result "${relative}")
    endforeach()
    list(REMOVE_DUPLICATES result)
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(bc_write_layer_graph file)
  _bc_graph_collect("${CMAKE_SOURCE_DIR}" all)
  set(targets "")
  foreach(target IN LISTS all)
    get_target_property(imported "${target}" IMPORTED)
    get_target_property(type "${target}" TYPE)
    if(imported OR type STREQUAL "UTILITY" OR type STREQUAL "GLOBAL_TARGET" OR type STREQUAL "UNKNOWN_LIBRARY")
      continue()
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(includes "${target}" INTERFACE_INCLUDE_DIRECTORIES)
      if(NOT includes)
        continue()
      endif()
    endif()
    list(APPEND targets "${target}")
  endforeach()

  set(tab "\t")
  set(text "# The layers and targets of ${PROJECT_NAME}, written by cmake/LayerGraph.cmake; read by bc-layercheck.\n")
  string(APPEND text "format${tab}1\n")
  foreach(layer IN LISTS BC_LAYERS)
    set(line "layer${tab}${layer}")
    foreach(folder IN LISTS BC_LAYER_${layer})
      string(APPEND line "${tab}${folder}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(type "${target}" TYPE)
    get_target_property(dir "${target}" SOURCE_DIR)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${dir}")
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    _bc_graph_sources("${target}" sources)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links "")
    else()
      _bc_graph_links("${target}" LINK_LIBRARIES FALSE "${targets}" links)
    endif()
    _bc_graph_links("${target}" INTERFACE_LINK_LIBRARIES TRUE "${targets}" public)
    string(APPEND text "target${tab}${target}${tab}${type}${tab}${folder}\n")
    foreach(kind sources links public)
      set(line "${kind}${tab}${target}")
      foreach(item IN LISTS ${kind})
        string(APPEND line "${tab}${item}")
      endforeach()
      string(APPEND text "${line}\n")
    endforeach()
  endforeach()

  # Rewritten only when it changed, so its time stamp tells when it did.
  file(WRITE "${file}.new" "${text}")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
endfunction()

bc_write_layer_graph("${CMAKE_BINARY_DIR}/layer-graph.txt")
