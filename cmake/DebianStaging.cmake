# Run by CPack on its staging folder, after the install (and the strip), just
# before the package is made: adds Debian's copyright file and changelog to
# the documentation folder, and drops the compiler's .comment and .note
# sections from the programs, as Debian's own packaging does.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(COPY ${REPORTGEN_DEBIAN_DOCS} DESTINATION "${usr}/${REPORTGEN_DEBIAN_DOCDIR}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(CPACK_STRIP_FILES)
  file(GLOB programs "${usr}/${REPORTGEN_DEBIAN_BINDIR}/*")
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${programs}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
