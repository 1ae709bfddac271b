#include "shell/LoginChecks.h"

#include "platform/Texts.h"

namespace equilo {

namespace {

constexpr CheckMessage kNoLogin{markedText("LoginChecks", "Пожалуйста, сначала введите логин."),
                                markedText("LoginChecks", "Не указан логин")};
constexpr CheckMessage kNoPassword{markedText("LoginChecks", "Пожалуйста, введите пароль."),
                                   markedText("LoginChecks", "Не указан пароль")};

} // namespace

LoginCheck checkLogin(const AccountList &users, std::string_view login, std::string_view password)
{
    if (login.empty())
        return {kNoLogin, nullptr};
    if (password.empty())
        return {kNoPassword, nullptr};
    Account *account = users.find(login);
    if (!account)
        return {
            CheckMessage{
                markedText("LoginChecks",
                           "Попробуйте сначала зарегистрироваться,\nнажав кнопку \"Новый участник...\""),
                markedText("LoginChecks", "Нет такого участника!")},
            nullptr};
    if (!account->checkPassword(password))
        return {CheckMessage{markedText("LoginChecks",
                                        "Вводите пароль аккуратнее.\nПроверьте, не нажат ли Caps Lock\n"
                                        "и какой установлен язык."),
                             markedText("LoginChecks", "Неверный пароль")},
                nullptr, true};
    return {std::nullopt, account};
}

std::optional<CheckMessage> checkRegistration(const AccountList &users, std::string_view login,
                                              std::string_view password, std::string_view repeat)
{
    if (login.empty())
        return kNoLogin;
    if (password.empty())
        return kNoPassword;
    if (password != repeat)
        return CheckMessage{markedText("LoginChecks", "Пароль и повтор пароля не совпадают."),
                            markedText("LoginChecks", "Вы ошиблись")};
    if (users.contains(login))
        return CheckMessage{
            markedText("LoginChecks",
                       "Извините, но участник с таким ником\nуже есть. Выберите себе другой логин."),
            markedText("LoginChecks", "Неверный логин")};
    return std::nullopt;
}

} // namespace equilo
