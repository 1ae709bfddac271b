<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Campaign</name>
    <message>
        <source>Нет файла города</source>
        <translation>The town&apos;s file is missing</translation>
    </message>
    <message>
        <source>Файл города не читается</source>
        <translation>The town&apos;s file cannot be read</translation>
    </message>
    <message>
        <source>Файл города повреждён</source>
        <translation>The town&apos;s file is damaged</translation>
    </message>
</context>
<context>
    <name>CampaignModel</name>
    <message>
        <source>Города клуба</source>
        <translation>The club&apos;s towns</translation>
    </message>
    <message>
        <source>Город без имени</source>
        <translation>Unnamed town</translation>
    </message>
    <message>
        <source>Город клуба.</source>
        <translation>One of the club&apos;s towns.</translation>
    </message>
    <message>
        <source>Город клуба. Его опубликовал %1.</source>
        <translation>One of the club&apos;s towns, published by %1.</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>полиц. участок</source>
        <translation>police station</translation>
    </message>
    <message>
        <source>пивная</source>
        <translation>pub</translation>
    </message>
    <message>
        <source>бар</source>
        <translation>bar</translation>
    </message>
    <message>
        <source>баня</source>
        <translation>bathhouse</translation>
    </message>
    <message>
        <source>шалаш-1</source>
        <translation>hut 1</translation>
    </message>
    <message>
        <source>шалаш-2</source>
        <translation>hut 2</translation>
    </message>
    <message>
        <source>шалаш-3</source>
        <translation>hut 3</translation>
    </message>
    <message>
        <source>шалаш-4</source>
        <translation>hut 4</translation>
    </message>
    <message>
        <source>дом-1</source>
        <translation>house 1</translation>
    </message>
    <message>
        <source>дом-2</source>
        <translation>house 2</translation>
    </message>
    <message>
        <source>повреждённый дом</source>
        <translation>damaged house</translation>
    </message>
    <message>
        <source>повреждённый дом с лампой</source>
        <translation>damaged house with a lamp</translation>
    </message>
    <message>
        <source>куча мусора-1</source>
        <translation>rubbish heap 1</translation>
    </message>
    <message>
        <source>куча мусора-2</source>
        <translation>rubbish heap 2</translation>
    </message>
    <message>
        <source>мусорка</source>
        <translation>bin</translation>
    </message>
    <message>
        <source>школа1</source>
        <translation>school 1</translation>
    </message>
    <message>
        <source>школа1, часть окон погашена</source>
        <translation>school 1, some windows dark</translation>
    </message>
    <message>
        <source>школа1, большая часть окон погашена</source>
        <translation>school 1, most windows dark</translation>
    </message>
    <message>
        <source>высотка1</source>
        <translation>tower 1</translation>
    </message>
    <message>
        <source>высотка1, некоторые окна светятся</source>
        <translation>tower 1, some windows lit</translation>
    </message>
    <message>
        <source>высотка1, почти все окна светятся</source>
        <translation>tower 1, almost all windows lit</translation>
    </message>
    <message>
        <source>высотка4</source>
        <translation>tower 4</translation>
    </message>
    <message>
        <source>высотка4, два окна светятся</source>
        <translation>tower 4, two windows lit</translation>
    </message>
    <message>
        <source>высотка4, многие окна светятся</source>
        <translation>tower 4, many windows lit</translation>
    </message>
    <message>
        <source>высотка4, почти все окна светятся</source>
        <translation>tower 4, almost all windows lit</translation>
    </message>
    <message>
        <source>высотка с магазином COLA</source>
        <translation>tower with a COLA shop</translation>
    </message>
    <message>
        <source>высотка с магазином BEER</source>
        <translation>tower with a BEER shop</translation>
    </message>
    <message>
        <source>высотка10, некоторые окна светятся</source>
        <translation>tower 10, some windows lit</translation>
    </message>
    <message>
        <source>высотка с CASINO</source>
        <translation>tower with a CASINO</translation>
    </message>
    <message>
        <source>супермаркет1</source>
        <translation>supermarket 1</translation>
    </message>
    <message>
        <source>ларёк Warez</source>
        <translation>Warez kiosk</translation>
    </message>
    <message>
        <source>фабрика</source>
        <translation>factory</translation>
    </message>
    <message>
        <source>маленький камень</source>
        <translation>small stone</translation>
    </message>
    <message>
        <source>дерево1</source>
        <translation>tree 1</translation>
    </message>
    <message>
        <source>дерево2</source>
        <translation>tree 2</translation>
    </message>
    <message>
        <source>дерево3</source>
        <translation>tree 3</translation>
    </message>
    <message>
        <source>дерево сухое</source>
        <translation>dead tree</translation>
    </message>
    <message>
        <source>лампа-1 (светит влево)</source>
        <translation>lamp 1 (shines left)</translation>
    </message>
    <message>
        <source>лампа-2 (вправо)</source>
        <translation>lamp 2 (right)</translation>
    </message>
    <message>
        <source>лампа-3 (в обе стороны)</source>
        <translation>lamp 3 (both ways)</translation>
    </message>
    <message>
        <source>верт. фрагм. дороги</source>
        <translation>vert. road piece</translation>
    </message>
    <message>
        <source>STOP нижний</source>
        <translation>STOP, bottom</translation>
    </message>
    <message>
        <source>STOP верхний</source>
        <translation>STOP, top</translation>
    </message>
    <message>
        <source>гор. фрагм. дороги</source>
        <translation>horiz. road piece</translation>
    </message>
    <message>
        <source>STOP лев.</source>
        <translation>STOP, left</translation>
    </message>
    <message>
        <source>STOP прав.</source>
        <translation>STOP, right</translation>
    </message>
    <message>
        <source>перекрёсток</source>
        <translation>crossroads</translation>
    </message>
    <message>
        <source>перекрёсток без верх.</source>
        <translation>crossroads, no top</translation>
    </message>
    <message>
        <source>перекрёсток без ниж.</source>
        <translation>crossroads, no bottom</translation>
    </message>
    <message>
        <source>перекрёсток без лев.</source>
        <translation>crossroads, no left</translation>
    </message>
    <message>
        <source>перекрёсток без прав.</source>
        <translation>crossroads, no right</translation>
    </message>
    <message>
        <source>дерево4</source>
        <translation>tree 4</translation>
    </message>
    <message>
        <source>дерево5</source>
        <translation>tree 5</translation>
    </message>
    <message>
        <source>крупный гор. фрагм. дороги</source>
        <translation>large horiz. road piece</translation>
    </message>
    <message>
        <source>крупный верт. фрагм. дороги</source>
        <translation>large vert. road piece</translation>
    </message>
    <message>
        <source>знак «кирпич»</source>
        <translation>sign &quot;no entry&quot;</translation>
    </message>
    <message>
        <source>знак «стоянка запрещ.»</source>
        <translation>sign &quot;no parking&quot;</translation>
    </message>
    <message>
        <source>знак «остановка запрещ.»</source>
        <translation>sign &quot;no stopping&quot;</translation>
    </message>
    <message>
        <source>знак «макс. скор. 30»</source>
        <translation>sign &quot;speed limit 30&quot;</translation>
    </message>
    <message>
        <source>знак «мин. скор. 10»</source>
        <translation>sign &quot;minimum speed 10&quot;</translation>
    </message>
    <message>
        <source>знак «стоянка»</source>
        <translation>sign &quot;parking&quot;</translation>
    </message>
    <message>
        <source>тыльная сторона квадратного знака</source>
        <translation>back of a square sign</translation>
    </message>
    <message>
        <source>тыльная сторона круглого знака</source>
        <translation>back of a round sign</translation>
    </message>
    <message>
        <source>верт. дорога / конец полосы, верх.-прав.</source>
        <translation>vert. road / lane ends, top right</translation>
    </message>
    <message>
        <source>верт. дорога / конец полосы, ниж.-прав.</source>
        <translation>vert. road / lane ends, bottom right</translation>
    </message>
    <message>
        <source>верт. дорога / конец полосы, ниж.-лев.</source>
        <translation>vert. road / lane ends, bottom left</translation>
    </message>
    <message>
        <source>верт. дорога / конец полосы, верх.-лев.</source>
        <translation>vert. road / lane ends, top left</translation>
    </message>
    <message>
        <source>верт. дорога / примык. полосы, справа</source>
        <translation>vert. road / lane joins, right</translation>
    </message>
    <message>
        <source>верт. дорога / примык. полосы, слева</source>
        <translation>vert. road / lane joins, left</translation>
    </message>
    <message>
        <source>верт. дорога / примык. стоянки справа</source>
        <translation>vert. road / parking joins, right</translation>
    </message>
    <message>
        <source>верт. дорога / примык. стоянки слева</source>
        <translation>vert. road / parking joins, left</translation>
    </message>
    <message>
        <source>верт. дорога / стоянка справа</source>
        <translation>vert. road / parking on the right</translation>
    </message>
    <message>
        <source>верт. дорога / стоянка слева</source>
        <translation>vert. road / parking on the left</translation>
    </message>
    <message>
        <source>верт. дорога: двойн. разд. линия</source>
        <translation>vert. road: double centre line</translation>
    </message>
    <message>
        <source>гориз. дорога: двойн. разд. линия</source>
        <translation>horiz. road: double centre line</translation>
    </message>
    <message>
        <source>полицейский</source>
        <translation>policeman</translation>
    </message>
    <message>
        <source>красный круг</source>
        <translation>red circle</translation>
    </message>
    <message>
        <source>жёлтый эллипс</source>
        <translation>yellow ellipse</translation>
    </message>
    <message>
        <source>зелёный квадрат</source>
        <translation>green square</translation>
    </message>
