# SPDX-License-Identifier: GPL-3.0-or-later
# The machine's settings (fullscreen, sound, the last player, the club; the
# key bindings, gamepad, language and look of the game window) and their
# keeper, kept in the account store beside the accounts (no Qt).
add_library(equilo_game_settings STATIC ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
            ${CMAKE_CURRENT_LIST_DIR}/InterfaceSettings.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsKeeper.cpp)
equilo_target(equilo_game_settings)
target_link_libraries(equilo_game_settings PUBLIC equilo_local_store equilo_gamewindow)
