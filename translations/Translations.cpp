// SPDX-License-Identifier: GPL-3.0-or-later
// The translations are resources only; this file gives their library a body.
namespace equilo {
int translationsLibrary = 0;
} // namespace equilo
