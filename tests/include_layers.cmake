# The layer check itself: run over a small source tree whose files break the layers in
# known places, it must fail and name exactly those includes, by file, line and rule,
# and nothing that keeps the rule (a layer below, its own layer, lodgment and pre-fill
# with each other, a subsystem's screens on the shell, a commented-out include).
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with upward includes:\n${out}")
endif()
set(expected
  "src/misc/Loose.cpp: stands in no layer"
  "src/platform/qt/QtSeam.cpp:3: includes store/Thing.h of the store layer: platform may include only platform"
  "src/printing/Page.cpp:4: includes prefill/Parse.h of the lodgment and prefill layer: printing may include only platform, store, calc, checking, printing"
  "src/printing/Page.cpp:6: includes prefill/Order.h of the lodgment and prefill layer: printing may include only platform, store, calc, checking, printing"
  "src/shell/Form.cpp:4: includes checking/screens/Review.h of the screens layer: shell may include only platform, store, calc, checking, printing, lodgment, prefill, shell")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report\n  ${line}\nIt said:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "\nsrc/[^\n]*" reported "\n${out}")
list(LENGTH reported n)
list(LENGTH expected m)
if(NOT n EQUAL m)
  message(FATAL_ERROR "the layer check reported ${n} lines, not ${m}:\n${out}")
endif()
