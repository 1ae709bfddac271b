// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LevelIdentity.h"

#include "championship/LibSodium.h"
#include "world/LevelReader.h"
#include "world/LevelWriter.h"
#include "world/MatchState.h"

namespace equilo {

// Parses the level bytes into a match state, writes that state back as text and hashes the text,
// so the digest rests on what the reader understood. A failed read or write gives nothing, before
// libsodium is asked for. The other functions lead here: one binds a catalogue into a callable,
// the other uses such a callable for replays of level files.
std::optional<LevelIdentity> levelIdentity(std::string_view levelBytes, const ObjectCatalogue &catalogue)
{
    MatchState state = levelReadingState();
    // The seed only draws the subjects' start velocities, which the written
    // level does not hold.
    if (!readLevelFromBytes(state, catalogue, levelBytes, 0).ok)
        return std::nullopt;
    const std::optional<std::string> text = levelText(state, catalogue);
    if (!text)
        return std::nullopt;
    const LibSodium &sodium = libSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    sodium.crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(text->data()),
                              text->size());
    static constexpr char kHex[] = "0123456789abcdef";
    LevelIdentity identity;
    identity.reserve(2 * sizeof digest);
    for (unsigned char byte : digest) {
        // High half first: byte 0x3A gives '3', then 'a'.
        identity += kHex[byte >> 4];
        identity += kHex[byte & 0xF];
    }
    return identity;
}

LevelIdentifier levelIdentifierOf(const ObjectCatalogue &catalogue)
{
    // Captured by reference: the catalogue must outlive every copy of the returned callable.
    return [&catalogue](std::string_view levelBytes) { return levelIdentity(levelBytes, catalogue); };
}

std::optional<LevelIdentity> replayLevelIdentity(const Replay &replay, const LevelIdentifier &identify)
{
    // Tested before identify, so a random town has its identity even without an identifier.
    if (replay.source == ReplayLevelSource::RandomTown)
        return LevelIdentity(kRandomTownIdentity);
    if (!identify)
        return std::nullopt;
    return identify(replay.levelBytes);
}

} // namespace equilo
