/*
 * Sorts a stored password into one of four forms, checks a typed password against it and turns the
 * older form into a hash. storedPasswordForm makes the choice that storedPasswordMatches acts on;
 * decoded passwords are held in SecretText buffers.
 */
#include "shell/StoredPassword.h"

#include "shell/Cp1251.h"
#include "shell/PasswordCodec.h"
#include "shell/WipeSecret.h"

namespace equilo {

StoredPasswordForm storedPasswordForm(std::string_view stored)
{
    if (stored.empty())
        return StoredPasswordForm::Empty;
    if (isPasswordHash(stored))
        return StoredPasswordForm::Hash;
    // The older form is recognised by decoding it: an empty result means unusable.
    SecretText decoded;
    decodePassword(stored, decoded.get());
    return decoded.get().empty() ? StoredPasswordForm::Unusable : StoredPasswordForm::Legacy;
}

bool storedPasswordMatches(const std::string &stored, std::string_view typedUtf8)
{
    if (typedUtf8.empty())
        return false;
    switch (storedPasswordForm(stored)) {
    case StoredPasswordForm::Hash: return verifyPasswordHash(stored, typedUtf8);
    case StoredPasswordForm::Legacy: {
        // The older form holds code page 1251 bytes: compare in that form.
        SecretText decoded;
        decodePassword(stored, decoded.get());
        SecretText typed;
        utf8ToCp1251(typedUtf8, typed.get());
        // sodium_memcmp takes one length for both buffers, so the sizes must agree first. An empty
        // conversion matches nothing.
        return !typed.get().empty() && typed.get().size() == decoded.get().size() &&
               sodium_memcmp(typed.get().data(), decoded.get().data(), typed.get().size()) == 0;
    }
    case StoredPasswordForm::Empty:
    case StoredPasswordForm::Unusable: break;
    }
    return false;
}

std::optional<std::string> hashFromLegacy(std::string_view stored, const PasswordHashCost &cost)
{
    if (isPasswordHash(stored))
        return std::nullopt;
    SecretText decoded;
    decodePassword(stored, decoded.get());
    if (decoded.get().empty())
        return std::nullopt;
    SecretText plain;
    // Hashed as UTF-8, because storedPasswordMatches verifies a hash against the typed UTF-8
    // bytes.
    if (!cp1251ToUtf8(decoded.get(), plain.get()) || plain.get().empty())
        return std::nullopt;
    return hashPassword(plain.get(), cost);
}

} // namespace equilo
