# The lodgment file's field-tag table: resources/lodgment/field_tags.txt is compiled by
# tools/fieldtagc into a header of ten-byte records that src/checking/FieldTagTable.cpp
# includes.
add_executable(ovix_fieldtagc ${CMAKE_SOURCE_DIR}/tools/fieldtagc/fieldtagc.cpp)
set_target_properties(ovix_fieldtagc PROPERTIES UNITY_BUILD OFF)

set(OVIX_FIELD_TAG_SOURCE ${CMAKE_SOURCE_DIR}/resources/lodgment/field_tags.txt)
set(OVIX_FIELD_TAG_HEADER ${OVIX_GENERATED_DIR}/checking/FieldTagTableData.h)
file(MAKE_DIRECTORY ${OVIX_GENERATED_DIR}/checking)
add_custom_command(
  OUTPUT ${OVIX_FIELD_TAG_HEADER}
  COMMAND ovix_fieldtagc ${OVIX_FIELD_TAG_SOURCE} ${OVIX_FIELD_TAG_HEADER}
  DEPENDS ovix_fieldtagc ${OVIX_FIELD_TAG_SOURCE}
  COMMENT "Compiling the field-tag table"
  VERBATIM)
add_custom_target(ovix_field_tag_table DEPENDS ${OVIX_FIELD_TAG_HEADER})
target_sources(ovix_core PRIVATE ${OVIX_FIELD_TAG_HEADER})
add_dependencies(ovix_core ovix_field_tag_table)
