# The game window: the Qt dialog around the match core.
add_library(equilo_shell_game_window STATIC GameWindow.cpp ScreenFit.cpp ScreenCopy.cpp KeyHelpWindow.cpp)
equilo_target(equilo_shell_game_window)
target_link_libraries(equilo_shell_game_window PUBLIC equilo_gamewindow equilo_platform equilo_game_settings Qt6::Widgets)
