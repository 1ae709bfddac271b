# Player accounts, password storage and the championship store (no Qt).
add_library(equilo_accounts STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Accounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChampionshipStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChampionshipTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordHash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredPassword.cpp
)
equilo_target(equilo_accounts)
target_link_libraries(equilo_accounts PUBLIC equilo_account_store equilo_world PkgConfig::SODIUM)
