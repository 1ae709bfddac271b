// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a text line by line ("\n" ends a line, a "\r" before it is dropped)
// and counts the lines, so that a reader can say where the text went wrong.

#include <optional>
#include <string_view>
#include <vector>

namespace equilo {

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    std::optional<std::string_view> next()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        std::string_view line = text_.substr(pos_, stop - pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    // The next count bytes, raw, whatever they hold.
    std::optional<std::string_view> take(std::size_t count)
    {
        if (text_.size() - pos_ < count)
            return std::nullopt;
        const std::string_view bytes = text_.substr(pos_, count);
        for (const char c : bytes)
            lineNumber_ += c == '\n';
        pos_ += count;
        return bytes;
    }

    std::string_view rest() const { return text_.substr(pos_); }
    int lineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

// The words of a line, split at each single space (two spaces give an
// empty word).
std::vector<std::string_view> splitWords(std::string_view line);

} // namespace equilo
