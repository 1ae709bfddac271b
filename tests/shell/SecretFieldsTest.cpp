// SPDX-License-Identifier: GPL-3.0-or-later
// Typed passwords do not stay in the login and registration dialogs once
// they close, whichever way they close: neither as the edits' text nor in
// the edits' undo history.

#include "ShellFixture.h"

#include "shell/SecretField.h"

#include <gtest/gtest.h>

#include <functional>

namespace equilo {
namespace {

using testing::typeText;
using testing::whenModal;
using SecretFieldsTest = testing::ShellFixture;

// Everything an edit could still give back: its text and every earlier text
// its undo history restores. A password edit refuses undo, so the probe
// looks with the echo shown.
QString readableFrom(QLineEdit &edit)
{
    // The echo mode is kept so that the edit can be handed back as it was found: the same dialog
    // is probed again after the next way out.
    const QLineEdit::EchoMode mode = edit.echoMode();
    edit.setEchoMode(QLineEdit::Normal);
    QString seen = edit.text();
    // Each earlier text is appended, so a password left at one undo step makes the result
    // non-empty even when the visible text is empty. The bound of 100 ends the loop if undo stays
    // available.
    for (int step = 0; step < 100 && edit.isUndoAvailable(); ++step) {
        edit.undo();
        seen += edit.text();
    }
    edit.setEchoMode(mode);
    return seen;
}

// The same dialog object serves every pass. The driver runs inside the click on the menu's login
// button, and the edit is probed after that click has returned.
TEST_F(SecretFieldsTest, TheLoginDialogForgetsThePasswordOnEveryWayOut)
{
    start({{"Alice", "secret"}});
    struct Exit {
        const char *name;
        std::function<void(LoginDialog &)> leave;
        bool opensRegistration = false;
    };
    // The order matters to the last expectation: the login makes Alice current, and the
    // editor-only choice after it clears her again.
    const std::vector<Exit> exits = {
        {"login", [](LoginDialog &dialog) { QTest::mouseClick(dialog.okButton, Qt::LeftButton); }},
        {"new player",
         [](LoginDialog &dialog) { QTest::mouseClick(dialog.newPlayerButton, Qt::LeftButton); }, true},
        {"editor only",
         [](LoginDialog &dialog) { QTest::mouseClick(dialog.editorOnlyButton, Qt::LeftButton); }},
        {"cancel", [](LoginDialog &dialog) { QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); }},
        {"escape", [](LoginDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Exit &exit : exits) {
        whenModal<LoginDialog>([&](LoginDialog &dialog) {
            typeText(dialog.loginField, QStringLiteral("Alice"));
            typeText(dialog.passwordField, QStringLiteral("wrong"));
            QTest::keyClick(&dialog, Qt::Key_Return);
            // A refused login keeps the input as typed.
            EXPECT_EQ(dialog.passwordField->text(), QStringLiteral("wrong")) << exit.name;
            // QLineEdit's setText also drops the undo history, so the refused "wrong" is gone here
            // and the probe looks for traces of "secret" alone.
            dialog.passwordField->setText(QString());
            typeText(dialog.passwordField, QStringLiteral("secret"));
            exit.leave(dialog);
        });
        // The new-player button leads to a second modal dialog within the same click, so its
        // driver has to be waiting before the click is made.
        if (exit.opensRegistration)
            whenModal<RegistrationDialog>([](RegistrationDialog &dialog) { dialog.reject(); });
        QTest::mouseClick(menu->loginButton, Qt::LeftButton);
        EXPECT_FALSE(login->isVisible()) << exit.name;
        EXPECT_EQ(readableFrom(*login->passwordField), QString()) << exit.name;
        // While logged in, this button logs out instead of opening the dialog. Without this click
        // the next pass would find no login dialog to drive.
        if (menu->loggedIn())
            QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    }
    EXPECT_EQ(menu->accounts().current, nullptr); // the editor-only choice came after the login
}

TEST_F(SecretFieldsTest, TheRegistrationDialogForgetsBothPasswordsOnEveryWayOut)
{
    start();
    struct Exit {
        const char *name;
        std::function<void(RegistrationDialog &)> leave;
        bool registers = false;
    };
    // The registering exit must stay last: it leaves the menu logged in, so a further click on the
    // login button would log out instead of leading to the dialogs.
    const std::vector<Exit> exits = {
        {"cancel",
         [](RegistrationDialog &dialog) { QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); }},
        {"close box", [](RegistrationDialog &dialog) { dialog.close(); }},
        {"registered",
         [](RegistrationDialog &dialog) { QTest::mouseClick(dialog.okButton, Qt::LeftButton); }, true},
    };
    for (const Exit &exit : exits) {
        whenModal<LoginDialog>(
            [](LoginDialog &dialog) { QTest::mouseClick(dialog.newPlayerButton, Qt::LeftButton); });
        whenModal<RegistrationDialog>([&](RegistrationDialog &dialog) {
            typeText(dialog.loginField, QStringLiteral("Новичок"));
            typeText(dialog.passwordField, QStringLiteral("пароль"));
            typeText(dialog.repeatedPasswordField, QStringLiteral("пароль"));
            exit.leave(dialog);
        });
        QTest::mouseClick(menu->loginButton, Qt::LeftButton);
        EXPECT_FALSE(registration->isVisible()) << exit.name;
        EXPECT_EQ(readableFrom(*registration->passwordField), QString()) << exit.name;
        EXPECT_EQ(readableFrom(*registration->repeatedPasswordField), QString()) << exit.name;
        // The dialog also hands out a password of its own, apart from the two edits, and that one
        // has to be empty after closing as well.
        EXPECT_TRUE(registration->password().empty()) << exit.name;
        EXPECT_EQ(menu->loggedIn(), exit.registers) << exit.name;
    }
    // The password reached the account before it was wiped.
    ASSERT_NE(menu->accounts().current, nullptr);
    EXPECT_TRUE(menu->accounts().current->checkPassword("пароль"));
    // One login in the file also shows that the cancelled and the closed pass, which typed the
    // same name, saved nothing.
    EXPECT_EQ(storedLogins(), std::vector<std::string>{"Новичок"});
}

TEST(SecretField, ReadsTheTextAsUtf8IntoTheBufferItReplaces)
{
    // This test does without the fixture, whose constructor otherwise makes the application that
    // Qt needs before any widget.
    testing::ensureWidgetApplication();
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    for (const char *typed :
         {"", "p", "Ёжик в тумане 日本 \xF0\x9F\x94\x91", "a much longer password of many words"}) {
        edit.setText(QString::fromUtf8(typed));
        // The old content is 27 bytes long, so the inputs are both shorter (none, one) and longer
        // (36). Appending to it, or leaving it alone for empty input, would fail the comparison.
        SecretText secret(std::string("what the buffer held before"));
        readSecretField(edit, secret);
        EXPECT_EQ(secret.get(), typed);
    }
}

} // namespace
} // namespace equilo
