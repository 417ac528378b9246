# The help topics: every resources/help/*.html file, and the table of the help contexts
# that open them (contexts.txt), is compiled into the program as a Qt resource under
# ":/help/". New topic files are picked up without touching this file.
file(GLOB OVIX_HELP_TOPICS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*.html)
list(SORT OVIX_HELP_TOPICS)
list(APPEND OVIX_HELP_TOPICS ${CMAKE_SOURCE_DIR}/resources/help/contexts.txt)
set(OVIX_HELP_QRC_ENTRIES "")
foreach(topic IN LISTS OVIX_HELP_TOPICS)
  get_filename_component(topic_name ${topic} NAME)
  string(APPEND OVIX_HELP_QRC_ENTRIES "    <file alias=\"${topic_name}\">${topic}</file>\n")
endforeach()
set(OVIX_HELP_QRC ${OVIX_GENERATED_DIR}/help/ovix_help.qrc)
file(MAKE_DIRECTORY ${OVIX_GENERATED_DIR}/help)
file(CONFIGURE OUTPUT ${OVIX_HELP_QRC}
     CONTENT "<!DOCTYPE RCC><RCC version=\"1.0\">\n  <qresource prefix=\"/help\">\n${OVIX_HELP_QRC_ENTRIES}  </qresource>\n</RCC>\n"
     @ONLY)
qt_add_resources(OVIX_HELP_SOURCES ${OVIX_HELP_QRC})
set_source_files_properties(${OVIX_HELP_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUDE ON SKIP_PRECOMPILE_HEADERS ON)
target_sources(ovix_ui PRIVATE ${OVIX_HELP_SOURCES})
