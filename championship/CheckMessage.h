#pragma once
// A refusal the login and registration dialogs show as a warning box, and the
// texts of the checks every store of players shares.

#include <string_view>

namespace equilo {

struct CheckMessage {
    std::string_view text;
    std::string_view caption;
};

inline constexpr CheckMessage kNoLoginMessage{"Пожалуйста, сначала введите логин.", "Не указан логин"};
inline constexpr CheckMessage kNoPasswordMessage{"Пожалуйста, введите пароль.", "Не указан пароль"};
inline constexpr CheckMessage kUnknownLoginMessage{
    "Попробуйте сначала зарегистрироваться,\nнажав кнопку \"Новый участник...\"",
    "Нет такого участника!"};
inline constexpr CheckMessage kWrongPasswordMessage{
    "Вводите пароль аккуратнее.\nПроверьте, не нажат ли Caps Lock\nи какой установлен язык.",
    "Неверный пароль"};
inline constexpr CheckMessage kPasswordsDifferMessage{"Пароль и повтор пароля не совпадают.",
                                                      "Вы ошиблись"};
inline constexpr CheckMessage kLoginTakenMessage{
    "Извините, но участник с таким ником\nуже есть. Выберите себе другой логин.", "Неверный логин"};

} // namespace equilo
