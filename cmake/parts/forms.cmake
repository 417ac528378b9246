# The built-in lists of the screens: the occupation list and the industry code list,
# authored as text under resources/forms and compiled into the core as byte arrays.
set(OVIX_FORMS_RESOURCES occupation:OccupationResource anzsic:IndustryCodeResource)
file(MAKE_DIRECTORY ${OVIX_GENERATED_DIR}/forms)
set(OVIX_FORMS_OUTPUTS)
foreach(entry ${OVIX_FORMS_RESOURCES})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 symbol)
  set(input ${CMAKE_SOURCE_DIR}/resources/forms/${name}.txt)
  set(output ${OVIX_GENERATED_DIR}/forms/${name}_resource.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/tools/embedtext/embed_text.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/tools/embedtext/embed_text.cmake
    COMMENT "Embedding resources/forms/${name}.txt"
    VERBATIM)
  list(APPEND OVIX_FORMS_OUTPUTS ${output})
endforeach()
set_source_files_properties(${OVIX_FORMS_OUTPUTS} PROPERTIES SKIP_UNITY_BUILD_INCLUDE ON SKIP_PRECOMPILE_HEADERS ON)
target_sources(ovix_core PRIVATE ${OVIX_FORMS_OUTPUTS})
