# Which folder of src/ may include which: one rule per folder, checked at
# configure time over every header and source, so that an arrow that runs
# back up (the batch tool including the desktop program's code, the core
# including a window) fails the build at once. A folder's inner parts (its
# subfolders, pictures/emf/ and the like) are included by that folder only,
# and never by its public headers (those at its top); sharelib's subfolders
# are its public headers. cairo is seen only by the
# document engine and the picture players, pango only by their inner parts.

function(reportgen_check_includes folder)
  set(allowed ${folder} ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/${folder}/*.h ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include [<\"](cairo|pango|[A-Za-z]+/)")
    get_filename_component(directory ${file} DIRECTORY)
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"([A-Za-z]+)/")
        set(included ${CMAKE_MATCH_1})
        if(NOT included IN_LIST allowed)
          message(FATAL_ERROR "${file}: src/${folder} may not include ${included}/ (${line})")
        endif()
        if(NOT included STREQUAL "sharelib" AND line MATCHES "^#include \"[A-Za-z]+/[a-z]+/")
          if(NOT included STREQUAL folder)
            message(FATAL_ERROR "${file}: the inner parts of ${included}/ are its own (${line})")
          elseif(directory STREQUAL "${PROJECT_SOURCE_DIR}/src/${folder}" AND file MATCHES "\\.h$")
            message(FATAL_ERROR "${file}: a public header includes an inner part (${line})")
          endif()
        endif()
      elseif(line MATCHES "^#include <cairo" AND NOT folder MATCHES "^(docengine|pictures)$")
        message(FATAL_ERROR "${file}: only the document engine and the pictures see cairo")
      elseif(line MATCHES "^#include <pango"
             AND directory MATCHES "/src/(docengine|pictures)$|/src/[a-z]+$")
        message(FATAL_ERROR "${file}: only the inner parts of the engine see pango (${line})")
      endif()
    endforeach()
  endforeach()
endfunction()

# Each folder and what it may include besides itself, lowest first.
reportgen_check_includes(sharelib)
reportgen_check_includes(settings sharelib)
reportgen_check_includes(content settings sharelib)
reportgen_check_includes(docengine)
reportgen_check_includes(pictures docengine sharelib)
reportgen_check_includes(render content settings pictures docengine sharelib)
reportgen_check_includes(session render content settings pictures docengine sharelib)
reportgen_check_includes(batch session render content settings pictures docengine sharelib)
reportgen_check_includes(gui session render content settings pictures docengine sharelib)
reportgen_check_includes(app gui session render content settings pictures docengine sharelib)
