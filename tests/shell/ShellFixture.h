// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell's windows created as start-up creates them, on a store in a
// fresh folder, with boxes answered by a scripted toolkit.

#include "ModalDriver.h"
#include "tests/support/TempFolder.h"

#include "championship/Accounts.h"
#include "championship/ChampionshipStore.h"
#include "platform/ScriptedToolkit.h"
#include "render/WindowPictures.h"
#include "shell/AboutDialog.h"
#include "shell/ChampionshipDialog.h"
#include "shell/ClubDialog.h"
#include "shell/GameWindow.h"
#include "shell/LoginDialog.h"
#include "shell/MainMenuWindow.h"
#include "shell/RegistrationDialog.h"
#include "world/Catalogue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace equilo::testing {

// An account that start() writes to the store before the menu opens. The password is given in
// plain text and goes through AccountList::add.
struct StoredAccount {
    std::string login;
    std::string password;
    std::int32_t score = 0;
};

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
    {
        ensureWidgetApplication();
        catalogue.fill();
        pictures.load();
    }

    // A new start of the game: a session on the store and the menu showing it.
    void makeMenu(const std::function<void()> &beforeFirstFont = {})
    {
        menu.reset();
        session = std::make_unique<GameSession>(toolkit, storeFile);
        menu = std::make_unique<MainMenuWindow>(*session, temp.path().string(), beforeFirstFont);
    }

    // Saves the accounts in list order, then opens the menu on that store.
    void start(const std::vector<StoredAccount> &accounts = {})
    {
        if (!accounts.empty()) {
            AccountStore accountStore(storeFile);
            ScriptedToolkit quiet;
            ChampionshipStore store(accountStore, quiet);
            AccountList list(PasswordHashCost::minimum());
            for (const auto &account : accounts)
                list.add(account.login, account.password)->totals.score = account.score;
            ASSERT_TRUE(store.saveAccounts(list));
        }
        makeMenu();
        menu->accounts().accounts.hashCost = PasswordHashCost::minimum();
        about = new AboutDialog(menu->programVersion, menu.get());
        game = new GameWindow(catalogue, pictures, toolkit, menu.get());
        login = new LoginDialog(toolkit, menu->players(), menu.get());
        registration = new RegistrationDialog(toolkit, menu->players(), menu.get());
        championship = new ChampionshipDialog(menu->players(), menu.get());
        club = new ClubDialog(toolkit, tryClubConnection, menu.get());
        menu->attachWindows({about, game, login, registration, championship, club});
        menu->show();
    }

    // The accounts as a fresh start of the program would load them.
    std::vector<std::string> storedLogins()
    {
        AccountStore accountStore(storeFile);
        ScriptedToolkit quiet;
        ChampionshipStore store(accountStore, quiet);
        AccountList list;
        store.loadAccounts(list);
        std::vector<std::string> logins;
        for (int i = 0; i < list.count(); ++i)
            logins.push_back(list.at(i)->login);
        return logins;
    }

    // The player's recorded matches as a fresh start would list them, newest first.
    std::vector<StoredMatch> storedMatches(const std::string &player)
    {
        AccountStore accountStore(storeFile);
        return accountStore.storedMatches(player, 100);
    }

    // The statistics of one stored account as a fresh start would load them.
    Account storedAccount(const std::string &name)
    {
        AccountStore accountStore(storeFile);
        ScriptedToolkit quiet;
        ChampionshipStore store(accountStore, quiet);
        AccountList list;
        store.loadAccounts(list);
        const Account *found = list.find(name);
        // The account is returned by value because the list ends with this method. An unknown name
        // gives a default Account instead of a null pointer.
        return found ? *found : Account{};
    }

    // Logs in through the login dialog, as a player would.
    void logIn(const char *name, const char *password)
    {
        whenModal<LoginDialog>([=](LoginDialog &dialog) {
            dialog.loginField->clear(); // it may offer the last player
            typeText(dialog.loginField, QString::fromUtf8(name));
            typeText(dialog.passwordField, QString::fromUtf8(password));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        // The menu must be logged out here, as the same button otherwise logs out and opens no
        // dialog. The driver above has to be set up before this click.
        QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    }

    std::vector<std::string> boxCaptions() const
    {
        std::vector<std::string> captions;
        for (const auto &box : toolkit.boxes)
            captions.push_back(box.caption);
        return captions;
    }

    void expectLoggedOutLook() const
    {
        EXPECT_FALSE(menu->loggedIn());
        EXPECT_TRUE(menu->prefaceTitle->isVisible());
        EXPECT_TRUE(menu->prefaceText->isVisible());
        for (auto *button :
             {menu->playFileButton, menu->playRandomButton, menu->newLevelButton, menu->editLevelButton})
            EXPECT_FALSE(button->isVisible()) << button->text().toStdString();
        EXPECT_EQ(menu->loginButton->text(), QStringLiteral("Войти"));
    }

    ObjectCatalogue catalogue;
    WindowPictures pictures;
    TempFolder temp;
    std::filesystem::path storeFile = temp.path() / "equilo" / "championship.db";
    ScriptedToolkit toolkit;
    std::unique_ptr<GameSession> session; // outlives the menu
    std::unique_ptr<MainMenuWindow> menu;
    AboutDialog *about = nullptr;
    GameWindow *game = nullptr;
    LoginDialog *login = nullptr;
    RegistrationDialog *registration = nullptr;
    ChampionshipDialog *championship = nullptr;
    ClubDialog *club = nullptr;
};

} // namespace equilo::testing
