# The game window: the Qt dialog around the match core.
add_library(equilo_gamewindow STATIC GameWindow.cpp ScreenFit.cpp ScreenCopy.cpp KeyHelpWindow.cpp)
equilo_target(equilo_gamewindow)
target_link_libraries(equilo_gamewindow PUBLIC equilo_window_core equilo_platform equilo_game_settings Qt6::Widgets)
