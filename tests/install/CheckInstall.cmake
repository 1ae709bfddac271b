# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks the layout a Debian
# package and a desktop rely on, then runs the installed programs from there:
# the game answers --version, and the runner wins a shipped level with its
# shipped key script, as the levels' README shows.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${errors}")
endif()

set(expected
    bin/equilo
    bin/equilo-sim
    bin/equilo-club
    share/applications/equilo.desktop
    share/metainfo/io.github.equilo.Equilo.metainfo.xml
    share/mime/packages/equilo.xml
    share/man/man6/equilo.6.gz
    share/man/man6/equilo-sim.6.gz
    share/man/man6/equilo-club.6.gz
    share/doc/equilo/copyright
    share/doc/equilo/changelog.Debian.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/equilo.png)
endforeach()
file(GLOB shipped RELATIVE ${SOURCE_DIR}/levels ${SOURCE_DIR}/levels/*.eqv ${SOURCE_DIR}/levels/*.keys
     ${SOURCE_DIR}/levels/campaign.txt)
if(NOT shipped)
  message(FATAL_ERROR "no levels found in ${SOURCE_DIR}/levels")
endif()
foreach(level IN LISTS shipped)
  list(APPEND expected share/equilo/levels/${level})
endforeach()

set(missing "")
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file} OR IS_DIRECTORY ${PREFIX}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed under ${PREFIX}: ${missing}")
endif()

# Nothing a player does not need: no build tools, libraries or test programs.
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(file IN LISTS installed)
  if(NOT file IN_LIST expected)
    message(FATAL_ERROR "unexpected installed file: ${file}")
  endif()
endforeach()

# The software centre's release and the manuals name the project's version.
file(READ ${PREFIX}/share/metainfo/io.github.equilo.Equilo.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metainfo's newest release is not ${VERSION}")
endif()
file(READ ${PREFIX}/share/applications/equilo.desktop desktop)
if(NOT desktop MATCHES "\nExec=equilo %f\n" OR NOT desktop MATCHES "\nIcon=equilo\n")
  message(FATAL_ERROR "the desktop entry does not start equilo on a file with its icon:\n${desktop}")
endif()
# A double-click on a replay or a level opens it with the game.
if(NOT desktop MATCHES "\nMimeType=application/x-equilo-replay;application/x-equilo-level;\n")
  message(FATAL_ERROR "the desktop entry does not open the game's files:\n${desktop}")
endif()

# The game's name as its window shows it in each language, and the licences
# the package states: the code under the GPL, the pictures, sounds and levels
# under CC BY-SA.
foreach(line "\nName=Эквило\n" "\nName\\[ru\\]=Эквило\n" "\nName\\[en\\]=Equilo\n")
  if(NOT desktop MATCHES "${line}")
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
foreach(tag "<name>Эквило</name>" "<name xml:lang=\"en\">Equilo</name>"
        "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>"
        "<metadata_license>CC0-1.0</metadata_license>")
  string(FIND "${metainfo}" "${tag}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${tag}")
  endif()
endforeach()
file(READ ${PREFIX}/share/doc/equilo/copyright copyright)
foreach(line "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "\nFiles: *\nCopyright: 2026 Эквило team\nLicense: GPL-3.0-or-later\n"
        "\nLicense: CC-BY-SA-4.0\n Attribution-ShareAlike 4.0 International\n"
        "\n       levels/*.eqv\n" "/usr/share/common-licenses/GPL-3")
  string(FIND "${copyright}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the installed copyright lacks: ${line}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/equilo --version TIMEOUT 30
                RESULT_VARIABLE status OUTPUT_VARIABLE version_text)
if(NOT status EQUAL 0 OR NOT version_text MATCHES "${VERSION}")
  message(FATAL_ERROR "installed equilo --version: status ${status}, output: ${version_text}")
endif()

execute_process(COMMAND ${PREFIX}/bin/equilo-club --help TIMEOUT 30
                RESULT_VARIABLE status OUTPUT_VARIABLE club_usage)
if(NOT status EQUAL 0 OR NOT club_usage MATCHES "equilo-club init")
  message(FATAL_ERROR "installed equilo-club --help: status ${status}, output: ${club_usage}")
endif()

set(levels ${PREFIX}/share/equilo/levels)
file(STRINGS ${levels}/01-square.keys seed_line LIMIT_COUNT 1 REGEX "^# seed ")
string(REGEX REPLACE "^# seed ([0-9]+).*" "\\1" seed "${seed_line}")
execute_process(COMMAND ${PREFIX}/bin/equilo-sim --seed ${seed} --keys ${levels}/01-square.keys
                        ${levels}/01-square.eqv TIMEOUT 120
                RESULT_VARIABLE status OUTPUT_VARIABLE trace ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT trace MATCHES "\"final\":true,[^\n]*\"result\":0,")
  message(FATAL_ERROR "the installed runner did not win 01-square (status ${status}):\n${trace}\n${errors}")
endif()
# The campaign's list names its towns relative to its own folder: every one of
# them is installed beside it.
file(STRINGS ${levels}/campaign.txt campaign_towns REGEX "^town ")
list(LENGTH campaign_towns town_count)
if(town_count LESS 30)
  message(FATAL_ERROR "the installed campaign names ${town_count} towns, not 30 or more")
endif()
foreach(line IN LISTS campaign_towns)
  string(REGEX REPLACE "^town " "" town "${line}")
  if(NOT EXISTS ${levels}/${town})
    message(FATAL_ERROR "the installed campaign names ${town}, which is not installed")
  endif()
endforeach()
message(STATUS "installed and checked ${PREFIX}")
