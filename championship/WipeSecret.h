// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Passwords are zeroed before their memory is given back, so that a plain
// password does not outlive the check or hash that needed it.

#include <string.h>

#include <string>

namespace equilo {

// Zeroes the whole buffer, not only the characters in use: a short string
// keeps its bytes in the object itself, and text that was shortened or
// moved away leaves bytes beyond its size.
inline void wipeSecret(std::string &secret)
{
    ::explicit_bzero(secret.data(), secret.capacity());
    secret.clear();
}

// Wipes the text it holds when it goes out of scope. Fill it in place through
// get(); the constructor that takes a string wipes what the string leaves
// behind, since moving a short string copies its bytes and keeps them.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string &&text) : text_(std::move(text)) { wipeSecret(text); }
    ~SecretText() { wipeSecret(text_); }
    SecretText(const SecretText &) = delete;
    SecretText &operator=(const SecretText &) = delete;
    std::string &get() { return text_; }
    const std::string &get() const { return text_; }
    void wipe() { wipeSecret(text_); }

private:
    std::string text_;
};

} // namespace equilo