</context>
<context>
    <name>ChampionshipStore</name>
    <message>
        <source>Ошибка при чтении реестра</source>
        <translation>Could not read the player store</translation>
    </message>
    <message>
        <source>Ошибка при записи в реестр</source>
        <translation>Could not write to the player store</translation>
    </message>
    <message>
        <source>Возможно, требуются права администратора
Советую сообщить об ошибке автору программы</source>
        <translation>You may need other access rights to the store.
Please report this error to the game&apos;s authors.</translation>
    </message>
    <message>
        <source>Исход матча</source>
        <translation>Match result</translation>
    </message>
    <message>
        <source>ПОБЕДА</source>
        <translation>VICTORY</translation>
    </message>
    <message>
        <source>Вы поставили рекорд!
Он будет внесён в таблицу
локального чемпионата.</source>
        <translation>You set a record!
It goes into the local
championship table.</translation>
    </message>
    <message>
        <source>ПОЗДРАВЛЯЮ</source>
        <translation>CONGRATULATIONS</translation>
    </message>
    <message>
        <source>Поражение</source>
        <translation>Defeat</translation>
    </message>
    <message>
        <source>Трибунал</source>
        <translation>Court-martial</translation>
    </message>
</context>
<context>
    <name>ChampionshipTable</name>
    <message>
        <source>Кто</source>
        <translation>Who</translation>
    </message>
    <message>
        <source>очки</source>
        <translation>points</translation>
    </message>
    <message>
        <source>поймал</source>
        <translation>caught</translation>
    </message>
    <message>
        <source>побед</source>
        <translation>wins</translation>
    </message>
    <message>
        <source>поражений</source>
        <translation>defeats</translation>
    </message>
    <message>
        <source>трибуналов</source>
        <translation>trials</translation>
    </message>
</context>
<context>
    <name>ClubPlayers</name>
    <message>
        <source>Вы поставили рекорд!
Он будет внесён в таблицу
чемпионата клуба.</source>
        <translation>You have set a record!
It will go into the table
of the club championship.</translation>
    </message>
    <message>
        <source>ЧЕМПИОНАТ КЛУБА</source>
        <translation>CLUB CHAMPIONSHIP</translation>
    </message>
    <message>
        <source>ЧЕМПИОНАТ КЛУБА «%1»</source>
        <translation>CLUB CHAMPIONSHIP “%1”</translation>
    </message>
    <message>
        <source>Такой логин клуб не примет: он длиннее 256 байт
или содержит управляющие символы.</source>
        <translation>The club cannot take this login: it is longer
than 256 bytes or holds control characters.</translation>
    </message>
    <message>
        <source>Неверный логин</source>
        <translation>Unusable login</translation>
    </message>
    <message>
        <source>Повтор этой игры в клубе не найден или повреждён.</source>
        <translation>The club has no replay of this game, or it is damaged.</translation>
    </message>
    <message>
        <source>Вы не дождались ответа клуба.
Попробуйте ещё раз.</source>
        <translation>You stopped waiting for the club.
Please try again.</translation>
    </message>
    <message>
        <source>Подключение к клубу</source>
        <translation>Connecting to the club</translation>
    </message>
    <message>
        <source>Вход участника</source>
        <translation>Logging in</translation>
    </message>
    <message>
        <source>Проверка логина</source>
        <translation>Checking the login</translation>
    </message>
    <message>
        <source>Регистрация участника</source>
        <translation>Registering the player</translation>
    </message>
    <message>
        <source>Отправка результата</source>
        <translation>Sending the result</translation>
    </message>
    <message>
        <source>Отправка результатов</source>
        <translation>Sending the results</translation>
    </message>
    <message>
        <source>Список игр</source>
        <translation>Fetching your matches</translation>
    </message>
    <message>
        <source>Повтор игры</source>
        <translation>Fetching the replay</translation>
    </message>
    <message>
        <source>Повтор рекорда</source>
        <translation>Fetching the record&apos;s replay</translation>
    </message>
    <message>
        <source>Таблица чемпионата</source>
        <translation>Fetching the championship table</translation>
    </message>
    <message>
        <source>Клуб</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Новый пароль</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Это имя слишком похоже на имя другого игрока.
Выберите себе другой логин.</source>
        <translation>This name looks too much like another player&apos;s.
Please choose a different login.</translation>
    </message>
    <message>
        <source>В логине есть невидимые символы
или знаки направления письма.
Клуб такой логин не примет.</source>
        <translation>The login holds invisible characters
or text direction marks.
The club will not accept it.</translation>
    </message>
    <message>
        <source>Логин не может начинаться
или кончаться пробелом.</source>
        <translation>A login cannot begin
or end with a space.</translation>
    </message>
    <message>
        <source>Администратор клуба отстранил этого участника:
войти под этим логином нельзя.</source>
        <translation>The club&apos;s administrator has banned this player:
this login cannot be used.</translation>
    </message>
    <message>
        <source>Администратор клуба сбросил пароль этого участника.
Задайте свой новый пароль.</source>
        <translation>The club&apos;s administrator has reset this player&apos;s password.
Please choose a new password.</translation>
    </message>
    <message>
        <source>Ваш сеанс в клубе закончился. Войдите снова:
результаты сохранены и будут отправлены после входа.</source>
        <translation>Your club session has ended. Please log in again:
