# SPDX-License-Identifier: GPL-3.0-or-later
# Formats a manual page and fails on any warning of groff (a broken macro, a
# line that cannot be set), which man alone would print and ignore.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                        ${MAN} --warnings -E UTF-8 -l ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man ${PAGE} failed (${status}):\n${warnings}")
endif()
if(NOT text MATCHES "SYNOPSIS" OR NOT text MATCHES "EXIT STATUS")
  message(FATAL_ERROR "man ${PAGE} lacks its SYNOPSIS or EXIT STATUS section:\n${text}")
endif()
