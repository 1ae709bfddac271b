# SPDX-License-Identifier: GPL-3.0-or-later
# The machine's settings (fullscreen, sound, the last player, the club), kept
# in the account store beside the accounts (no Qt).
add_library(equilo_game_settings STATIC ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp)
equilo_target(equilo_game_settings)
target_link_libraries(equilo_game_settings PUBLIC equilo_local_store)
