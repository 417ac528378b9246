# Tables of the return checks, compiled from resources/checking by tools/checkgen:
# the check message catalogue, the edit-rule text and the test tax file numbers.
add_executable(ovix_checkgen ${CMAKE_SOURCE_DIR}/tools/checkgen/checkgen.cpp)
set_target_properties(ovix_checkgen PROPERTIES UNITY_BUILD OFF)

set(OVIX_CHECKING_RES ${CMAKE_SOURCE_DIR}/resources/checking)
set(OVIX_CHECKING_GEN ${OVIX_GENERATED_DIR}/checking)
file(MAKE_DIRECTORY ${OVIX_CHECKING_GEN})

add_custom_command(
  OUTPUT ${OVIX_CHECKING_GEN}/MessageCatalogueData.inc
  COMMAND ovix_checkgen messages ${OVIX_CHECKING_RES}/messages.txt ${OVIX_CHECKING_GEN}/MessageCatalogueData.inc
  DEPENDS ovix_checkgen ${OVIX_CHECKING_RES}/messages.txt
  COMMENT "Compiling the check message catalogue")
add_custom_command(
  OUTPUT ${OVIX_CHECKING_GEN}/RuleTextData.inc
  COMMAND ovix_checkgen rules ${OVIX_CHECKING_RES}/rule-names.txt ${OVIX_CHECKING_RES}/rules.txt
          ${OVIX_CHECKING_GEN}/RuleTextData.inc
  DEPENDS ovix_checkgen ${OVIX_CHECKING_RES}/rule-names.txt ${OVIX_CHECKING_RES}/rules.txt
  COMMENT "Compiling the edit-rule text")
add_custom_command(
  OUTPUT ${OVIX_CHECKING_GEN}/TestTfnData.inc
  COMMAND ovix_checkgen numbers ${OVIX_CHECKING_RES}/test-tfns.txt ${OVIX_CHECKING_GEN}/TestTfnData.inc
  DEPENDS ovix_checkgen ${OVIX_CHECKING_RES}/test-tfns.txt
  COMMENT "Compiling the test tax file numbers")

target_sources(ovix_core PRIVATE
  ${OVIX_CHECKING_GEN}/MessageCatalogueData.inc
  ${OVIX_CHECKING_GEN}/RuleTextData.inc
  ${OVIX_CHECKING_GEN}/TestTfnData.inc)
