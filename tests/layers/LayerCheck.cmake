# Checks the include graph of the game's sources against the layers.
# Usage: cmake -DSOURCE_ROOT=<src folder> -P LayerCheck.cmake
# Every #include "..." of every file under SOURCE_ROOT is an edge from the file's folder to the
# included file's folder; an edge that is not listed below fails the check, with the file and line.
cmake_minimum_required(VERSION 3.25)

# Each folder, then the folders its files may include. platform/engine runs the frame over every
# other engine subsystem, so it is a layer of its own: those subsystems never include it, while
# every folder above platform may.
set(layers
  "platform:        platform"
  "platform/engine: platform/engine platform"
  "pixelui:         pixelui platform platform/engine"
  "data:            data platform platform/engine"
  "field:           field data platform platform/engine"
  "net:             net data platform platform/engine"
  "ui:              ui net data pixelui platform platform/engine"
  "game:            game ui field net data pixelui platform platform/engine"
  "app:             app game ui field net data pixelui platform platform/engine")

if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "LayerCheck: give -DSOURCE_ROOT=<folder>")
endif()

foreach(entry ${layers})
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${entry}")
  set(from "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "[ ]+" ";" targets "${CMAKE_MATCH_2}")
  list(REMOVE_ITEM targets "")
  list(APPEND folders "${from}")
  set("allowed_${from}" ${targets})
endforeach()

# The layer a path relative to the source root belongs to: its first folder, or platform/engine.
function(layer_of path out)
  if(path MATCHES "^platform/engine/")
    set(${out} "platform/engine" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*$" "" top "${path}")
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
list(SORT files)
set(faults 0)
foreach(file ${files})
  layer_of("${file}" from)
  if(NOT from IN_LIST folders)
    message("${file}: folder ${from} is not in the layer list")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS "${SOURCE_ROOT}/${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(included "${CMAKE_MATCH_1}")
      if(NOT included MATCHES "/")
        continue()  # a file beside this one
      endif()
      layer_of("${included}" to)
      if(NOT to IN_LIST allowed_${from})
        message("${file}:${number}: ${from} must not include ${included} (layer ${to})")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "LayerCheck: ${faults} include(s) outside the layers in ${count} files")
endif()
message(STATUS "LayerCheck: ${count} files keep to the layers")
