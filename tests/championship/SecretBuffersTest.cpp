// SPDX-License-Identifier: GPL-3.0-or-later
// Passwords leave no readable bytes behind in a string they were moved out of.

#include "championship/WipeSecret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace equilo {
namespace {

// True when every byte the string's buffer can hold is zero.
bool wholeBufferIsZero(const std::string &text)
{
    return std::all_of(text.data(), text.data() + text.capacity(), [](char c) { return c == 0; });
}

TEST(SecretBuffers, TakingAStringWipesWhatTheMoveLeavesBehind)
{
    // A short string is copied, not handed over, by a move: its bytes would
    // stay in the source. A long one hands its buffer over.
    for (const char *password : {"short", "a password long enough for the heap"}) {
        std::string source = password;
        const SecretText secret(std::move(source));
        EXPECT_EQ(secret.get(), password);
        EXPECT_TRUE(wholeBufferIsZero(source)) << password;
    }
}

} // namespace
} // namespace equilo
