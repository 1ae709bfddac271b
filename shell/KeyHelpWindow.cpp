// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyHelpWindow.h"

#include "shell/FormStyle.h"
#include "shell/KeyBindingsDialog.h"
#include "shell/KeyNames.h"
#include "shell/SettingsKeeper.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>
#include <vector>

namespace equilo {

namespace {

// Shows the key help as one HTML table in a label inside a scroll area, in a modal window. The
// bindings come from the SettingsKeeper, or are the defaults without one. They pass through
// keySections into keyTableHtml, and showTable puts the result in the label and has fitToScreen
// size the window to it. The window's own button opens the bindings dialog through
// editKeyBindings, which writes a confirmed choice to the keeper, after which the table is built
// again.
constexpr int kTableWidth = 600;
// What a window manager's title bar and frame may take of the screen's height.
constexpr int kWindowFrameRoom = 48;
// The list never shrinks below a few of its lines.
constexpr int kLeastTableHeight = 120;

// An action with no keys gives a dash, so its row never shows an empty key cell.
QString joined(const KeyBindings &keys, PlayAction action, const QString &separator)
{
    QStringList labels;
    for (const std::string &key : keys.keysOf(action))
        labels << keyLabel(key);
    return labels.isEmpty() ? QStringLiteral("—") : labels.join(separator);
}

// "← ↑ → ↓" for today's arrows; each direction's keys joined by "/".
QString directionKeys(const KeyBindings &keys)
{
    // A direction without keys still fills its place with a dash, so the four places keep the
    // order left, up, right, down.
    QStringList directions;
    for (const PlayAction action :
         {PlayAction::Left, PlayAction::Up, PlayAction::Right, PlayAction::Down})
        directions << joined(keys, action, QStringLiteral("/"));
    return directions.join(QLatin1Char(' '));
}

QString zoomKeys(const KeyBindings &keys)
{
    // The ready-made wording fits only while both zoom actions have their default keys; rebinding
    // either one lists the keys of both.
    const KeyBindings defaults = KeyBindings::defaults();
    if (keys.keysOf(PlayAction::ZoomIn) == defaults.keysOf(PlayAction::ZoomIn) &&
        keys.keysOf(PlayAction::ZoomOut) == defaults.keysOf(PlayAction::ZoomOut))
        return KeyHelpWindow::tr("+ и − на цифровой клавиатуре или в основном ряду (= как +)");
    return KeyHelpWindow::tr("%1 и %2").arg(joined(keys, PlayAction::ZoomIn, QStringLiteral(", ")),
                                            joined(keys, PlayAction::ZoomOut, QStringLiteral(", ")));
}

// Each line pairs the key text with what the key does. Both are plain text: keyTableHtml escapes
// them, so markup written here would show as typed.
struct KeySection {
    QString title;
    std::vector<std::pair<QString, QString>> lines;
};

// Only the pause row follows the bindings. The other keys are fixed text and have to be kept in
// step by hand with the keys a playback answers to.
KeySection playbackSection(const KeyBindings &keys)
{
    return {
        KeyHelpWindow::tr("Просмотр повтора"),
        {
            {joined(keys, PlayAction::Pause, KeyHelpWindow::tr(" или ")),
             KeyHelpWindow::tr("пауза; те же клавиши продолжают просмотр")},
            {QStringLiteral("1, 2, 4"), KeyHelpWindow::tr("скорость ×1, ×2, ×4")},
            {KeyHelpWindow::tr("Пробел, →"), KeyHelpWindow::tr("на паузе: один шаг игры")},
            {QStringLiteral("Esc"), KeyHelpWindow::tr("закончить просмотр")},
            {KeyHelpWindow::tr("любая клавиша"), KeyHelpWindow::tr("после конца повтора закрыть окно")},
        }};
}

std::vector<KeySection> keySections(const KeyBindings &keys)
{
    const bool arrows = keys.keysOf(PlayAction::Left) ==
                        KeyBindings::defaults().keysOf(PlayAction::Left);
    // Rows made with joined, directionKeys or zoomKeys follow the bindings, while keys written as
    // literals do not: a change to a fixed key's meaning must be repeated here.
    return {
        {KeyHelpWindow::tr("Игра"),
         {
             {directionKeys(keys),
              KeyHelpWindow::tr("разогнать Эквило в ту сторону (каждое нажатие прибавляет скорость)")},
             {joined(keys, PlayAction::Grenade, QStringLiteral(", ")),
              keys.keysOf(PlayAction::Grenade) == KeyBindings::defaults().keysOf(PlayAction::Grenade)
                  ? KeyHelpWindow::tr("заложить гранату; следующий пробел её взрывает")
                  : KeyHelpWindow::tr("заложить гранату; следующее нажатие её взрывает")},
             {zoomKeys(keys), KeyHelpWindow::tr("приблизить и отдалить город")},
             {joined(keys, PlayAction::Pause, KeyHelpWindow::tr(" или ")),
              KeyHelpWindow::tr("пауза; те же клавиши продолжают игру")},
             {QStringLiteral("Esc"), KeyHelpWindow::tr("выйти из игры")},
             {arrows ? KeyHelpWindow::tr("любая клавиша, кроме стрелок")
                     : KeyHelpWindow::tr("любая клавиша, кроме клавиш движения"),
              KeyHelpWindow::tr("после конца игры закрыть окно")},
         }},
        {KeyHelpWindow::tr("Геймпад"),
         {
             {KeyHelpWindow::tr("крестовина, левый стик"), KeyHelpWindow::tr("как стрелки")},
             {KeyHelpWindow::tr("A"), KeyHelpWindow::tr("граната, как пробел")},
             {KeyHelpWindow::tr("плечевые кнопки"), KeyHelpWindow::tr("приблизить и отдалить")},
             {KeyHelpWindow::tr("Start / Back"), KeyHelpWindow::tr("пауза / выйти из игры")},
             {KeyHelpWindow::tr("в меню"),
              KeyHelpWindow::tr("крестовина — выбор, A — нажать, B — отмена")},
         }},
        {KeyHelpWindow::tr("Редактор"),
         {
             {KeyHelpWindow::tr("левая кнопка мыши"), KeyHelpWindow::tr("перетащить объект")},
             {KeyHelpWindow::tr("правая кнопка мыши"),
              KeyHelpWindow::tr("меню: вставить, удалить, свойства карты, записать, выйти")},
             {QStringLiteral("Del"), KeyHelpWindow::tr("удалить объект под указателем")},
             {QStringLiteral("Ctrl+Z"), KeyHelpWindow::tr("отменить")},
             {QStringLiteral("Ctrl+Shift+Z, Ctrl+Y"), KeyHelpWindow::tr("вернуть отменённое")},
             {directionKeys(keys), KeyHelpWindow::tr("листать карту")},
             {zoomKeys(keys), KeyHelpWindow::tr("приблизить и отдалить карту")},
             {QStringLiteral("Esc"), KeyHelpWindow::tr("выйти из редактора")},
         }},
        {KeyHelpWindow::tr("Окно игры и редактора"),
         {
             {QStringLiteral("F11"), KeyHelpWindow::tr("на весь экран и обратно")},
             {QStringLiteral("Ctrl+M"), KeyHelpWindow::tr("выключить и включить звук")},
             {QStringLiteral("F1"), KeyHelpWindow::tr("эта справка")},
         }},
        {KeyHelpWindow::tr("Главное меню"),
         {
             {QStringLiteral("Enter"), KeyHelpWindow::tr("войти или выйти")},
             {QStringLiteral("Ctrl+Q"), KeyHelpWindow::tr("закрыть игру")},
             {QStringLiteral("F1"), KeyHelpWindow::tr("эта справка")},
         }},
    };
}

} // namespace

QString keyTableHtml(const KeyBindings &keys, bool playback)
{
    // A QLabel shows this, so the markup must stay within the HTML subset of Qt's rich text.
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=2>");
    bool first = true;
    std::vector<KeySection> sections = keySections(keys);
    // During a playback its own keys come first, with the usual sections after them.
    if (playback)
        sections.insert(sections.begin(), playbackSection(keys));
    for (const KeySection &section : sections) {
        // The line break sets a gap above each title but the first, which would otherwise start
        // the table with an empty line.
        html += QStringLiteral("<tr><td colspan=2>%1<b>%2</b></td></tr>")
                    .arg(first ? QString() : QStringLiteral("<br>"), section.title.toHtmlEscaped());
        first = false;
        // Escaping keeps a key label such as < from opening a tag. Both texts go into one arg
        // call, which fills the places in a single pass, so a percent sign followed by a digit in
        // a label is not taken for a place.
        for (const auto &[keyText, action] : section.lines)
            html += QStringLiteral("<tr><td style='padding-right:14px'><b>%1</b></td><td>%2</td></tr>")
                        .arg(keyText.toHtmlEscaped(), action.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// settings may be null: the table then shows the default keys and there is no button to change
// them. Otherwise the pointer is used for as long as the window is open, so the keeper must
// outlive it.
KeyHelpWindow::KeyHelpWindow(SettingsKeeper *settings, QWidget *parent, bool playback)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(settings), playback_(playback)
{
    setObjectName(QStringLiteral("KeyHelpWindow"));
    setWindowTitle(tr("Клавиши"));
    setFont(formFont("Tahoma", 13));

    keyTable = new QLabel(this);
    keyTable->setTextFormat(Qt::RichText);
    // Lets long descriptions break within the width that fitToScreen gives the label.
    keyTable->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Kept because fitToScreen needs the height of the button row.
    buttons_ = buttons;
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    // The Close button has the reject role, so a click on it arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (settings_) {
        bindingsButton = buttons->addButton(tr("Клавиши..."), QDialogButtonBox::ActionRole);
        bindingsButton->setObjectName(QStringLiteral("bindingsButton"));
        connect(bindingsButton, &QPushButton::clicked, this, [this] {
            // A cancelled dialog has changed nothing, so the table is built again only after OK.
            if (editKeyBindings(this, *settings_))
                showTable();
        });
    }

    keyScroll = new QScrollArea(this);
    keyScroll->setObjectName(QStringLiteral("keyScroll"));
    keyScroll->setFrameShape(QFrame::NoFrame);
    keyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label keeps the size fitToScreen gives it; a resizable widget would be fitted to the
    // viewport instead.
    keyScroll->setWidgetResizable(false);
    keyScroll->setWidget(keyTable);
    // The dialog's own face behind the list, as without the scroll area.
    keyScroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the label's background filling on.
    keyTable->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(keyScroll);
    layout->addWidget(buttons);
    // Ties the window to its layout's size hint: when fitToScreen fixes a new size for the scroll
    // area, the window follows, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because fitToScreen reads the layout, the buttons and the scroll area.
    showTable();
}

void KeyHelpWindow::showTable()
{
    keyTable->setText(
        keyTableHtml(settings_ ? settings_->current().keys : KeyBindings::defaults(), playback_));
    // Other keys can make rows wrap differently, so the height is measured anew after each change
    // of text.
    fitToScreen();
}

void KeyHelpWindow::fitToScreen()
{
    const int tableHeight = keyTable->heightForWidth(kTableWidth);
    keyTable->resize(kTableWidth, tableHeight);
    int room = tableHeight;
    if (const QScreen *s = screen()) {
        // The buttons, the layout's margins and the title bar stay on the screen as well.
        const QMargins margins = layout()->contentsMargins();
        // One spacing is enough, as the layout has two items: the list and the button row.
        const int around = margins.top() + margins.bottom() + layout()->spacing() +
                           buttons_->sizeHint().height();
        // With 768 pixels available and 60 around the list, 768 - 48 - 60 leaves 660: a table 900
        // high is cut to 660 and scrolls, one 500 high stays whole.
        room = std::min(room, s->availableGeometry().height() - kWindowFrameRoom - around);
    }
    // Applied after the screen's limit, so the minimum wins on a very low screen: 200 available
    // with 60 around leaves 92, which is raised to 120.
    room = std::max(room, kLeastTableHeight);
    const bool scrolls = room < tableHeight;
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, keyScroll)
                                  : 0;
    // The bar's width is added to the table's, since it would otherwise cover the right edge,
    // which cannot be reached with the horizontal bar off. A bar 16 wide makes the area 616 wide.
    keyScroll->setFixedSize(kTableWidth + scrollBar, room);
    // Arrows and page keys scroll a list that does not show whole.
    keyScroll->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    // Without the focus here the keys would go to a button until the user moved to the list.
    if (scrolls)
        keyScroll->setFocus();
}

void showKeyHelp(QWidget *parent, SettingsKeeper *settings, bool playback)
{
    // Lives on the stack for the length of exec, which returns once the window is closed. The
    // bindings may have been changed from within it by then.
    KeyHelpWindow help(settings, parent, playback);
    help.exec();
    // Without a window manager nobody hands the keyboard back.
    if (parent)
        parent->activateWindow();
}

// The dialog works on its own copy of the keys, so cancelling leaves both the keys and the gamepad
// switch in the keeper as they were. True means that OK was chosen, even if nothing was altered.
bool editKeyBindings(QWidget *parent, SettingsKeeper &settings)
{
    KeyBindingsDialog dialog(settings.current().keys, settings.current().gamepadOn, parent);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        settings.setKeys(dialog.keys());
        settings.setGamepadOn(dialog.gamepadOn());
    }
    if (parent)
        parent->activateWindow();
    return confirmed;
}

} // namespace equilo
