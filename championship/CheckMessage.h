// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A refusal the login and registration dialogs show as a warning box, and the
// texts of the checks every store of players shares (marked for translation
// under "LoginChecks"; the dialogs translate them where they show them).

#include "platform/Texts.h"

#include <string_view>

namespace equilo {

struct CheckMessage {
    std::string_view text;
    std::string_view caption;
    const char *context = "LoginChecks"; // where the texts are translated
};

inline constexpr CheckMessage kNoLoginMessage{
    markedText("LoginChecks", "Пожалуйста, сначала введите логин."),
    markedText("LoginChecks", "Не указан логин")};
inline constexpr CheckMessage kNoPasswordMessage{
    markedText("LoginChecks", "Пожалуйста, введите пароль."),
    markedText("LoginChecks", "Не указан пароль")};
inline constexpr CheckMessage kUnknownLoginMessage{
    markedText("LoginChecks",
               "Попробуйте сначала зарегистрироваться,\nнажав кнопку \"Новый участник...\""),
    markedText("LoginChecks", "Нет такого участника!")};
inline constexpr CheckMessage kWrongPasswordMessage{
    markedText("LoginChecks",
               "Вводите пароль аккуратнее.\nПроверьте, не нажат ли Caps Lock\nи какой установлен язык."),
    markedText("LoginChecks", "Неверный пароль")};
inline constexpr CheckMessage kPasswordsDifferMessage{
    markedText("LoginChecks", "Пароль и повтор пароля не совпадают."),
    markedText("LoginChecks", "Вы ошиблись")};
inline constexpr CheckMessage kNewPasswordNotChosenMessage{
    markedText("LoginChecks", "Новый пароль не задан.\nБез него войти нельзя."),
    markedText("LoginChecks", "Новый пароль")};
inline constexpr CheckMessage kLoginTakenMessage{
    markedText("LoginChecks",
               "Извините, но участник с таким ником\nуже есть. Выберите себе другой логин."),
    markedText("LoginChecks", "Неверный логин")};

} // namespace equilo
