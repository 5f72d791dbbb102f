# The Windows executable's own resources (icon "MAINICON", version, manifest) and its subsystem:
# a GUI program, so no console window opens beside it.
set(KVALTOR_RC_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KVALTOR_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kvaltor.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kvaltor.manifest ${KVALTOR_RC_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kvaltor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/kvaltor.rc @ONLY)
target_sources(kvaltor PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kvaltor.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/kvaltor.rc PROPERTIES
                            OBJECT_DEPENDS "${KVALTOR_RC_MANIFEST};${KVALTOR_RC_DIR}/kvaltor.ico")
set_target_properties(kvaltor PROPERTIES WIN32_EXECUTABLE ON)
