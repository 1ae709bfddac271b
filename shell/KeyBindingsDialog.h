// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Клавиши...": the play keys of this machine. Each action has up to three
// key slots; a click on a slot waits for the next key, which takes the slot
// unless another action holds it or it has a fixed meaning (then it is
// refused and the reason shown). Delete or Backspace empties the slot, Esc
// stops waiting. "По умолчанию" restores today's keys; OK keeps the choice.

#include "gamewindow/KeyBindings.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QCheckBox;

namespace equilo {

class KeyBindingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit KeyBindingsDialog(const KeyBindings &keys, bool gamepadOn, QWidget *parent = nullptr);

    const KeyBindings &keys() const { return keys_; }
    bool gamepadOn() const;

    // A slot's button (action, 0..kKeysPerAction-1), for tests and the pad.
    QPushButton *slotButton(PlayAction action, std::size_t slot) const;
    QPushButton *defaultsButton = nullptr;
    QLabel *problemLabel = nullptr;
    QCheckBox *gamepadCheckBox = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void startWaiting(PlayAction action, std::size_t slot);
    // The key pressed while a slot waits; empty name clears the slot.
    void takeKey(const std::string &name);
    void showKeys();

    KeyBindings keys_;
    std::array<std::array<QPushButton *, kKeysPerAction>, kPlayActionCount> slots_{};
    struct Waiting {
        PlayAction action;
        std::size_t slot;
    };
    std::optional<Waiting> waiting_;
};

// The display name of an action ("Влево", "Граната", ...).
QString actionLabel(PlayAction action);

} // namespace equilo
