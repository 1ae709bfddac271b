// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LevelProperties.h"

#include "platform/Texts.h"

#include "world/WrapInt.h"

#include <algorithm>
#include <charconv>

namespace equilo {

// Converts between a level's area, page and grenade stock, the 64-bit values of the form and the
// texts of its edits. This table is indexed by PropertyRow, so its entries must keep that enum's
// order. Reading turns the right and bottom edges into sizes, accepting resolves one text per row
// and gives up at the first bad one, and applying adds the sizes back to the new corner.
const std::array<PropertyRowInfo, kPropertyRowCount> kPropertyRows = {{
    {markedText("LevelProperties", "Левый верхний угол игровой области"),
     markedText("LevelProperties", "x:"), -5000, 5000},
    {markedText("LevelProperties", "Левый верхний угол игровой области"),
     markedText("LevelProperties", "y:"), -5000, 5000},
    {markedText("LevelProperties", "Размеры игровой области"), markedText("LevelProperties", "ширина:"),
     50, 10000},
    {markedText("LevelProperties", "Размеры игровой области"), markedText("LevelProperties", "высота:"),
     50, 10000},
    {markedText("LevelProperties", "Левый верхний угол стартового поля"),
     markedText("LevelProperties", "x:"), -5000, 5000},
    {markedText("LevelProperties", "Левый верхний угол стартового поля"),
     markedText("LevelProperties", "y:"), -5000, 5000},
    {markedText("LevelProperties", "Экипировка"),
     markedText("LevelProperties", "радиоуправляемых гранат:"), 0, 20},
}};

namespace {

// Stored as the source text and translated where a box is built.
constexpr const char *kBadValueCaption = markedText("LevelProperties", "Неверное значение");

// Covers four ASCII blanks only; another kind of space, such as a no-break one, stays in the text
// and makes it fail as an integer.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool fits32(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

} // namespace

std::int64_t tenthsOfScreens(std::int64_t length, std::int32_t screenLength)
{
    if (screenLength <= 0)
        return 0;
    // A length read from a file fits 33 bits: ten times it and more fit 64.
    const std::int64_t scaled = length * 10;
    const std::int64_t half = screenLength / 2;
    // Division truncates toward zero, so half a screen is added first and negatives are mirrored.
    // Length 1000 on a 640 screen gives (10000 + 320) / 640 = 16 tenths, and -1000 gives -16.
    return scaled >= 0 ? (scaled + half) / screenLength : -((-scaled + half) / screenLength);
}

// Integers too long for 64 bits are still integers: any range clamps their
// 64-bit extreme the same way.
std::optional<std::int64_t> parseIntegerText(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    // Takes one sign at most: in "+-5" or "- 5" the rest is not all digits, so the text is
    // refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The empty check also refuses blank text and a lone sign, for which all_of would return true.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    (void)end;
    // Guards the signed conversion below. A magnitude of 9223372036854775808 with a minus also
    // lands here and gives INT64_MIN, which is its exact value.
    if (error == std::errc::result_out_of_range || magnitude > std::uint64_t(INT64_MAX))
        return negative ? INT64_MIN : INT64_MAX;
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

std::int64_t stepPropertyValue(int row, std::string_view text, int step)
{
    const PropertyRowInfo &info = kPropertyRows[std::size_t(row)];
    // Text that is no integer counts as the minimum and is then stepped: in the width row "abc"
    // with step 1 gives 51.
    const std::int64_t current = parseIntegerText(text).value_or(info.minimum);
    // A value beyond the range (kept from a file) steps onto its nearer end.
    if (current < info.minimum || current > info.maximum)
        return std::clamp<std::int64_t>(current, info.minimum, info.maximum);
    // The current value is within the row's range here, so the 64-bit sum has ample room before it
    // is clamped.
    return std::clamp<std::int64_t>(current + step, info.minimum, info.maximum);
}

LevelPropertyValues readLevelProperties(const MatchState &state)
{
    LevelPropertyValues v{};
    v[kAreaLeftRow] = state.level.areaLeft;
    v[kAreaTopRow] = state.level.areaTop;
    // Widened before subtracting: right 2000000000 and left -2000000000 give 4000000000, which 32
    // bits cannot hold. A right edge below the left gives a negative width, kept as it is.
    v[kAreaWidthRow] = std::int64_t(state.level.areaRight) - state.level.areaLeft;
    v[kAreaHeightRow] = std::int64_t(state.level.areaBottom) - state.level.areaTop;
    v[kStartXRow] = state.view.pageX;
    v[kStartYRow] = state.view.pageY;
    v[kGrenadesRow] = state.level.grenadeSlotStorage.empty() ? 0
                                                             : state.level.grenadeSlotStorage[0].stock;
    return v;
}

std::string propertyText(std::int64_t value) { return std::to_string(value); }

std::optional<std::int64_t> resolvePropertyText(int row, std::int64_t shownValue, std::string_view text)
{
    // The comparison is on exact text and comes before any clamping. With 12000 shown in the width
    // row, "12000" stays 12000, while "12001" or " 12000" counts as edited and becomes 10000.
    if (text == propertyText(shownValue))
        return shownValue;
    const auto typed = parseIntegerText(text);
    if (!typed)
        return std::nullopt;
    const PropertyRowInfo &info = kPropertyRows[std::size_t(row)];
    return std::clamp<std::int64_t>(*typed, info.minimum, info.maximum);
}

std::variant<LevelPropertyValues, MessageBoxRequest>
acceptPropertyTexts(const LevelPropertyValues &shown,
                    const std::array<std::string, kPropertyRowCount> &texts)
{
    LevelPropertyValues values{};
    for (int row = 0; row < kPropertyRowCount; ++row) {
        const auto value = resolvePropertyText(row, shown[std::size_t(row)], texts[std::size_t(row)]);
        if (!value) {
            const PropertyRowInfo &info = kPropertyRows[std::size_t(row)];
            // Quotes the text as typed, with the row's captions and range. The captions pass
            // through std::string because c_str needs a terminated string, which a string_view
            // does not promise.
            return MessageBoxRequest{
                fillIn(translated("LevelProperties",
                                  "«%1» — не целое число.\n%2, %3\nВведите целое число от %4 до %5."),
                       {texts[std::size_t(row)],
                        translated("LevelProperties", std::string(info.group).c_str()),
                        translated("LevelProperties", std::string(info.label).c_str()),
                        std::to_string(info.minimum), std::to_string(info.maximum)}),
                translated("LevelProperties", kBadValueCaption), BoxIcon::Warning, BoxButtons::Ok};
        }
        values[std::size_t(row)] = *value;
    }
    // Values kept from a file may lie anywhere in 32 bits; the far corner
    // built from them must still be a 32-bit coordinate.
    if (!fits32(values[kAreaLeftRow] + values[kAreaWidthRow]) ||
        !fits32(values[kAreaTopRow] + values[kAreaHeightRow])) {
        // A kept left of 2147483000 with a width of 1000 would end at 2147484000, above the 32-bit
        // limit of 2147483647. Clamped values alone reach 15000 at most, so at least one unedited
        // value is involved.
        return MessageBoxRequest{
            translated("LevelProperties", "Игровая область с таким углом и размерами\n"
                                          "выходит за пределы карты.\nУменьшите "
                                          "размеры или сдвиньте угол."),
            translated("LevelProperties", kBadValueCaption), BoxIcon::Warning, BoxButtons::Ok};
    }
    return values;
}

void applyLevelProperties(MatchState &state, const LevelPropertyValues &values)
{
    state.level.areaLeft = wrap32(values[kAreaLeftRow]);
    state.level.areaTop = wrap32(values[kAreaTopRow]);
    // Uses the left edge stored two lines above, so that assignment must come first. The sum is
    // made in 64 bits before narrowing: left -2000000000 with width 4000000000 gives right
    // 2000000000.
    state.level.areaRight = wrap32(values[kAreaWidthRow] + state.level.areaLeft);
    state.level.areaBottom = wrap32(values[kAreaHeightRow] + state.level.areaTop);
    state.view.pageX = wrap32(values[kStartXRow]);
    state.view.pageY = wrap32(values[kStartYRow]);
    if (!state.level.grenadeSlotStorage.empty())
        state.level.grenadeSlotStorage[0].stock = wrap32(values[kGrenadesRow]);
}

} // namespace equilo
