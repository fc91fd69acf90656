# The English texts: translations/korbalo_en.ts (German is the source language), compiled by
# lrelease and embedded in the program, so the build tree, an install and the package all have it.
# `ninja korbalo_lupdate` takes new and changed texts of src/ into the .ts file.
set(KORBALO_QT_TOOLS_HINTS /usr/lib/qt6/bin /usr/lib/qt6/libexec)
if(QT6_INSTALL_PREFIX)
  list(PREPEND KORBALO_QT_TOOLS_HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS})
endif()
find_program(KORBALO_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${KORBALO_QT_TOOLS_HINTS} REQUIRED)
find_program(KORBALO_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${KORBALO_QT_TOOLS_HINTS} REQUIRED)

set(KORBALO_LANGUAGES en)
# Tr(context, text) of the windows and TrText(context, text) of the plain modules are
# QCoreApplication::translate to lupdate.
set(KORBALO_LUPDATE_OPTIONS -locations none -source-language de -tr-function-alias translate+=Tr,translate+=TrText)

function(korbalo_translations target)
  set(qm_files)
  foreach(language ${KORBALO_LANGUAGES})
    set(ts ${CMAKE_SOURCE_DIR}/translations/korbalo_${language}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/korbalo_${language}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${KORBALO_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Translations korbalo_${language}.qm"
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  set_source_files_properties(${qm_files} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} korbalo_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${qm_files})

  set(ts_files)
  foreach(language ${KORBALO_LANGUAGES})
    list(APPEND ts_files ${CMAKE_SOURCE_DIR}/translations/korbalo_${language}.ts)
  endforeach()
  add_custom_target(korbalo_lupdate
    COMMAND ${KORBALO_LUPDATE} ${KORBALO_LUPDATE_OPTIONS} -no-obsolete ${CMAKE_SOURCE_DIR}/src -ts ${ts_files}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Texts of src/ into translations/*.ts"
    VERBATIM)
endfunction()
