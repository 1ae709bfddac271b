// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyNames.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace equilo {

namespace {

constexpr std::array<std::pair<int, const char *>, 20> kNamedKeys = {{
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_Pause, "Pause"},
    {Qt::Key_Escape, "Esc"},
    {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Shift, ""},
    {Qt::Key_Control, ""},
    {Qt::Key_Alt, ""},
}};

// The numeric pad's keys other than its digits.
constexpr std::array<std::pair<int, const char *>, 6> kKeypadKeys = {{
    {Qt::Key_Plus, "Num+"},
    {Qt::Key_Minus, "Num-"},
    {Qt::Key_Asterisk, "Num*"},
    {Qt::Key_Slash, "Num/"},
    {Qt::Key_Period, "Num."},
    {Qt::Key_Comma, "Num."},
}};

// The Latin letter on the same key as each Cyrillic capital А..Я in the
// standard Russian layout; 0 where that key is not a letter key.
constexpr char kLatinUnderCyrillic[32] = {
    'F', 0,   'D', 'U', 'L', 'T', 0,   'P', 'B', 'Q', 'R', 'K', 'V', 'Y', 'J', 'G',
    'H', 'C', 'N', 'E', 'A', 0,   'W', 'X', 'I', 'O', 0,   'S', 'M', 0,   0,   'Z',
};

} // namespace

std::string bindingKeyName(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    for (const auto &[key, name] : kNamedKeys)
        if (qtKey == key)
            return name;
    if (keypad)
        for (const auto &[key, name] : kKeypadKeys)
            if (qtKey == key)
                return name;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return std::string(1, char(qtKey));
    if (qtKey >= 0x0410 && qtKey <= 0x042F) {
        const char latin = kLatinUnderCyrillic[qtKey - 0x0410];
        return latin ? std::string(1, latin) : std::string();
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? "Num" : "") + std::string(1, char(qtKey));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return "F" + std::to_string(qtKey - Qt::Key_F1 + 1);
    if (!keypad && qtKey > 0x20 && qtKey < 0x7f)
        return std::string(1, char(qtKey));
    return {};
}

QString keyLabel(const std::string &name)
{
    if (name == "Left")
        return QStringLiteral("←");
    if (name == "Up")
        return QStringLiteral("↑");
    if (name == "Right")
        return QStringLiteral("→");
    if (name == "Down")
        return QStringLiteral("↓");
    if (name == "Space")
        return QCoreApplication::translate("KeyNames", "Пробел");
    // Four characters starting with "Num" means one pad character: "Num4" is shown as "Num 4", and
    // "Num-" gets the longer minus sign.
    if (name.size() == 4 && name.rfind("Num", 0) == 0)
        return QStringLiteral("Num ") + QChar(name[3] == '-' ? QChar(0x2212) : QChar(name[3]));
    return QString::fromStdString(name);
}

} // namespace equilo
