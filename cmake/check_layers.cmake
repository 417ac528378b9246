# Checks that no include runs against the layers of src/.
#   cmake -P cmake/check_layers.cmake [-DSOURCE_DIR=<a src folder>]
# Each folder of src/ stands in a layer; a file includes only files of its own layer and
# of the layers below it. Every include that breaks this is named with its file, its line
# and the rule it breaks, and the script fails.
cmake_minimum_required(VERSION 3.25)

# The layers, bottom first (a subsystem's qt/ subfolder stands in the subsystem's layer,
# every screens/ folder in the screens layer):
set(layers
  "platform"
  "store"
  "calc"
  "checking"
  "printing"
  "lodgment prefill"
  "shell"
  "screens"
  "app")

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
endif()
if(NOT IS_DIRECTORY ${SOURCE_DIR})
  message(FATAL_ERROR "no source folder at ${SOURCE_DIR}")
endif()

# The layer of a path under src/ ("shell/FrameWnd.h"): its index, or -1 for a path outside
# the layers (a system header, a file of the build's generated folder named without a
# folder).
function(layer_of path out)
  if(path MATCHES "^screens/" OR path MATCHES "^[^/]+/screens/")
    set(folder screens)
  elseif(path MATCHES "^([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  else()
    set(${out} -1 PARENT_SCOPE)
    return()
  endif()
  set(index 0)
  foreach(layer IN LISTS layers)
    string(REPLACE " " ";" folders "${layer}")
    if(folder IN_LIST folders)
      set(${out} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# The rule of a layer: "store may include only platform, store".
function(rule_of index out)
  list(GET layers ${index} name)
  set(allowed)
  foreach(i RANGE 0 ${index})
    list(GET layers ${i} layer)
    string(REPLACE " " ", " layer "${layer}")
    list(APPEND allowed "${layer}")
  endforeach()
  list(JOIN allowed ", " allowed)
  string(REPLACE " " " and " name "${name}")
  set(${out} "${name} may include only ${allowed}" PARENT_SCOPE)
endfunction()

set(order)
foreach(layer IN LISTS layers)
  string(REPLACE " " " and " layer "${layer}")
  list(APPEND order "${layer}")
endforeach()
list(JOIN order " < " order)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.inc)
list(SORT files)
set(broken 0)
foreach(file IN LISTS files)
  layer_of("${file}" from)
  if(from EQUAL -1)
    message("src/${file}: stands in no layer: each file lies in a folder of one (${order})")
    math(EXPR broken "${broken} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    layer_of("${target}" to)
    if(to GREATER from)
      # The line number, counted only for the includes that break the rule.
      file(READ ${SOURCE_DIR}/${file} text)
      string(FIND "\n${text}" "\n${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines number)
      math(EXPR number "${number} + 1")
      list(GET layers ${to} above)
      string(REPLACE " " " and " above "${above}")
      rule_of(${from} rule)
      message("src/${file}:${number}: includes ${target} of the ${above} layer: ${rule}")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) run against the layers (${order})")
endif()
