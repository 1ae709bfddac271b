// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubProblem.h"

#include "platform/Texts.h"

namespace equilo {

// Turns each reason a club cannot be used into fixed Russian text, and that text into the player's
// language. The switch returns views of source strings marked under the context "ClubProblem";
// clubProblemMessage passes the chosen one to translated under that same context, and the box's
// caption takes the same road. No state is kept, so the calls may come in any order.
std::string_view clubProblemText(ClubProblem problem)
{
    // There is no default, so a compiler that checks enum switches can point out a ClubProblem
    // added without its text.
    switch (problem) {
    case ClubProblem::None: return "";
    case ClubProblem::BadConnectionString:
        return markedText(
            "ClubProblem",
            "Строка подключения к клубу записана с ошибкой.\nПример: host=club.example.org "
            "dbname=equilo "
            "user=pc01 sslmode=verify-full");
    case ClubProblem::PasswordInConnectionString:
        return markedText(
            "ClubProblem",
            "Не пишите пароль в строку подключения:\nона хранится открыто. Запишите пароль в файл "
            "~/.pgpass.");
    case ClubProblem::NoServer:
        return markedText("ClubProblem", "Сервер клуба не отвечает.\nПроверьте адрес сервера и сеть.");
    case ClubProblem::CertificateRefused:
        return markedText("ClubProblem", "Сертификат сервера клуба не прошёл проверку.\nПроверьте файл "
                                         "~/.postgresql/root.crt\nи имя сервера в строке подключения.");
    case ClubProblem::WrongPassword:
        return markedText("ClubProblem", "Сервер клуба не принял роль этой машины или её пароль.\n"
                                         "Проверьте user= в строке подключения и пароль\n"
                                         "в файле ~/.pgpass. Если машину убрали из клуба,\n"
                                         "попросите администратора дать ей новую роль.");
    case ClubProblem::Refused:
        return markedText("ClubProblem",
                          "Сервер клуба отказал в подключении.\nСообщите об этом администратору клуба.");
    case ClubProblem::NotAClub: return markedText("ClubProblem", "В этой базе данных нет клуба Эквило.");
    case ClubProblem::NewerClub:
        return markedText("ClubProblem", "Клуб создан более новой версией Эквило.\nОбновите игру.");
    case ClubProblem::OlderClub:
        return markedText(
            "ClubProblem",
            "Клуб создан более старой версией Эквило.\nПопросите администратора клуба\nвыполнить "
            "equilo-club upgrade.");
    case ClubProblem::Lost: return markedText("ClubProblem", "Связь с сервером клуба прервалась.");
    case ClubProblem::TimedOut:
        return markedText("ClubProblem",
                          "Сервер клуба не ответил вовремя.\nПопробуйте ещё раз чуть позже.");
    case ClubProblem::Failed:
        return markedText("ClubProblem",
                          "Сервер клуба не выполнил запрос.\nСообщите об этом администратору клуба.");
    }
    // Reached only by a value that is none of the enumerators, such as a bad cast; without this
    // return, running off the end would be undefined behaviour.
    return "";
}

std::string clubProblemMessage(ClubProblem problem)
{
    // A string_view does not promise a terminating zero, so the text is copied into a std::string
    // for c_str(). That temporary lives until translated has returned, and the result is a string
    // of its own. For None the text handed over is empty.
    return translated("ClubProblem", std::string(clubProblemText(problem)).c_str());
}

// Here data() is passed without a copy and its length is lost, so clubProblemCaption must keep
// viewing a whole literal, up to its terminating zero.
std::string clubProblemBoxCaption() { return translated("ClubProblem", clubProblemCaption.data()); }

} // namespace equilo