your results are kept and will be sent after you log in.</translation>
    </message>
    <message>
        <source>Города клуба</source>
        <translation>The club&apos;s towns</translation>
    </message>
    <message>
        <source>Публикация в клубе</source>
        <translation>Publishing to the club</translation>
    </message>
    <message>
        <source>Чтобы опубликовать город, войдите в клуб.</source>
        <translation>Log in to the club to publish a town.</translation>
    </message>
    <message>
        <source>Клуб не примет этот город: его имя должно быть не длиннее 256 байт,
без управляющих символов и пробелов по краям, а файл не больше 256 КБ.</source>
        <translation>The club will not take this town: its name must be at most 256 bytes,
with no control characters or spaces at either end, and its file at most 256 KB.</translation>
    </message>
    <message>
        <source>Публикация города</source>
        <translation>Publishing the town</translation>
    </message>
    <message>
        <source>Город «%1» опубликован в клубе.
У него уже есть своя таблица; в чемпионат клуба он войдёт,
когда его одобрит администратор.</source>
        <translation>The town “%1” is published to the club.
It has its own table now; it joins the club&apos;s championship
once the administrator approves it.</translation>
    </message>
    <message>
        <source>Этот город уже есть в клубе под именем «%1»,
но администратор клуба снял его.</source>
        <translation>The club already has this town, as “%1”,
but the club&apos;s administrator has withdrawn it.</translation>
    </message>
    <message>
        <source>Этот город уже есть в клубе под именем «%1».</source>
        <translation>The club already has this town, as “%1”.</translation>
    </message>
    <message>
        <source>Клуб не узнал ваш вход.
Войдите снова.</source>
        <translation>The club no longer knows your login.
Please log in again.</translation>
    </message>
    <message>
        <source>Вы уже опубликовали в клубе %1 городов:
больше клуб от одного игрока не принимает.</source>
        <translation>You have published %1 towns to the club:
it takes no more from one player.</translation>
    </message>
    <message>
        <source>Клуб не принял этот город.</source>
        <translation>The club did not take this town.</translation>
    </message>
    <message>
        <source>Город клуба</source>
        <translation>The club&apos;s town</translation>
    </message>
    <message>
        <source>Рекорды уровня</source>
        <translation>Level records</translation>
    </message>
    <message>
        <source>Успехи по городам</source>
        <translation>Your towns</translation>
    </message>
</context>
<context>
    <name>ClubProblem</name>
    <message>
        <source>Не пишите пароль в строку подключения:
она хранится открыто. Запишите пароль в файл ~/.pgpass.</source>
        <translation>Do not put the password in the connection string:
it is kept in plain text. Put the password in ~/.pgpass.</translation>
    </message>
    <message>
        <source>Сервер клуба не отвечает.
Проверьте адрес сервера и сеть.</source>
        <translation>The club&apos;s server does not answer.
Check the server&apos;s address and the network.</translation>
    </message>
    <message>
        <source>Сервер клуба отказал в подключении.
Сообщите об этом администратору клуба.</source>
        <translation>The club&apos;s server refused the connection.
Please tell the club&apos;s administrator.</translation>
    </message>
    <message>
        <source>В этой базе данных нет клуба Эквило.</source>
        <translation>This database holds no Equilo club.</translation>
    </message>
    <message>
        <source>Клуб создан более новой версией Эквило.
Обновите игру.</source>
        <translation>The club was made by a newer version of Equilo.
Please update the game.</translation>
    </message>
    <message>
        <source>Клуб создан более старой версией Эквило.
Попросите администратора клуба
выполнить equilo-club upgrade.</source>
        <translation>The club was made by an older version of Equilo.
Ask the club&apos;s administrator
to run equilo-club upgrade.</translation>
    </message>
    <message>
        <source>Связь с сервером клуба прервалась.</source>
        <translation>The connection to the club&apos;s server was lost.</translation>
    </message>
    <message>
        <source>Сервер клуба не выполнил запрос.
Сообщите об этом администратору клуба.</source>
        <translation>The club&apos;s server did not carry out the request.
Please tell the club&apos;s administrator.</translation>
    </message>
    <message>
        <source>Клуб</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Сертификат сервера клуба не прошёл проверку.
Проверьте файл ~/.postgresql/root.crt
и имя сервера в строке подключения.</source>
        <translation>The club server&apos;s certificate was not accepted.
Check ~/.postgresql/root.crt
and the server name in the connection string.</translation>
    </message>
    <message>
        <source>Сервер клуба не ответил вовремя.
Попробуйте ещё раз чуть позже.</source>
        <translation>The club&apos;s server did not answer in time.
Please try again a little later.</translation>
    </message>
    <message>
        <source>Строка подключения к клубу записана с ошибкой.
Пример: host=club.example.org dbname=equilo user=pc01 sslmode=verify-full</source>
        <translation>The club&apos;s connection string is malformed.
Example: host=club.example.org dbname=equilo user=pc01 sslmode=verify-full</translation>
    </message>
    <message>
        <source>Сервер клуба не принял роль этой машины или её пароль.
Проверьте user= в строке подключения и пароль
в файле ~/.pgpass. Если машину убрали из клуба,
попросите администратора дать ей новую роль.</source>
        <translation>The club&apos;s server did not accept this machine&apos;s role or its password.
Check user= in the connection string and the password
in ~/.pgpass. If the machine was taken out of the club,
ask the administrator for a new role for it.</translation>
    </message>
</context>
<context>
    <name>ClubTownCache</name>
    <message>
        <source>Клуб назвал город неверно</source>
        <translation>The club listed the town under a bad name</translation>
    </message>
    <message>
        <source>Клуб не прислал файл города</source>
        <translation>The club did not send the town&apos;s file</translation>
    </message>
    <message>
        <source>Клуб прислал другой город</source>
        <translation>The club sent a different town</translation>
    </message>
    <message>
        <source>Файл города негде сохранить</source>
        <translation>The town&apos;s file cannot be saved here</translation>
    </message>
</context>
<context>
    <name>EndOfMatch</name>
    <message>
        <source>Да, он был мужественным Эквило. Но на важном задании он ошибся и подорвал себя гранатой.
Он навечно останется в нашей памяти...</source>
        <translation>Yes, he was a brave Equilo. But on an important mission he made a mistake and blew himself up with his own grenade.
He will live in our memory forever...</translation>
    </message>
    <message>
        <source>Речь капитана-куба:</source>
        <translation>Speech of the Cube Captain:</translation>
    </message>
</context>
<context>
    <name>EndScreens</name>
    <message>
        <source>Победа!</source>
        <translation>Victory!</translation>
    </message>
    <message>
        <source>А вы получили повышение</source>
        <translation>And you&apos;ve been promoted</translation>
    </message>
    <message>
        <source>и стали трёхмерным кубом</source>
        <translation>to a three-dimensional cube</translation>
    </message>
    <message>
        <source>Ёnd....</source>
        <translation>Ënd....</translation>
    </message>
    <message>
        <source>Пьяный негодяй!</source>
        <translation>Drunken scoundrel!</translation>
    </message>
    <message>
        <source>Ты кого взорвал, идиот?! Под трибунал пойдёшь!</source>
        <translation>Who did you blow up, idiot?! Court-martial for you!</translation>
    </message>
    <message numerus="yes">
        <source>Все %n смутьянов схвачены!  </source>
        <translation>
            <numerusform>%n rebel rounded up!  </numerusform>
            <numerusform>All %n rebels rounded up!  </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Эквило</source>
        <translation>Equilo</translation>
    </message>
    <message>
        <source>РЕДАКТОР</source>
        <translation>EDITOR</translation>
    </message>
    <message>
        <source>Пробел -граната</source>
        <translation>Space - grenade</translation>
    </message>
    <message>
        <source>Esc -выход</source>
        <translation>Esc - quit</translation>
    </message>
    <message>
        <source>Поймал:</source>
        <translation>Caught:</translation>
    </message>
    <message>
        <source>смутьянов</source>
        <translation>rebels</translation>
    </message>
    <message>
        <source>Осталось:</source>
        <translation>To catch:</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
