# Packs each skin folder at build time with the skinpack tool and embeds the packed skins as
# :/skins/<folder>.asz. A changed file in a folder re-packs it, and a changed pack is re-embedded;
# an added or removed file is seen by the glob's re-check at build time. skinpack also loads the
# result as a skin, so a faulty option text or image fails the build with its message.
set(KVALTOR_SKIN_FOLDERS Alu Fa KekUveg)
# A cross-build cannot run its own skinpack: it packs with one built for the build machine.
if(CMAKE_CROSSCOMPILING)
    set(KVALTOR_HOST_SKINPACK "" CACHE FILEPATH "skinpack built for the build machine")
    if(NOT EXISTS "${KVALTOR_HOST_SKINPACK}")
        message(FATAL_ERROR "A cross-build needs KVALTOR_HOST_SKINPACK, a skinpack built for this machine")
    endif()
    set(skinpack_tool ${KVALTOR_HOST_SKINPACK})
else()
    set(skinpack_tool skinpack)
endif()
set(packed)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/skins)
foreach(folder IN LISTS KVALTOR_SKIN_FOLDERS)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/skins/${folder}.asz)
    file(GLOB_RECURSE skin_inputs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/skins/${folder}/*)
    add_custom_command(OUTPUT ${out}
        COMMAND ${skinpack_tool} ${CMAKE_CURRENT_SOURCE_DIR}/skins/${folder} ${out}
        DEPENDS ${skinpack_tool} ${skin_inputs}
        COMMENT "Packing skin ${folder}")
    list(APPEND packed ${out})
endforeach()
set(qrc ${CMAKE_CURRENT_BINARY_DIR}/skins/skins.qrc)
set(qrc_text "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/skins\">\n")
foreach(folder IN LISTS KVALTOR_SKIN_FOLDERS)
    string(APPEND qrc_text "<file>${folder}.asz</file>\n")
endforeach()
string(APPEND qrc_text "</qresource></RCC>\n")
# Written only when its text changes, so a re-run of CMake does not re-embed the skins.
file(CONFIGURE OUTPUT ${qrc} CONTENT "${qrc_text}")
qt_add_resources(skin_sources ${qrc})
target_sources(kvaltor_resources PRIVATE ${skin_sources})
add_custom_target(kvaltor_packed_skins DEPENDS ${packed})
add_dependencies(kvaltor_resources kvaltor_packed_skins)
