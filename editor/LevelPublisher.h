// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the editor publishes a town: the club the machine has joined. The
// windows around the editor realise it; the editor only asks whether it may
// and hands over the town as saved.

#include <string>

namespace equilo {

class LevelPublisher {
public:
    virtual ~LevelPublisher() = default;
    // A club is joined and a player is logged in to it.
    virtual bool canPublish() const = 0;
    // Publishes the town: its name and its level file's bytes. Tells the
    // player how it went.
    virtual void publish(const std::string &name, const std::string &levelBytes) = 0;
};

} // namespace equilo