</context>
<context>
    <name>GameApplication</name>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Эквило</source>
        <translation>Equilo</translation>
    </message>
</context>
<context>
    <name>InsertChoice</name>
    <message>
        <source>препятствие</source>
        <translation>obstacle</translation>
    </message>
    <message>
        <source>декорация</source>
        <translation>decoration</translation>
    </message>
    <message>
        <source>субъект</source>
        <translation>subject</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>Пробел</source>
        <translation>Space</translation>
    </message>
</context>
<context>
    <name>Keyboard</name>
    <message>
        <source>Вы и правда хотите выйти из игры?</source>
        <translation>Do you really want to leave the game?</translation>
    </message>
    <message>
        <source>ОЧЕНЬ ВАЖНЫЙ Вопрос:</source>
        <translation>A VERY IMPORTANT Question:</translation>
    </message>
    <message>
        <source>Имей в виду, что такая «победа» не считается!</source>
        <translation>Mind you, a &quot;victory&quot; like this does not count!</translation>
    </message>
    <message>
        <source>УРА! Debug-победа...</source>
        <translation>HOORAY! Debug victory...</translation>
    </message>
</context>
<context>
    <name>LevelEditor</name>
    <message>
        <source>Полицейского удалить нельзя:
без него уровень не сыграть.</source>
        <translation>The policeman cannot be deleted:
without him the level cannot be played.</translation>
    </message>
    <message>
        <source>Не могу удалить</source>
        <translation>Cannot delete</translation>
    </message>
    <message>
        <source>Это последнее препятствие.</source>
        <translation>This is the last obstacle.</translation>
    </message>
    <message>
        <source>Это последняя декорация.</source>
        <translation>This is the last decoration.</translation>
    </message>
    <message>
        <source>
В уровне должны остаться хотя бы одно препятствие
и одна декорация, иначе его нельзя будет открыть.</source>
        <translation>
A level needs at least one obstacle
and one decoration, or it can never be opened again.</translation>
    </message>
    <message>
        <source>Новый уровень</source>
        <translation>New level</translation>
    </message>
    <message>
        <source> — Эквило</source>
        <translation> — Equilo</translation>
    </message>
    <message>
        <source>Запись уровня</source>
        <translation>Save level</translation>
    </message>
    <message>
        <source>Уровень Эквило</source>
        <translation>Equilo level</translation>
    </message>
    <message>
        <source>Текстовый файл</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>Не удалось записать уровень в файл
%1
Проверьте, что папка существует и доступна для записи.</source>
        <translation>Could not save the level to the file
%1
Check that the folder exists and can be written to.</translation>
    </message>
    <message>
        <source>ОШИБКА записи</source>
        <translation>Save ERROR</translation>
    </message>
    <message>
        <source>Вы и правда хотите
завершить редактирование?</source>
        <translation>Do you really want
to stop editing?</translation>
    </message>
    <message>
        <source>Сохранили ли Вы уровень перед выходом?</source>
        <translation>Did you save the level before leaving?</translation>
    </message>
    <message>
        <source>Сохранить изменения в уровне?</source>
        <translation>Save the changes to the level?</translation>
    </message>
    <message>
        <source>Выход из редактора</source>
        <translation>Leaving the editor</translation>
    </message>
    <message>
        <source>Не хватает памяти!</source>
        <translation>Out of memory!</translation>
    </message>
    <message>
        <source>ПРОБЛЕМА</source>
        <translation>PROBLEM</translation>
    </message>
    <message>
        <source>Извини, число субъектов
