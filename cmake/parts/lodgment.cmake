# The program's version, sent with every request to Fiscora.
target_compile_definitions(ovix_core PRIVATE OVIX_PROGRAM_VERSION="${PROJECT_VERSION}")
