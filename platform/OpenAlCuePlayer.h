#pragma once
// Sound cues through OpenAL Soft. The cues are the WAV files embedded in the
// program (":/sounds/<name>.wav"), decoded once with libsndfile. OpenAL mixes
// on its own thread, so play() only hands a buffer to the one voice and
// returns. The device is opened on the first cue; when there is none (no
// sound card, no sound server) the player stays silent from then on.

#include "platform/CuePlayer.h"

#include <memory>
#include <string_view>

namespace equilo {

class OpenAlCuePlayer final : public CuePlayer {
public:
    OpenAlCuePlayer();
    ~OpenAlCuePlayer() override;
    OpenAlCuePlayer(const OpenAlCuePlayer &) = delete;
    OpenAlCuePlayer &operator=(const OpenAlCuePlayer &) = delete;

    // Starts the named cue (case does not matter), cutting off the one that
    // is playing. Unknown names and a missing device are ignored.
    void play(std::string_view name) override;

    // False once opening the audio device has failed (or before the first cue).
    bool deviceOpen() const;

    // Whether the named cue is the one sounding right now.
    bool isPlaying(std::string_view name) const;

private:
    struct Audio;
    std::unique_ptr<Audio> audio_;
    bool triedToOpen_ = false;
};

} // namespace equilo
