/*
 * Checks what was typed for a login or a new account against the account list and words the reason
 * for a refusal. Tests run in order and the first failure is reported, so empty fields are caught
 * before the list is searched. Nothing is changed or shown here; the caller displays the message.
 */
#include "shell/LoginChecks.h"

namespace equilo {

namespace {

constexpr CheckMessage kNoLogin{"Пожалуйста, сначала введите логин.", "Не указан логин"};
constexpr CheckMessage kNoPassword{"Пожалуйста, введите пароль.", "Не указан пароль"};

} // namespace

// On success the message is empty and the account is set; on failure it is the other way round.
// The trailing true marks a wrong password, apart from the other refusals.
LoginCheck checkLogin(const AccountList &users, std::string_view login, std::string_view password)
{
    if (login.empty())
        return {kNoLogin, nullptr};
    if (password.empty())
        return {kNoPassword, nullptr};
    Account *account = users.find(login);
    if (!account)
        return {
            CheckMessage{"Попробуйте сначала зарегистрироваться,\nнажав кнопку \"Новый участник...\"",
                         "Нет такого участника!"},
            nullptr};
    if (!account->checkPassword(password))
        return {CheckMessage{"Вводите пароль аккуратнее.\nПроверьте, не нажат ли Caps Lock\n"
                             "и какой установлен язык.",
                             "Неверный пароль"},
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
        return CheckMessage{"Пароль и повтор пароля не совпадают.", "Вы ошиблись"};
    if (users.contains(login))
        return CheckMessage{"Извините, но участник с таким ником\nуже есть. Выберите себе другой логин.",
                            "Неверный логин"};
    return std::nullopt;
}

} // namespace equilo
