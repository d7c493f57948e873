# What `cmake --install` puts where (FHS paths relative to the prefix), and
# the Debian package that `cpack -G DEB` (scripts/package.sh) makes of it.
# The programs need nothing else at run time: the catalogues are resources
# inside them.

set(REPORTGEN_PACKAGE_NAME reportgen)
# The documentation folder is named after the package (GNUInstallDirs' DOCDIR
# would take the project's name, and Qt has set it before this file is read).
set(REPORTGEN_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${REPORTGEN_PACKAGE_NAME})
set(REPORTGEN_MAINTAINER "The Vorlan Report Generator authors <reportgen@vorlan.example>"
  CACHE STRING "The package's Maintainer field: a name and a mail address")

# Manual pages and the Debian changelog are installed compressed, as man and
# Debian expect; -n keeps the name and time out of the file, so that the same
# source gives the same package.
function(reportgen_gzip_at_build source target)
  set(plain ${PROJECT_BINARY_DIR}/${target})
  configure_file(${source} ${plain} @ONLY)
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND gzip -9nkf ${plain}
    DEPENDS ${plain}
    VERBATIM)
  get_filename_component(name ${target} NAME)
  add_custom_target(gzip-${name} ALL DEPENDS ${plain}.gz)
endfunction()

reportgen_gzip_at_build(man/reportgen.1 man/reportgen.1)
reportgen_gzip_at_build(man/reportgen-batch.1 man/reportgen-batch.1)
install(FILES ${PROJECT_BINARY_DIR}/man/reportgen.1.gz ${PROJECT_BINARY_DIR}/man/reportgen-batch.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES completion/reportgen-batch
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

install(FILES LICENSE README.md DESTINATION ${REPORTGEN_DOCDIR})

# Debian's own files in the documentation folder: the licence in the
# machine-readable copyright format (made from LICENSE, so the text lives in
# one place) and the changelog. They go into the package only.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ LICENSE license_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license_text}")
set(REPORTGEN_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${license_text}" "Permission" permission_start)
string(SUBSTRING "${license_text}" ${permission_start} -1 license_text)
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " REPORTGEN_LICENSE_INDENTED "${license_text}")
configure_file(cmake/debian/copyright ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
reportgen_gzip_at_build(cmake/debian/changelog debian/changelog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${REPORTGEN_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Vorlan Report Generator authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report generator for engineering analysis results")
# Read here: CPack's own reading of a description file writes an apostrophe
# as "&apos;".
file(READ cmake/debian/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${REPORTGEN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries the programs link: Qt's platform plugins (the desktop
# program cannot open a window without them) and fonts with Greek and CJK
# glyphs for the reports, the default main font (Tahoma, of fonts-wine) and
# faces metric-compatible with Arial, Times and Courier (Liberation), Qt's
# own dialogs in the interface language, and
# xdg-open, which opens a finished report.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-dejavu-core, fonts-ipafont-gothic, fonts-wqy-microhei, fonts-wine, fonts-liberation2, qt6-translations-l10n, xdg-utils")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake)
set(REPORTGEN_DEBIAN_DOCS ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "set(REPORTGEN_DEBIAN_DOCS \"${REPORTGEN_DEBIAN_DOCS}\")\n"
  "set(REPORTGEN_DEBIAN_DOCDIR \"${REPORTGEN_DOCDIR}\")\n"
  "set(REPORTGEN_DEBIAN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")\n")
include(CPack)
