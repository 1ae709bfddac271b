// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyBindingsDialog.h"

#include "shell/FormStyle.h"
#include "shell/KeyNames.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace equilo {

// Lets the player rebind the play keys in a grid with one row per action and one button per key
// slot. The dialog edits its own copy of the bindings, so the caller's set stays as it was and the
// result is read through keys() and gamepadOn() after the dialog closes. A click on a slot starts
// a wait, the next key press is turned into a key name, and takeKey either puts it into the copy
// or shows why it was refused. The wait is the one piece of state that decides where key presses
// go, and showKeys redraws all slots from it and the copy after each change.
QString actionLabel(PlayAction action)
{
    switch (action) {
    case PlayAction::Left: return KeyBindingsDialog::tr("Влево");
    case PlayAction::Up: return KeyBindingsDialog::tr("Вверх");
    case PlayAction::Right: return KeyBindingsDialog::tr("Вправо");
    case PlayAction::Down: return KeyBindingsDialog::tr("Вниз");
    case PlayAction::Grenade: return KeyBindingsDialog::tr("Граната");
    case PlayAction::ZoomIn: return KeyBindingsDialog::tr("Приблизить");
    case PlayAction::ZoomOut: return KeyBindingsDialog::tr("Отдалить");
    case PlayAction::Pause: return KeyBindingsDialog::tr("Пауза");
    }
    return {};
}

KeyBindingsDialog::KeyBindingsDialog(const KeyBindings &keys, bool gamepadOn, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      keys_(keys)
{
    setObjectName(QStringLiteral("KeyBindingsDialog"));
    setWindowTitle(tr("Клавиши"));
    setFont(formFont("Tahoma", 13));

    auto *grid = new QGridLayout;
    for (int a = 0; a < kPlayActionCount; ++a) {
        const auto action = static_cast<PlayAction>(a);
        grid->addWidget(new QLabel(actionLabel(action), this), a, 0);
        for (std::size_t s = 0; s < kKeysPerAction; ++s) {
            auto *button = new QPushButton(this);
            button->setObjectName(QStringLiteral("slot%1_%2").arg(a).arg(s));
            button->setMinimumWidth(96);
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could
            // then click a slot merely because it has the focus.
            button->setAutoDefault(false);
            // action and s are captured by value because they are loop variables, gone by the time
            // of the click.
            connect(button, &QPushButton::clicked, this, [this, action, s] { startWaiting(action, s); });
            slots_[a][s] = button;
            grid->addWidget(button, a, int(s) + 1);
        }
    }
    problemLabel = new QLabel(this);
    problemLabel->setObjectName(QStringLiteral("problemLabel"));
    problemLabel->setWordWrap(true);
    // Keeps room for a message while the label is empty, since the fixed-size layout below makes
    // the dialog follow its contents.
    problemLabel->setMinimumHeight(36);
    gamepadCheckBox = new QCheckBox(tr("Геймпад"), this);
    gamepadCheckBox->setChecked(gamepadOn);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    defaultsButton = buttons->addButton(tr("По умолчанию"), QDialogButtonBox::ResetRole);
    defaultsButton->setObjectName(QStringLiteral("defaultsButton"));
    // Runs after the defaults button is added, so that it is covered too.
    for (QAbstractButton *button : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaultsButton, &QPushButton::clicked, this, [this] {
        keys_ = KeyBindings::defaults();
        // A wait left open would let the next key change the bindings just restored.
        waiting_.reset();
        problemLabel->clear();
        showKeys();
    });

    auto *hint = new QLabel(tr("Щёлкните по клетке и нажмите клавишу. Del стирает клавишу, Esc "
                               "отменяет выбор."),
                            this);
    hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(grid);
    layout->addWidget(problemLabel);
    layout->addWidget(gamepadCheckBox);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hint->setFixedWidth(440);
    showKeys();
}

bool KeyBindingsDialog::gamepadOn() const { return gamepadCheckBox->isChecked(); }

// slot must be below kKeysPerAction; the array access does not check it.
QPushButton *KeyBindingsDialog::slotButton(PlayAction action, std::size_t slot) const
{
    return slots_[static_cast<std::size_t>(action)][slot];
}

void KeyBindingsDialog::showKeys()
{
    for (int a = 0; a < kPlayActionCount; ++a) {
        const auto &bound = keys_.keysOf(static_cast<PlayAction>(a));
        // An action's keys fill its slots from the left, so with two keys bound the third slot
        // shows the dash.
        for (std::size_t s = 0; s < kKeysPerAction; ++s) {
            const bool waiting = waiting_ && int(waiting_->action) == a && waiting_->slot == s;
            slots_[a][s]->setText(waiting
                                      ? tr("Нажмите клавишу…")
                                      : (s < bound.size() ? keyLabel(bound[s]) : QStringLiteral("—")));
        }
    }
}

void KeyBindingsDialog::startWaiting(PlayAction action, std::size_t slot)
{
    // Replaces a wait already running, so a click on another slot simply moves it there.
    waiting_ = Waiting{action, slot};
    problemLabel->clear();
    showKeys();
    // The next key goes to the dialog, not to the focused button.
    setFocus();
}

void KeyBindingsDialog::keyPressEvent(QKeyEvent *event)
{
    // With no slot waiting, the usual dialog keys work, such as Esc to cancel.
    if (!waiting_) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key still held down from before is not a new choice.
    if (event->isAutoRepeat())
        return;
    // Handled here so that Esc ends only the wait and does not reach QDialog, which would close
    // the dialog.
    if (event->key() == Qt::Key_Escape) {
        waiting_.reset();
        showKeys();
        return;
    }
    // Both keys always mean clearing here, so neither can be bound from this dialog.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        takeKey({});
        return;
    }
    const std::string name = bindingKeyName(event->key(), event->modifiers());
    if (name.empty())
        return; // a modifier alone: wait for the key itself
    takeKey(name);
}

void KeyBindingsDialog::takeKey(const std::string &name)
{
    // Needs a running wait, as waiting_ is read unchecked. The refusals below return without
    // resetting it, so the slot goes on waiting and the player can press another key at once.
    const Waiting at = *waiting_;
    std::vector<std::string> keys = keys_.keysOf(at.action);
    if (name.empty()) {
        // Later keys move one slot left: clearing the first of A, B, C leaves B, C. An empty slot
        // has nothing to erase.
        if (at.slot < keys.size())
            keys.erase(keys.begin() + std::ptrdiff_t(at.slot));
    } else if (isReservedKey(name) || !isKnownKeyName(name)) {
        problemLabel->setText(tr("Клавиша %1 занята самой игрой.").arg(keyLabel(name)));
        return;
    } else if (const auto holder = keys_.actionOf(name); holder && *holder != at.action) {
        problemLabel->setText(tr("Клавиша %1 уже занята: %2. Сначала сотрите её там.")
                                  .arg(keyLabel(name), actionLabel(*holder)));
        return;
    } else if (std::find(keys.begin(), keys.end(), name) != keys.end()) {
        waiting_.reset(); // already one of this action's keys
        showKeys();
        return;
    } else if (at.slot < keys.size()) {
        keys[at.slot] = name;
    } else {
        // The key takes the first free slot, not always the clicked one: with one key bound, a
        // click on the third slot fills the second. The list cannot outgrow the slots, because
        // this branch runs only when it is no longer than the clicked slot's index.
        keys.push_back(name);
    }
    keys_.setKeys(at.action, keys);
    waiting_.reset();
    problemLabel->clear();
    showKeys();
}

} // namespace equilo
