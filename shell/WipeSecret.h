#pragma once
// Passwords are zeroed before their memory is given back, so that a plain
// password does not outlive the check or hash that needed it.

#include <sodium.h>

#include <string>

namespace equilo {

inline void wipeSecret(std::string &secret)
{
    sodium_memzero(secret.data(), secret.capacity());
    secret.clear();
}

// Wipes the text it holds when it goes out of scope.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string text) : text_(std::move(text)) {}
    ~SecretText() { wipeSecret(text_); }
    SecretText(const SecretText &) = delete;
    SecretText &operator=(const SecretText &) = delete;
    std::string &get() { return text_; }
    const std::string &get() const { return text_; }

private:
    std::string text_;
};

} // namespace equilo
