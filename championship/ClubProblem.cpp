#include "championship/ClubProblem.h"

namespace equilo {

std::string_view clubProblemText(ClubProblem problem)
{
    switch (problem) {
    case ClubProblem::None: return "";
    case ClubProblem::BadConnectionString:
        return "Строка подключения к клубу записана с ошибкой.\nПример: host=club.example.org "
               "dbname=equilo "
               "user=equilo_club sslmode=verify-full";
    case ClubProblem::PasswordInConnectionString:
        return "Не пишите пароль в строку подключения:\nона хранится открыто. Запишите пароль в файл "
               "~/.pgpass.";
    case ClubProblem::NoServer: return "Сервер клуба не отвечает.\nПроверьте адрес сервера и сеть.";
    case ClubProblem::WrongPassword:
        return "Сервер клуба не принял пароль.\nПроверьте пароль роли в файле ~/.pgpass.";
    case ClubProblem::Refused:
        return "Сервер клуба отказал в подключении.\nСообщите об этом администратору клуба.";
    case ClubProblem::NotAClub: return "В этой базе данных нет клуба Эквило.";
    case ClubProblem::NewerClub: return "Клуб создан более новой версией Эквило.\nОбновите игру.";
    case ClubProblem::OlderClub:
        return "Клуб создан более старой версией Эквило.\nПопросите администратора клуба\nвыполнить "
               "equilo-club upgrade.";
    case ClubProblem::Lost: return "Связь с сервером клуба прервалась.";
    case ClubProblem::Failed:
        return "Сервер клуба не выполнил запрос.\nСообщите об этом администратору клуба.";
    }
    return "";
}

} // namespace equilo