программно ограничено до %1.
Больше добавить никого нельзя :-(
Если тебя это утешит, то можешь
вместо этого добавить зданий
или декораций.</source>
        <translation>Sorry, the number of subjects
is limited to %1.
No one else can be added :-(
If it helps, you can add
buildings or decorations
instead.</translation>
    </message>
    <message>
        <source>Не могу добавить субъекта</source>
        <translation>Cannot add a subject</translation>
    </message>
    <message>
        <source>В уровне нет ни одного смутьяна: победа будет засчитана сразу.</source>
        <translation>The level has no rebels: it will count as won at once.</translation>
    </message>
    <message>
        <source>Опубликовать можно только записанный уровень.
Записать его сейчас?</source>
        <translation>Only a saved level can be published.
Save it now?</translation>
    </message>
    <message>
        <source>Опубликовать в клубе</source>
        <translation>Publish to the club</translation>
    </message>
</context>
<context>
    <name>LevelLaunch</name>
    <message>
        <source>Открыть уровень</source>
        <translation>Open level</translation>
    </message>
    <message>
        <source>Уровень Эквило (eqv)</source>
        <translation>Equilo level (eqv)</translation>
    </message>
    <message>
        <source>Текстовый файл (txt)</source>
        <translation>Text file (txt)</translation>
    </message>
    <message>
        <source>Всё подряд</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>LevelProperties</name>
    <message>
        <source>Левый верхний угол игровой области</source>
        <translation>Top left corner of the play area</translation>
    </message>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <source>Размеры игровой области</source>
        <translation>Size of the play area</translation>
    </message>
    <message>
        <source>ширина:</source>
        <translation>width:</translation>
    </message>
    <message>
        <source>высота:</source>
        <translation>height:</translation>
    </message>
    <message>
        <source>Левый верхний угол стартового поля</source>
        <translation>Top left corner of the start field</translation>
    </message>
    <message>
        <source>Экипировка</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>радиоуправляемых гранат:</source>
        <translation>remote-controlled grenades:</translation>
    </message>
    <message>
        <source>Неверное значение</source>
        <translation>Invalid value</translation>
    </message>
    <message>
        <source>«%1» — не целое число.
%2, %3
Введите целое число от %4 до %5.</source>
        <translation>&quot;%1&quot; is not a whole number.
%2, %3
Enter a whole number from %4 to %5.</translation>
    </message>
    <message>
        <source>Игровая область с таким углом и размерами
выходит за пределы карты.
Уменьшите размеры или сдвиньте угол.</source>
        <translation>A play area with this corner and size
goes beyond the map.
Make it smaller or move the corner.</translation>
    </message>
</context>
<context>
    <name>LibSodium</name>
    <message>
        <source>Не удалось загрузить библиотеку libsodium (пакет libsodium23): пароли нельзя ни задать, ни проверить.</source>
        <translation>The libsodium library (package libsodium23) could not be loaded: passwords can be neither set nor checked.</translation>
    </message>
</context>
<context>
    <name>LocalPlayers</name>
    <message>
        <source>Не удалось создать участника: не хватает памяти.</source>
        <translation>Could not create the player: out of memory.</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>ЛОКАЛЬНЫЙ ЧЕМПИОНАТ</source>
        <translation>LOCAL CHAMPIONSHIP</translation>
    </message>
</context>
<context>
    <name>LoginChecks</name>
    <message>
        <source>Пожалуйста, сначала введите логин.</source>
        <translation>Please enter your login first.</translation>
    </message>
    <message>
        <source>Не указан логин</source>
        <translation>No login given</translation>
    </message>
    <message>
        <source>Пожалуйста, введите пароль.</source>
        <translation>Please enter your password.</translation>
    </message>
    <message>
        <source>Не указан пароль</source>
        <translation>No password given</translation>
    </message>
    <message>
        <source>Попробуйте сначала зарегистрироваться,
нажав кнопку &quot;Новый участник...&quot;</source>
        <translation>Try registering first
with the &quot;New player...&quot; button.</translation>
    </message>
    <message>
        <source>Нет такого участника!</source>
        <translation>No such player!</translation>
    </message>
    <message>
        <source>Вводите пароль аккуратнее.
Проверьте, не нажат ли Caps Lock
и какой установлен язык.</source>
        <translation>Type the password more carefully.
Check that Caps Lock is off
and which keyboard layout is on.</translation>
    </message>
    <message>
        <source>Неверный пароль</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Пароль и повтор пароля не совпадают.</source>
        <translation>The password and its repetition differ.</translation>
    </message>
    <message>
        <source>Вы ошиблись</source>
        <translation>Oops</translation>
    </message>
    <message>
        <source>Извините, но участник с таким ником
уже есть. Выберите себе другой логин.</source>
        <translation>Sorry, a player with this nickname
already exists. Please choose another login.</translation>
    </message>
    <message>
        <source>Неверный логин</source>
        <translation>Login taken</translation>
    </message>
    <message>
        <source>Новый пароль не задан.
Без него войти нельзя.</source>
        <translation>No new password was set.
You cannot log in without one.</translation>
    </message>
    <message>
        <source>Новый пароль</source>
        <translation>New password</translation>
    </message>
</context>
<context>
    <name>MenuStates</name>
    <message>
        <source>Войти</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Выйти</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>Разлогиниться</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>Залогиниться</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Вперёд!</source>
        <translation>Let&apos;s go!</translation>
    </message>
</context>
<context>
    <name>OpenAlCuePlayer</name>
    <message>
        <source>звуковое устройство не найдено, игра идёт без звука</source>
        <translation>no sound device found, the game plays without sound</translation>
    </message>
</context>
<context>
    <name>PauseCaption</name>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>QtEditorUi</name>
    <message>
        <source>Вставить</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Декорацию</source>
        <translation>Decoration</translation>
    </message>
    <message>
        <source>Препятствие</source>
        <translation>Obstacle</translation>
    </message>
    <message>
        <source>Субъекта</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Свойства карты</source>
        <translation>Map properties</translation>
    </message>
    <message>
        <source>Записать...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Выйти</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Опубликовать в клубе</source>
        <translation>Publish to the club</translation>
    </message>
</context>
<context>
    <name>QtToolkit</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Тип файлов:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует.
Заменить его?</source>
        <translation>The file &quot;%1&quot; already exists.
Replace it?</translation>
    </message>
    <message>
        <source>Клуб</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Ждём клуб...</source>
        <translation>Waiting for the club...</translation>
    </message>
</context>
<context>
    <name>ReplayCheckRun</name>
    <message>
        <source>Эквило</source>
        <translation>Equilo</translation>
    </message>
    <message>
        <source>Проверка повтора матча...</source>
        <translation>Checking the match replay...</translation>
    </message>
</context>
<context>
    <name>ReplayFileOpen</name>
    <message>
        <source>Просмотр повтора</source>
        <translation>Watching a replay</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл повтора:
%1
Файла нет, он не читается или это не обычный файл.</source>
        <translation>Cannot open the replay file:
%1
It does not exist, cannot be read, or is not a regular file.</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик для повтора Эквило: он повреждён или это не повтор.</source>
        <translation>The file %1 is too large for an Equilo replay: it is damaged or not a replay.</translation>
    </message>
    <message>
        <source>Файл %1 — не повтор Эквило.</source>
        <translation>The file %1 is not an Equilo replay.</translation>
    </message>
    <message>
        <source>Повтор %1 записан в формате, которого эта версия игры не знает.
Откройте его той версией Эквило, которая его записала.</source>
        <translation>The replay %1 is in a format this version of the game does not know.
Open it with the version of Equilo that recorded it.</translation>
    </message>
    <message>
        <source>Повтор %1 повреждён (строка %2) и не может быть показан.</source>
        <translation>The replay %1 is damaged (line %2) and cannot be shown.</translation>
    </message>
    <message>
        <source>Повтор %1 сыгран по правилам версии %2, а у этой версии игры правила другие: матч пошёл бы не так, как был сыгран.</source>
        <translation>The replay %1 was played under rules version %2, and this version of the game has other rules: the match would not go as it was played.</translation>
    </message>
</context>
<context>
    <name>ReplayFileWatch</name>
    <message>
        <source>Повтор %1 не прошёл проверку: итог этого матча не засчитали бы.
Причина: %2</source>
        <translation>The replay %1 does not check out: this match&apos;s result would not count.
Reason: %2</translation>
    </message>
</context>
<context>
    <name>ReplayTexts</name>
    <message>
        <source>Выход (Esc)</source>
        <translation>Left (Esc)</translation>
    </message>
    <message>
        <source>Победа</source>
        <translation>Victory</translation>
    </message>
    <message>
        <source>Поражение</source>
        <translation>Defeat</translation>
    </message>
    <message>
        <source>Трибунал</source>
        <translation>Court-martial</translation>
    </message>
    <message>
        <source>Без исхода</source>
        <translation>No outcome</translation>
    </message>
    <message>
        <source>Повтор: %1</source>
        <translation>Replay: %1</translation>
    </message>
    <message>
        <source>Повтор: %1, %2</source>
        <translation>Replay: %1, %2</translation>
    </message>
</context>
<context>
    <name>Toolkit</name>
    <message>
        <source>Файл «%1» не найден.</source>
        <translation>The file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>«%1» — не обычный файл, уровень из него не прочитать.</source>
        <translation>&quot;%1&quot; is not a regular file; no level can be read from it.</translation>
    </message>
    <message>
        <source>Папка «%1» не существует.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Файл «%1» защищён от записи.
Выберите другое имя.</source>
        <translation>The file &quot;%1&quot; is write-protected.
Please choose another name.</translation>
    </message>
</context>
<context>
    <name>equilo::AboutDialog</name>
    <message>
        <source>Об игре</source>
        <translation>About the game</translation>
    </message>
    <message>
        <source>Замечательная компьютерная игра</source>
        <translation>A remarkable computer game</translation>
    </message>
    <message>
        <source>Эквило</source>
        <translation>Equilo</translation>
    </message>
    <message>
        <source>Придумано, нарисовано и запрограммировано командой Эквило. Игра и её уровни делаются с удовольствием и для удовольствия.</source>
        <translation>Dreamed up, drawn and programmed by the Equilo team. The game and its levels are made with pleasure, for pleasure.</translation>
    </message>
    <message>
        <source> Также в создании игры участвовали: </source>
        <translation> Also taking part in making the game: </translation>
    </message>
    <message>
        <source>Звуковая группа Эквило — звуки</source>
        <translation>The Equilo sound group — sounds</translation>
    </message>
    <message>
        <source>Художники Эквило — графика и новые идеи</source>
        <translation>The Equilo artists — graphics and new ideas</translation>
    </message>
    <message>
        <source>Испытатели Эквило — звуки и новые идеи</source>
        <translation>The Equilo testers — sounds and new ideas</translation>
    </message>
    <message>
        <source>Игра пока еще сырая. Но Вы можете делать для неё уровни (попробуйте!). Не знаю, к какому жанру отнести игру - если Вы знаете, то напишите мне:) Идеи, новая графика, звуки также будут приняты с благодарностью.</source>
        <translation>The game is still a bit raw. But you can make levels for it (give it a try!). I don&apos;t know which genre it belongs to - if you do, drop me a line :) Ideas, new graphics and sounds are also gratefully welcome.</translation>
    </message>
    <message>
        <source>Отпад!!!</source>
        <translation>Awesome!!!</translation>
    </message>
    <message>
        <source>Нажимай, если ты в отпаде</source>
        <translation>Press it if you&apos;re blown away</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>equilo::CampaignEndDialog</name>
    <message>
        <source>Город очищен!</source>
        <translation>Town cleared!</translation>
    </message>
    <message>
        <source>Поражение</source>
        <translation>Defeat</translation>
    </message>
    <message>
        <source>Трибунал</source>
        <translation>Court-martial</translation>
    </message>
    <message>
        <source>Матч прерван</source>
        <translation>Match abandoned</translation>
    </message>
    <message>
        <source>Очки: %1</source>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>Время: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Следующий: %1</source>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>Следующий город</source>
        <translation>Next town</translation>
    </message>
    <message>
        <source>Ещё раз</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>В меню</source>
        <translation>To the menu</translation>
    </message>
    <message>
        <source>Ваш лучший: очки %1, время %2</source>
        <translation>Your best: %1 points in %2</translation>
    </message>
    <message>
        <source>Лучший из всех: %1, очки %2, время %3</source>
        <translation>Best of all: %1, %2 points in %3</translation>
    </message>
