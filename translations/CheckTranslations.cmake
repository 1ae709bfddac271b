# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when gathering the texts anew would change the translation file: a
# text the sources no longer show lupdate (dropped from the file with its
# English), or a new text nobody gathered. Run by ctest with LUPDATE, TS,
# PROJECT (the lupdate target's project description), GENERATE (Qt's script
# that writes it out for lupdate) and WORK.
file(MAKE_DIRECTORY ${WORK})
configure_file(${TS} ${WORK}/gathered.ts COPYONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT} -DOUT_FILE=${WORK}/project.json -P ${GENERATE}
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the lupdate project could not be written: ${said}")
endif()
execute_process(COMMAND ${LUPDATE} -project ${WORK}/project.json
                        -tr-function-alias translate+=translated,QT_TRANSLATE_NOOP+=markedText
                        -locations none -no-obsolete -ts ${WORK}/gathered.ts
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${said}")
endif()
file(READ ${TS} kept)
file(READ ${WORK}/gathered.ts gathered)
if(NOT kept STREQUAL gathered)
  execute_process(COMMAND diff -u ${TS} ${WORK}/gathered.ts OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the translation file is not what lupdate gathers from the sources "
                      "(run the equilo_translations_lupdate target):\n${said}\n${difference}")
endif()
