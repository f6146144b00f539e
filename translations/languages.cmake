# VANTREL_LANGUAGES: the languages of translations/LINGUAS, which the build,
# the tests, the menu entry and the metainfo all take from there. A language
# new to the list gets its two files, empty, so that the tree builds at once;
# the update_translations target then fills them with the texts to translate.
set(VANTREL_TRANSLATIONS_DIR ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VANTREL_TRANSLATIONS_DIR}/LINGUAS)
file(STRINGS ${VANTREL_TRANSLATIONS_DIR}/LINGUAS vantrel_linguas REGEX "^[^#]")
string(REGEX MATCHALL "[^ \t]+" VANTREL_LANGUAGES "${vantrel_linguas}")

foreach(language ${VANTREL_LANGUAGES})
  set(ts ${VANTREL_TRANSLATIONS_DIR}/vantrel_${language}.ts)
  if(NOT EXISTS ${ts})
    file(WRITE ${ts} "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                     "<TS version=\"2.1\" language=\"${language}\" sourcelanguage=\"en\">\n</TS>\n")
    message(STATUS "Made translations/vantrel_${language}.ts for ${language}: the update_translations target fills it")
  endif()
  set(po ${VANTREL_TRANSLATIONS_DIR}/${language}.po)
  if(NOT EXISTS ${po})
    file(WRITE ${po} "msgid \"\"\nmsgstr \"\"\n\"Language: ${language}\\n\"\n\"MIME-Version: 1.0\\n\"\n"
                     "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Content-Transfer-Encoding: 8bit\\n\"\n")
    message(STATUS "Made translations/${language}.po for ${language}: the update_translations target fills it")
  endif()
endforeach()