</context>
<context>
    <name>equilo::CampaignTableDialog</name>
    <message>
        <source>Рекорды уровня: %1</source>
        <translation>Town records: %1</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Попыток</source>
        <translation>Tries</translation>
    </message>
    <message>
        <source>Смотреть</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Этот город ещё никто не играл.</source>
        <translation>Nobody has played this town yet.</translation>
    </message>
    <message numerus="yes">
        <source>Играли: %n</source>
        <translation>
            <numerusform>Played by %n player</numerusform>
            <numerusform>Played by %n players</numerusform>
        </translation>
    </message>
    <message>
        <source>Повтор лучшей игры игрока %1 на этом уровне не сохранён.</source>
        <translation>The replay of %1&apos;s best game in this town was not kept.</translation>
    </message>
</context>
<context>
    <name>equilo::CampaignWindow</name>
    <message>
        <source>Кампания</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Играть</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Рекорды уровня</source>
        <translation>Town records</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>недоступен</source>
        <translation>unavailable</translation>
    </message>
    <message>
        <source>закрыт</source>
        <translation>locked</translation>
    </message>
    <message>
        <source>пройден: %1</source>
        <translation>cleared: %1</translation>
    </message>
    <message>
        <source>открыт</source>
        <translation>open</translation>
    </message>
    <message>
        <source>В кампании нет городов.</source>
        <translation>The campaign has no towns.</translation>
    </message>
    <message>
        <source>Город недоступен: %1</source>
        <translation>Town unavailable: %1</translation>
    </message>
    <message>
        <source>Ваш лучший: очки %1, время %2</source>
        <translation>Your best: %1 points in %2</translation>
    </message>
    <message>
        <source>Вы его ещё не прошли</source>
        <translation>You have not cleared it yet</translation>
    </message>
    <message numerus="yes">
        <source>попыток: %n</source>
        <translation>
            <numerusform>%n try</numerusform>
            <numerusform>%n tries</numerusform>
        </translation>
    </message>
    <message>
        <source>Лучший из всех: %1, очки %2, время %3</source>
        <translation>Best of all: %1, %2 points in %3</translation>
    </message>
    <message>
        <source>Его ещё никто не прошёл</source>
        <translation>Nobody has cleared it yet</translation>
    </message>
    <message>
        <source>Откроется, когда будет пройден город перед ним.</source>
        <translation>Opens once the town before it is cleared.</translation>
    </message>
</context>
<context>
    <name>equilo::ChampionshipDialog</name>
    <message>
        <source>ЛОКАЛЬНЫЙ ЧЕМПИОНАТ</source>
        <translation>LOCAL CHAMPIONSHIP</translation>
    </message>
    <message>
        <source>Смотреть</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Повтор рекордного матча выбранного игрока</source>
        <translation>The replay of the chosen player&apos;s record match</translation>
    </message>
    <message>
        <source>* рекорд ждёт проверки повтора</source>
        <translation>* record waiting for its replay&apos;s check</translation>
    </message>
    <message>
        <source>Ваше место: %1</source>
        <translation>Your place: %1</translation>
    </message>
</context>
<context>
    <name>equilo::ClubDialog</name>
    <message>
        <source>Клуб</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Строка подключения к базе данных клуба (PostgreSQL):</source>
        <translation>Connection string of the club&apos;s database (PostgreSQL):</translation>
    </message>
    <message>
        <source>Подключиться</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Без клуба</source>
        <translation>No club</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сейчас: без клуба, игроки этой машины.</source>
        <translation>Now: no club, this machine&apos;s players.</translation>
    </message>
    <message>
        <source>Сейчас: клуб (сервер пока не отвечал).</source>
        <translation>Now: a club (its server has not answered yet).</translation>
    </message>
    <message>
        <source>Сейчас: клуб «%1».</source>
        <translation>Now: the club “%1”.</translation>
    </message>
    <message>
        <source>Подключение к клубу</source>
        <translation>Connecting to the club</translation>
    </message>
    <message>
        <source>user= — роль этой машины; её пароль — в ~/.pgpass, не в строке.</source>
        <translation>user= is this machine&apos;s own role; its password goes in ~/.pgpass, not here.</translation>
    </message>
</context>
<context>
    <name>equilo::GameWindow</name>
    <message>
        <source>Эквило</source>
        <translation>Equilo</translation>
    </message>
    <message>
        <source>Конец повтора: любая клавиша — выйти</source>
        <translation>End of the replay: any key leaves</translation>
    </message>
    <message>
        <source>×%1   P — пауза, 1 2 4 — скорость, F1 — клавиши</source>
        <translation>×%1   P pause, 1 2 4 speed, F1 keys</translation>
    </message>
    <message>
        <source>Звук выключен</source>
        <translation>Sound off</translation>
    </message>
    <message>
        <source>Звук включён, но звукового устройства нет</source>
        <translation>Sound on, but there is no sound device</translation>
    </message>
    <message>
        <source>Звук включён</source>
        <translation>Sound on</translation>
    </message>
</context>
<context>
    <name>equilo::InsertObjectDialog</name>
    <message>
        <source>Вставка объекта</source>
        <translation>Insert object</translation>
    </message>
    <message>
        <source>Тип объекта:</source>
        <translation>Object type:</translation>
    </message>
    <message>
        <source>Номер:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>equilo::KeyBindingsDialog</name>
    <message>
        <source>Влево</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вправо</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Граната</source>
        <translation>Grenade</translation>
    </message>
    <message>
        <source>Приблизить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Отдалить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Геймпад</source>
        <translation>Gamepad</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Щёлкните по клетке и нажмите клавишу. Del стирает клавишу, Esc отменяет выбор.</source>
        <translation>Click a cell and press a key. Del clears the key, Esc cancels the choice.</translation>
    </message>
    <message>
        <source>Нажмите клавишу…</source>
        <translation>Press a key…</translation>
    </message>
    <message>
        <source>Клавиша %1 занята самой игрой.</source>
        <translation>The key %1 belongs to the game itself.</translation>
    </message>
    <message>
        <source>Клавиша %1 уже занята: %2. Сначала сотрите её там.</source>
        <translation>The key %1 is already taken: %2. Clear it there first.</translation>
    </message>
