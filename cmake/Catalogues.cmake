# reportgen_add_catalogues(<target> LANGUAGES <code>...)
# Compiles translations/<code>.po with msgfmt (checking formats and the
# header) and carries each result in <target> as the Qt resource
# :/LC_MESSAGES/LC_MESSAGES_<CODE>, where the translation set-up looks for it.
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)

function(reportgen_add_catalogues target)
  cmake_parse_arguments(ARG "" "" "LANGUAGES" ${ARGN})
  set(catalogues)
  foreach(code IN LISTS ARG_LANGUAGES)
    string(TOUPPER "${code}" upper)
    set(po ${PROJECT_SOURCE_DIR}/translations/${code}.po)
    set(mo ${CMAKE_CURRENT_BINARY_DIR}/catalogues/LC_MESSAGES_${upper})
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/catalogues
      COMMAND ${MSGFMT_EXECUTABLE} --check -o ${mo} ${po}
      DEPENDS ${po}
      COMMENT "Compiling the ${code} catalogue"
      VERBATIM)
    set_source_files_properties(${mo} PROPERTIES QT_RESOURCE_ALIAS LC_MESSAGES_${upper})
    list(APPEND catalogues ${mo})
  endforeach()
  qt_add_resources(${target} catalogues
    PREFIX /LC_MESSAGES
    BASE ${CMAKE_CURRENT_BINARY_DIR}/catalogues
    FILES ${catalogues})
endfunction()
