// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyNames.h"

#include "shell/GameWindow.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace equilo {

namespace {

// Looked up with the code windowsVirtualKey returns. The entries with an empty name matter: they
// end the search in bindingKeyName with an empty result, so those codes do not reach the tests
// after the table.
constexpr std::array<std::pair<int, const char *>, 23> kNamedCodes = {{
    {37, "Left"},  {38, "Up"},     {39, "Right"},    {40, "Down"},   {32, "Space"},  {19, "Pause"},
    {27, "Esc"},   {9, "Tab"},     {8, "Backspace"}, {45, "Insert"}, {46, "Delete"}, {36, "Home"},
    {35, "End"},   {33, "PageUp"}, {34, "PageDown"}, {107, "Num+"},  {109, "Num-"},  {106, "Num*"},
    {111, "Num/"}, {110, "Num."},  {16, ""},         {17, ""},       {18, ""},
}};

} // namespace

std::string bindingKeyName(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Return and Enter are named from the Qt key, before the conversion to a code, so they stay
    // two separate keys for the bindings.
    if (qtKey == Qt::Key_Return)
        return "Return";
    if (qtKey == Qt::Key_Enter)
        return "Enter";
    // The pad's decimal key can arrive as a period or a comma; both get one name, so a binding
    // does not depend on which.
    if (keypad && (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma))
        return "Num.";
    const int code = windowsVirtualKey(qtKey, modifiers);
    for (const auto &[known, name] : kNamedCodes)
        if (code == known)
            return name;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, char(code));
    // Code 100 gives '0' + 4, hence "Num4". In the same way 112 becomes "F1" and 123 "F12" below.
    if (code >= 96 && code <= 105)
        return "Num" + std::string(1, char('0' + code - 96));
    if (code >= 112 && code <= 123)
        return "F" + std::to_string(code - 111);
    // Other printable ASCII characters, such as "=", name themselves. Keypad presses are kept out
    // so that they do not pass for the main row's keys.
    if (!keypad && qtKey > 0x20 && qtKey < 0x7f)
        return std::string(1, char(qtKey));
    return {};
}

GameKey gameKeyOfPress(const KeyBindings &bindings, int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The fixed meaning is worked out first because both the Ctrl test and the final fallback need
    // it.
    const GameKey fixed = gameKeyFromVirtualKey(windowsVirtualKey(qtKey, modifiers));
    if (modifiers.testFlag(Qt::ControlModifier) && (fixed == GameKey::Y || fixed == GameKey::Z))
        return fixed;
    if (const auto bound = bindings.gameKeyOf(bindingKeyName(qtKey, modifiers)))
        return *bound;
    return KeyBindings::isPlayKey(fixed) ? GameKey::Other : fixed;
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