</context>
<context>
    <name>equilo::KeyHelpWindow</name>
    <message>
        <source>+ и − на цифровой клавиатуре или в основном ряду (= как +)</source>
        <translation>+ and − on the numeric pad or the main row (= as +)</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>разогнать Эквило в ту сторону (каждое нажатие прибавляет скорость)</source>
        <translation>speed Equilo up that way (each press adds speed)</translation>
    </message>
    <message>
        <source>заложить гранату; следующий пробел её взрывает</source>
        <translation>lay a grenade; the next Space sets it off</translation>
    </message>
    <message>
        <source>заложить гранату; следующее нажатие её взрывает</source>
        <translation>lay a grenade; the next press sets it off</translation>
    </message>
    <message>
        <source>приблизить и отдалить город</source>
        <translation>zoom the town in and out</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>пауза; те же клавиши продолжают игру</source>
        <translation>pause; the same keys resume the game</translation>
    </message>
    <message>
        <source>выйти из игры</source>
        <translation>leave the game</translation>
    </message>
    <message>
        <source>любая клавиша, кроме стрелок</source>
        <translation>any key except the arrows</translation>
    </message>
    <message>
        <source>любая клавиша, кроме клавиш движения</source>
        <translation>any key except the movement keys</translation>
    </message>
    <message>
        <source>после конца игры закрыть окно</source>
        <translation>close the window after the match</translation>
    </message>
    <message>
        <source>Геймпад</source>
        <translation>Gamepad</translation>
    </message>
    <message>
        <source>крестовина, левый стик</source>
        <translation>d-pad, left stick</translation>
    </message>
    <message>
        <source>как стрелки</source>
        <translation>like the arrows</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>граната, как пробел</source>
        <translation>grenade, like Space</translation>
    </message>
    <message>
        <source>плечевые кнопки</source>
        <translation>shoulder buttons</translation>
    </message>
    <message>
        <source>приблизить и отдалить</source>
        <translation>zoom in and out</translation>
    </message>
    <message>
        <source>Start / Back</source>
        <translation>Start / Back</translation>
    </message>
    <message>
        <source>пауза / выйти из игры</source>
        <translation>pause / leave the game</translation>
    </message>
    <message>
        <source>в меню</source>
        <translation>in menus</translation>
    </message>
    <message>
        <source>крестовина — выбор, A — нажать, B — отмена</source>
        <translation>d-pad — move, A — press, B — cancel</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>левая кнопка мыши</source>
        <translation>left mouse button</translation>
    </message>
    <message>
        <source>перетащить объект</source>
        <translation>drag an object</translation>
    </message>
    <message>
        <source>правая кнопка мыши</source>
        <translation>right mouse button</translation>
    </message>
    <message>
        <source>меню: вставить, удалить, свойства карты, записать, выйти</source>
        <translation>menu: insert, delete, map properties, save, exit</translation>
    </message>
    <message>
        <source>удалить объект под указателем</source>
        <translation>delete the object under the pointer</translation>
    </message>
    <message>
        <source>отменить</source>
        <translation>undo</translation>
    </message>
    <message>
        <source>вернуть отменённое</source>
        <translation>redo</translation>
    </message>
    <message>
        <source>листать карту</source>
        <translation>scroll the map</translation>
    </message>
    <message>
        <source>приблизить и отдалить карту</source>
        <translation>zoom the map in and out</translation>
    </message>
    <message>
        <source>выйти из редактора</source>
        <translation>leave the editor</translation>
    </message>
    <message>
        <source>Окно игры и редактора</source>
        <translation>Game and editor window</translation>
    </message>
    <message>
        <source>на весь экран и обратно</source>
        <translation>fullscreen and back</translation>
    </message>
    <message>
        <source>выключить и включить звук</source>
        <translation>sound off and on</translation>
    </message>
    <message>
        <source>эта справка</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>Главное меню</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>войти или выйти</source>
        <translation>log in or out</translation>
    </message>
    <message>
        <source>закрыть игру</source>
        <translation>quit the game</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Клавиши...</source>
        <translation>Keys...</translation>
    </message>
    <message>
        <source>Просмотр повтора</source>
        <translation>Watching a replay</translation>
    </message>
    <message>
        <source>пауза; те же клавиши продолжают просмотр</source>
        <translation>pause; the same keys go on watching</translation>
    </message>
    <message>
        <source>скорость ×1, ×2, ×4</source>
        <translation>speed ×1, ×2, ×4</translation>
    </message>
    <message>
        <source>Пробел, →</source>
        <translation>Space, →</translation>
    </message>
    <message>
        <source>на паузе: один шаг игры</source>
        <translation>while paused: one tick of play</translation>
    </message>
    <message>
        <source>закончить просмотр</source>
        <translation>stop watching</translation>
    </message>
    <message>
        <source>любая клавиша</source>
        <translation>any key</translation>
    </message>
    <message>
        <source>после конца повтора закрыть окно</source>
        <translation>after the replay&apos;s end, close the window</translation>
    </message>
</context>
<context>
    <name>equilo::LevelPropertiesDialog</name>
    <message>
        <source>Основные свойства уровня</source>
        <translation>Basic level properties</translation>
    </message>
    <message>
        <source>Да!</source>
        <translation>Yes!</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>В экранах: %1 × %2</source>
        <translation>In screens: %1 × %2</translation>
    </message>
</context>
<context>
    <name>equilo::LoginDialog</name>
    <message>
        <source>Вход участника</source>
        <translation>Player login</translation>
    </message>
    <message>
        <source>Логин :</source>
        <translation>Login:</translation>
    </message>
    <message>
        <source>Пароль :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>ДА</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Новый участник...</source>
        <translation>New player...</translation>
    </message>
    <message>
        <source>Только редактор</source>
        <translation>Editor only</translation>
    </message>
</context>
<context>
    <name>equilo::MainMenuWindow</name>
    <message>
        <source>Эквило</source>
        <translation>Equilo</translation>
    </message>
    <message>
        <source>Предисловие</source>
        <translation>Foreword</translation>
    </message>
    <message>
        <source>Обязательно прочитайте</source>
        <translation>Be sure to read this</translation>
    </message>
    <message>
        <source>Загрузить уровень...</source>
        <translation>Load a level...</translation>
    </message>
    <message>
        <source>Загрузить уровень из файла</source>
        <translation>Load a level from a file</translation>
    </message>
    <message>
        <source>Случайный генератор</source>
        <translation>Random level</translation>
    </message>
    <message>
        <source>Случайная генерация уровня (живописность и играбельность не гарантируются)</source>
        <translation>Generate a random level (no promises about beauty or playability)</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Создание нового уровня</source>
        <translation>Create a new level</translation>
    </message>
    <message>
        <source>Изменить...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Загрузка уровня для редактирования</source>
        <translation>Load a level to edit it</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Коротко об игре</source>
        <translation>A few words about the game</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Звуки игры (Ctrl+M в окне игры)</source>
        <translation>Game sounds (Ctrl+M in the game window)</translation>
    </message>
    <message>
        <source>Клавиши...</source>
        <translation>Keys...</translation>
    </message>
    <message>
        <source>Клавиши игры и геймпад</source>
        <translation>Game keys and gamepad</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source> В городе Трёхмерске вспыхнуло восстание 
