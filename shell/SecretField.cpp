// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SecretField.h"

#include <QLineEdit>
#include <QStringEncoder>

namespace equilo {

void readSecretField(const QLineEdit &edit, SecretText &secret)
{
    std::string &utf8 = secret.get();
    wipeSecret(utf8);
    // Shares the edit's own characters; converting through toUtf8() or
    // toStdString() would leave an unwiped copy behind.
    const QString text = edit.text();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    utf8.resize(std::size_t(toUtf8.requiredSpace(text.size())));
    const char *end = toUtf8.appendToBuffer(utf8.data(), text);
    utf8.resize(std::size_t(end - utf8.data()));
}

void forgetSecretField(QLineEdit &edit) { edit.setText(QString()); }

} // namespace equilo
