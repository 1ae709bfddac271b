// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level properties dialog's values: playing area corner and size, start
// field and grenade stock. The dialog shows each stored value exactly, even
// one its spinner cannot hold; such a value is kept unless the user edits it.
// An edited value is clamped to its spinner's range; a text that is not an
// integer is refused.

#include "platform/Toolkit.h"
#include "world/MatchState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace equilo {

// The rows in the order the dialog reads and writes them.
enum PropertyRow : int {
    kAreaLeftRow,
    kAreaTopRow,
    kAreaWidthRow,
    kAreaHeightRow,
    kStartXRow,
    kStartYRow,
    kGrenadesRow,
    kPropertyRowCount,
};

struct PropertyRowInfo {
    std::string_view group; // the group box caption
    std::string_view label; // the label before the edit
    std::int32_t minimum;
    std::int32_t maximum;
};

extern const std::array<PropertyRowInfo, kPropertyRowCount> kPropertyRows;

// 64-bit: the width of an area read from a file may not fit 32 bits.
using LevelPropertyValues = std::array<std::int64_t, kPropertyRowCount>;

// The values the dialog shows: area corner, area size (right - left,
// bottom - top), page, the first slot's stock (0 when there is no slot).
LevelPropertyValues readLevelProperties(const MatchState &state);

// A decimal integer with an optional sign and surrounding blanks; integers
// too long for 64 bits give the 64-bit extreme of their sign.
std::optional<std::int64_t> parseIntegerText(std::string_view text);

// One arrow press of a spinner: the edit's integer (the row's minimum when
// it holds none) moved by step and kept inside the row's range.
std::int64_t stepPropertyValue(int row, std::string_view text, int step);

// The decimal text shown for a value ("%d").
std::string propertyText(std::int64_t value);

// What OK makes of one edit: the shown value when its text is unchanged,
// otherwise the typed integer clamped to the row's range; nothing when the
// text is not an integer.
std::optional<std::int64_t> resolvePropertyText(int row, std::int64_t shownValue, std::string_view text);

// OK pressed with these edit texts: the new values, or the box to show while
// the dialog stays open (a text that is not an integer, or an area whose far
// corner would leave the 32-bit coordinates).
std::variant<LevelPropertyValues, MessageBoxRequest>
acceptPropertyTexts(const LevelPropertyValues &shown,
                    const std::array<std::string, kPropertyRowCount> &texts);

// The part of the town one screen of the editor shows at the one-to-one
// zoom: the view's size in world pixels.
struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// length in screens of screenLength, in tenths, rounded half away from zero;
// 0 for a screen of no length.
std::int64_t tenthsOfScreens(std::int64_t length, std::int32_t screenLength);

// Stores the values in the order area left, top, right (= width + the new
// left), bottom (= height + the new top), page x, page y, the first slot's
// stock. The area keeps its size when only its corner moves.
void applyLevelProperties(MatchState &state, const LevelPropertyValues &values);

} // namespace equilo
