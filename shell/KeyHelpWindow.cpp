#include "shell/KeyHelpWindow.h"

#include "shell/FormStyle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>
#include <vector>

namespace equilo {

namespace {

using KeyLine = std::pair<const char *, const char *>;

struct KeySection {
    const char *title;
    std::vector<KeyLine> lines;
};

const std::array<KeySection, 4> &keySections()
{
    static const std::array<KeySection, 4> sections = {{
        {"Игра",
         {
             {"← ↑ → ↓", "разогнать Эквило в ту сторону (каждое нажатие прибавляет скорость)"},
             {"Пробел", "заложить гранату; следующий пробел её взрывает"},
             {"+ и − на цифровой клавиатуре", "приблизить и отдалить город"},
             {"Pause или P", "пауза; те же клавиши продолжают игру"},
             {"Esc", "выйти из игры"},
             {"любая клавиша, кроме стрелок", "после конца игры закрыть окно"},
         }},
        {"Редактор",
         {
             {"левая кнопка мыши", "перетащить объект"},
             {"правая кнопка мыши", "меню: вставить, удалить, свойства карты, записать, выйти"},
             {"Del", "удалить объект под указателем"},
             {"Ctrl+Z", "отменить"},
             {"Ctrl+Shift+Z, Ctrl+Y", "вернуть отменённое"},
             {"← ↑ → ↓", "листать карту"},
             {"+ и − на цифровой клавиатуре", "приблизить и отдалить карту"},
             {"Esc", "выйти из редактора"},
         }},
        {"Окно игры и редактора",
         {
             {"F11", "на весь экран и обратно"},
             {"Ctrl+M", "выключить и включить звук"},
             {"F1", "эта справка"},
         }},
        {"Главное меню",
         {
             {"Enter", "войти или выйти"},
             {"Ctrl+Q", "закрыть игру"},
             {"F1", "эта справка"},
         }},
    }};
    return sections;
}

QString keyTable()
{
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=2>");
    for (const KeySection &section : keySections()) {
        const bool first = &section == &keySections().front();
        html += QStringLiteral("<tr><td colspan=2>%1<b>%2</b></td></tr>")
                    .arg(first ? QString() : QStringLiteral("<br>"), QString::fromUtf8(section.title));
        for (const auto &[keys, action] : section.lines)
            html += QStringLiteral("<tr><td style='padding-right:14px'><b>%1</b></td><td>%2</td></tr>")
                        .arg(QString::fromUtf8(keys).toHtmlEscaped(),
                             QString::fromUtf8(action).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

} // namespace

KeyHelpWindow::KeyHelpWindow(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("KeyHelpWindow"));
    setWindowTitle(QStringLiteral("Клавиши"));
    setFont(formFont("Tahoma", 13));

    auto *table = new QLabel(keyTable(), this);
    table->setTextFormat(Qt::RichText);
    table->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    table->setFixedWidth(560);
}

void showKeyHelp(QWidget *parent)
{
    KeyHelpWindow help(parent);
    help.exec();
    // Without a window manager nobody hands the keyboard back.
    if (parent)
        parent->activateWindow();
}

} // namespace equilo
