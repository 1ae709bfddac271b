// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an exception has escaped an event handler. The application shows it
// in an error box and tells the event loops to quit; the code that was waiting
// in a modal window then runs on, and must write nothing more.

namespace equilo {

void noteEscapedException();
bool exceptionEscaped();
// For tests, which go on in the same process after such an exception.
void forgetEscapedException();

} // namespace equilo
