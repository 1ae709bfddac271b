# SPDX-License-Identifier: GPL-3.0-or-later
# The game window: the Qt dialog around the match core.
add_library(equilo_shell_game_window STATIC GameWindow.cpp ScreenFit.cpp ScreenCopy.cpp KeyHelpWindow.cpp
  KeyNames.cpp KeyCommands.cpp KeyBindingsDialog.cpp GamepadDriver.cpp LanguageSwitch.cpp
  ReplayTexts.cpp ReplayFileOpen.cpp ReplayCheckRun.cpp ViewDialog.cpp ReplayFileWatch.cpp
  WindowNote.cpp)
equilo_target(equilo_shell_game_window)
target_link_libraries(equilo_shell_game_window PUBLIC equilo_gamewindow equilo_platform equilo_game_settings Qt6::Widgets)
set_target_properties(equilo_shell_game_window PROPERTIES AUTOMOC ON)
