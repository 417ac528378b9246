# The program's file version, shown by the about box.
target_compile_definitions(ovix_ui PRIVATE OVIX_FILE_VERSION="${PROJECT_VERSION}.0")