конусов. Они выступили против 
классической геометрии Евклида и требуют 
смены её на геометрию 
Лобачевского-Римана.
 На усмирение бунтовщиков посланы 
отборные кубические войска, но 
зловредные идеи неевклидовой геометрии 
уже просочились из Трёхмерска в другие 
города.
 Среди городов, попавших под их пагубное 
влияние, находится и город Двухмерск.
 Вы, как верный Эквило, должны 
защитить основы классической геометрии. 
Уничтожьте проникших в город Красных 
Кругов. Разрешено уничтожать также 
Жёлтых Эллипсов, сочувствующих 
повстанцам.</source>
        <translation> In the town of Threedimensk the cones 
have risen in revolt. They reject the 
classical geometry of Euclid and demand 
that it be replaced by the geometry of 
Lobachevsky and Riemann.
 Elite cubic troops have been sent to 
put the rebels down, but the wicked 
ideas of non-Euclidean geometry have 
already seeped out of Threedimensk 
into other towns.
 One of the towns under their baneful 
influence is Twodimensk.
 As a loyal Equilo, you must defend the 
foundations of classical geometry. 
Wipe out the Red Circles that have got 
into the town. You may also wipe out 
the Yellow Ellipses who sympathise 
with the rebels.</translation>
    </message>
    <message>
        <source>Клуб...</source>
        <translation>Club...</translation>
    </message>
    <message>
        <source>Общие игроки и чемпионат нескольких машин</source>
        <translation>Players and a championship shared by several machines</translation>
    </message>
    <message>
        <source>Мои игры</source>
        <translation>My games</translation>
    </message>
    <message>
        <source>Последние игры участника: смотреть и сохранять повторы</source>
        <translation>The player&apos;s last games: watch and save their replays</translation>
    </message>
    <message>
        <source>Повтор рекордного матча игрока %1 не сохранён.</source>
        <translation>The replay of %1&apos;s record match is not kept.</translation>
    </message>
    <message>
        <source>Смотреть</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Вид...</source>
        <translation>View...</translation>
    </message>
    <message>
        <source>Масштаб окна игры, плавное движение, карта города</source>
        <translation>Game window size, smooth motion, town map</translation>
    </message>
    <message>
        <source>Нет звука</source>
        <translation>No sound</translation>
    </message>
    <message>
        <source>Звуковое устройство не найдено: игра идёт без звука</source>
        <translation>No sound device found: the game plays without sound</translation>
    </message>
    <message numerus="yes">
        <source>Ждут отправки в клуб: %n</source>
        <translation>
            <numerusform>%n result waits for the club</numerusform>
            <numerusform>%n results wait for the club</numerusform>
        </translation>
    </message>
    <message>
        <source>Кампания</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Города по порядку: прогресс и рекорды каждого</source>
        <translation>Towns in order, with your progress and each town&apos;s records</translation>
    </message>
    <message>
        <source>Не удалось прочитать кампанию:
%1</source>
        <translation>The campaign could not be read:
%1</translation>
    </message>
</context>
<context>
    <name>equilo::MyMatchesDialog</name>
    <message>
        <source>рекорд</source>
        <translation>record</translation>
    </message>
    <message>
        <source>ждёт проверки</source>
        <translation>waiting for its check</translation>
    </message>
    <message>
        <source>Мои игры</source>
        <translation>My games</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Исход</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Поймано</source>
        <translation>Caught</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Отметки</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Записанных игр пока нет.</source>
        <translation>No recorded games yet.</translation>
    </message>
    <message>
        <source>Смотреть</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Повтор выбранной игры</source>
        <translation>The replay of the chosen game</translation>
    </message>
    <message>
        <source>Сохранить повтор...</source>
        <translation>Save replay...</translation>
    </message>
    <message>
        <source>Записать повтор в файл .eqr, чтобы показать его другим</source>
        <translation>Write the replay to an .eqr file to show it to others</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сохранить повтор</source>
        <translation>Save replay</translation>
    </message>
    <message>
        <source>Повтор Эквило (eqr)</source>
        <translation>Equilo replay (eqr)</translation>
    </message>
    <message>
        <source>Всё подряд</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Не удалось записать повтор в файл
%1

Причина: %2</source>
        <translation>Could not write the replay to the file
%1

Reason: %2</translation>
    </message>
    <message>
        <source>не засчитан</source>
        <translation>not counted</translation>
    </message>
    <message>
        <source>Повтор не прошёл проверку: результат не засчитан</source>
        <translation>The replay failed its check: the result does not count</translation>
    </message>
    <message>
        <source>на этом месте папка, а не файл</source>
        <translation>a folder stands there, not a file</translation>
    </message>
    <message>
        <source>на этом месте устройство, а не файл</source>
        <translation>a device stands there, not a file</translation>
    </message>
    <message>
        <source>на этом месте именованный канал, а не файл</source>
        <translation>a named pipe stands there, not a file</translation>
    </message>
    <message>
        <source>на этом месте сокет, а не файл</source>
        <translation>a socket stands there, not a file</translation>
    </message>
    <message>
        <source>на этом месте ссылка в никуда, а не файл</source>
        <translation>a link to nothing stands there, not a file</translation>
    </message>
    <message>
        <source>это место недоступно</source>
        <translation>that place cannot be reached</translation>
    </message>
    <message>
        <source>Повтор не сохранён: %1
%2</source>
        <translation>The replay was not saved: %1
%2</translation>
    </message>
</context>
<context>
    <name>equilo::RegistrationDialog</name>
    <message>
        <source>Регистрация нового пользователя</source>
        <translation>Register a new player</translation>
    </message>
    <message>
        <source>Введите свой логин (ник):</source>
        <translation>Your login (nickname):</translation>
    </message>
    <message>
        <source>Укажите пароль:</source>
        <translation>Choose a password:</translation>
    </message>
    <message>
        <source>Повторите пароль:</source>
        <translation>Repeat the password:</translation>
    </message>
    <message>
        <source>Регистрироваться</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Новый пароль участника</source>
        <translation>New player password</translation>
    </message>
    <message>
        <source>Ваш логин (ник):</source>
        <translation>Your login (nickname):</translation>
    </message>
    <message>
        <source>Сохранить пароль</source>
        <translation>Save password</translation>
    </message>
</context>
<context>
    <name>equilo::ViewDialog</name>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Автоматически (сейчас ×%1)</source>
        <translation>Automatic (×%1 on this screen)</translation>
    </message>
    <message>
        <source>Масштаб окна игры:</source>
        <translation>Game window size:</translation>
    </message>
    <message>
        <source>Больше, чем помещается на экране, окно не станет. На весь экран — F11 в окне игры.</source>
        <translation>The window never grows beyond the screen. F11 in the game window switches to full screen.</translation>
    </message>
    <message>
        <source>Плавное движение</source>
        <translation>Smooth motion</translation>
    </message>
    <message>
        <source>Жители и Эквило движутся плавно и между шагами игры</source>
        <translation>Everyone in town moves smoothly between the game&apos;s steps</translation>
    </message>
    <message>
        <source>Карта города</source>
        <translation>Town map</translation>
    </message>
    <message>
        <source>Весь город в углу окна игры</source>
        <translation>The whole town in a corner of the game window</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Время и оставшиеся круги</source>
        <translation>Time and circles left</translation>
    </message>
    <message>
        <source>Время игры и сколько красных кругов осталось, рядом со счётом</source>
        <translation>The play time and the red circles still to catch, beside the caught counter</translation>
    </message>
</context>
</TS>
