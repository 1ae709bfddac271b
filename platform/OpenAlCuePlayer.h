// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound cues through OpenAL Soft, which is loaded with the sound
// (SoundLibraries). The cues are the WAV files embedded in the program
// (":/sounds/<name>.wav"), decoded once with libsndfile. Opening the audio
// device and decoding can take a second or more (longer still on a machine
// without sound), so both happen on a background thread that the constructor
// starts; a cue asked for before that is done is dropped, never waited for.
// OpenAL mixes on its own thread, so play() only hands a buffer to the one
// voice and returns. When there is no device (no sound card, no sound server)
// the player stays silent.

#include "platform/CuePlayer.h"

#include <QByteArray>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace equilo {

class OpenAlCuePlayer final : public CuePlayer {
public:
    // Reads the embedded cues and starts opening the device in the background.
    OpenAlCuePlayer();
    // Reads the embedded cues; the device opens at startDevice() or the first cue.
    struct StartOnDemand {};
    explicit OpenAlCuePlayer(StartOnDemand);
    // beforeOpen runs on the background thread before the device is opened;
    // tests use it to hold the start-up back.
    explicit OpenAlCuePlayer(std::function<void()> beforeOpen);
    // Waits for the background start-up to end (it stops between cues), then
    // closes the device.
    ~OpenAlCuePlayer() override;
    OpenAlCuePlayer(const OpenAlCuePlayer &) = delete;
    OpenAlCuePlayer &operator=(const OpenAlCuePlayer &) = delete;

    // Starts the named cue (case does not matter), cutting off the one that
    // is playing. Unknown names, a missing device and a start-up still under
    // way are ignored. Safe from any thread.
    void play(std::string_view name) override;

    // True once the start-up has opened the device; false while it runs and
    // when there is no device.
    bool deviceOpen() const;
    // True once the start-up has ended without a device.
    bool deviceMissing() const override;

    // Starts opening the device in the background, once; later calls do nothing.
    // The line it may print about a missing device is in the language of
    // this moment.
    void startDevice();

    // started is called once the start-up has ended, with whether the device
    // opened: on the start-up's thread, or here at once when it has ended already.
    void whenStarted(std::function<void(bool deviceOpen)> started);

    // Blocks until the background start-up has ended, either way (starting it
    // first if need be).
    void waitUntilStarted();

    // Run once at the start of the program, before any other thread: the
    // sound libraries log nothing on the terminal (the player says in one
    // line that the game plays without sound) and start no sound server.
    // ALSA's own reports are silenced when it is loaded (SoundLibraries).
    static void quietSoundLibraries();

    // Whether the named cue is the one sounding right now.
    bool isPlaying(std::string_view name) const;

private:
    struct Audio;
    static constexpr std::size_t kCueCount = 6;

    void start(std::array<QByteArray, kCueCount> files, const std::function<void()> &beforeOpen,
               const std::string &noDeviceLine);
    void readCues();

    mutable std::mutex mutex_;
    mutable std::condition_variable startedSignal_;
    bool starting_ = true;         // guarded by mutex_
    std::unique_ptr<Audio> audio_; // guarded by mutex_; set once the device is ready
    std::atomic<bool> stopping_{false};
    std::thread starter_;
    // The embedded files and the test hook, until the start-up takes them.
    std::array<QByteArray, kCueCount> files_;
    std::function<void()> beforeOpen_;
    bool startRequested_ = false;       // guarded by mutex_
    std::function<void(bool)> started_; // guarded by mutex_
};

} // namespace equilo
