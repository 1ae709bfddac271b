// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Password edits: their text is taken once into a buffer that is wiped, and
// they are emptied so that nothing typed stays behind in the widget.

#include "championship/WipeSecret.h"

class QLineEdit;

namespace equilo {

// The edit's text as UTF-8, written straight into secret (what it held is
// wiped first) in a buffer sized once: no other copy of the text is made.
void readSecretField(const QLineEdit &edit, SecretText &secret);

// Empties the edit. Unlike QLineEdit::clear(), which is an undoable edit that
// keeps the deleted characters in the undo history, setting the text drops
// that history too.
void forgetSecretField(QLineEdit &edit);

} // namespace equilo
