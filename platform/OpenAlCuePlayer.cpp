// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OpenAlCuePlayer.h"

#include "platform/SoundLibraries.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace equilo {

namespace {

constexpr std::array<const char *, 6> kCueNames = {"boom", "turn", "capture", "dog", "victory", "login"};

// libsndfile reads the WAV straight from the bytes of the embedded file.
struct MemoryFile {
    const QByteArray *bytes = nullptr;
    sf_count_t position = 0;
};

sf_count_t memLength(void *user) { return static_cast<MemoryFile *>(user)->bytes->size(); }

sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
    auto *f = static_cast<MemoryFile *>(user);
    const sf_count_t size = f->bytes->size();
    sf_count_t target = whence == SEEK_SET   ? offset
                        : whence == SEEK_CUR ? f->position + offset
                                             : size + offset;
    f->position = std::clamp<sf_count_t>(target, 0, size);
    return f->position;
}

sf_count_t memRead(void *out, sf_count_t count, void *user)
{
    auto *f = static_cast<MemoryFile *>(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, memLength(user) - f->position));
    std::memcpy(out, f->bytes->constData() + f->position, std::size_t(n));
    f->position += n;
    return n;
}

sf_count_t memWrite(const void *, sf_count_t, void *) { return 0; }

sf_count_t memTell(void *user) { return static_cast<MemoryFile *>(user)->position; }

struct DecodedCue {
    std::vector<short> samples; // interleaved 16-bit
    int channels = 0;
    int sampleRate = 0;
};

// The bytes of ":/sounds/<name>.wav"; empty when it is missing.
QByteArray embeddedCue(const char *name)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decodes the bytes of a WAV file; empty samples when they are unreadable.
DecodedCue decodeCue(const SoundLibraries &lib, const QByteArray &bytes)
{
    DecodedCue cue;
    if (bytes.isEmpty())
        return cue;
    MemoryFile memory{&bytes, 0};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE *sound = lib.sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sound)
        return cue;
    if ((info.channels == 1 || info.channels == 2) && info.frames > 0 && info.samplerate > 0) {
        cue.samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
        const sf_count_t got = lib.sf_readf_short(sound, cue.samples.data(), info.frames);
        cue.samples.resize(std::size_t(std::max<sf_count_t>(got, 0)) * std::size_t(info.channels));
        cue.channels = info.channels;
        cue.sampleRate = info.samplerate;
    }
    lib.sf_close(sound);
    return cue;
}

// The cue's index in kCueNames, matched without regard to case; -1 if unknown.
int cueIndex(std::string_view name)
{
    std::string wanted(name);
    for (char &c : wanted)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto it = std::find(kCueNames.begin(), kCueNames.end(), wanted);
    return it == kCueNames.end() ? -1 : int(it - kCueNames.begin());
}

} // namespace

struct OpenAlCuePlayer::Audio {
    const SoundLibraries *lib = nullptr;
    ALCdevice *device = nullptr;
    ALCcontext *context = nullptr;
    ALuint source = 0;
    std::array<ALuint, kCueNames.size()> buffers{};
    std::array<bool, kCueNames.size()> loaded{};

    ~Audio()
    {
        if (context) {
            lib->alcMakeContextCurrent(context);
            if (source) {
                lib->alSourceStop(source);
                lib->alDeleteSources(1, &source);
            }
            lib->alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
            lib->alcMakeContextCurrent(nullptr);
            lib->alcDestroyContext(context);
        }
        if (device)
            lib->alcCloseDevice(device);
    }

    // Opens the device and loads every cue; false when there is no device.
    // Stops early, returning false, once stopping is set.
    bool open(const std::array<QByteArray, kCueNames.size()> &files, const std::atomic<bool> &stopping)
    {
        lib = soundLibraries();
        if (!lib)
            return false;
        device = lib->alcOpenDevice(nullptr);
        if (!device)
            return false;
        context = lib->alcCreateContext(device, nullptr);
        if (!context || !lib->alcMakeContextCurrent(context))
            return false;
        lib->alGetError();
        lib->alGenSources(1, &source);
        lib->alGenBuffers(ALsizei(buffers.size()), buffers.data());
        if (lib->alGetError() != AL_NO_ERROR)
            return false;
        for (std::size_t i = 0; i < kCueNames.size(); ++i) {
            if (stopping.load())
                return false;
            const DecodedCue cue = decodeCue(*lib, files[i]);
            if (cue.samples.empty())
                continue;
            lib->alBufferData(buffers[i], cue.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                              cue.samples.data(), ALsizei(cue.samples.size() * sizeof(short)),
                              cue.sampleRate);
            loaded[i] = lib->alGetError() == AL_NO_ERROR;
        }
        return true;
    }
};

OpenAlCuePlayer::OpenAlCuePlayer() : OpenAlCuePlayer(std::function<void()>()) {}

OpenAlCuePlayer::OpenAlCuePlayer(std::function<void()> beforeOpen) : beforeOpen_(std::move(beforeOpen))
{
    readCues();
    startDevice();
}

OpenAlCuePlayer::OpenAlCuePlayer(StartOnDemand) { readCues(); }

void OpenAlCuePlayer::readCues()
{
    static_assert(kCueNames.size() == kCueCount);
    // The embedded files are read here, so that the background thread needs
    // nothing of Qt but the bytes it is given.
    for (std::size_t i = 0; i < kCueCount; ++i)
        files_[i] = embeddedCue(kCueNames[i]);
}

void OpenAlCuePlayer::startDevice()
{
    {
        const std::lock_guard lock(mutex_);
        if (startRequested_)
            return;
        startRequested_ = true;
    }
    // The one line about a missing device, for the terminal.
    std::string noDeviceLine = "equilo: " +
                               QCoreApplication::translate(
                                   "OpenAlCuePlayer",
                                   "звуковое устройство не найдено, игра идёт без звука")
                                   .toStdString() +
                               "\n";
    try {
        starter_ = std::thread(
            [this, files = std::move(files_), beforeOpen = std::move(beforeOpen_),
             line = std::move(noDeviceLine)]() mutable { start(std::move(files), beforeOpen, line); });
    } catch (const std::system_error &) {
        // No thread, no sound: the game plays on silently.
        std::function<void(bool)> started;
        {
            const std::lock_guard lock(mutex_);
            starting_ = false;
            started = std::move(started_);
        }
        startedSignal_.notify_all();
        if (started)
            started(false);
    }
}

void OpenAlCuePlayer::whenStarted(std::function<void(bool deviceOpen)> started)
{
    bool ended = false, open = false;
    {
        const std::lock_guard lock(mutex_);
        ended = !starting_;
        open = audio_ != nullptr;
        if (!ended)
            started_ = std::move(started);
    }
    if (ended && started)
        started(open);
}

OpenAlCuePlayer::~OpenAlCuePlayer()
{
    stopping_.store(true);
    if (starter_.joinable())
        starter_.join();
    // Only this thread is left to touch the device.
    audio_.reset();
}

void OpenAlCuePlayer::start(std::array<QByteArray, kCueCount> files,
                            const std::function<void()> &beforeOpen, const std::string &noDeviceLine)
{
    if (beforeOpen)
        beforeOpen();
    std::unique_ptr<Audio> audio;
    if (!stopping_.load()) {
        try {
            audio = std::make_unique<Audio>();
            if (!audio->open(files, stopping_)) {
                // The one line about it; the libraries themselves keep quiet.
                if (!audio->device && !stopping_.load())
                    std::fputs(noDeviceLine.c_str(), stderr);
                audio.reset();
            }
        } catch (const std::bad_alloc &) {
            audio.reset();
        }
    }
    const bool open = audio != nullptr;
    std::function<void(bool)> started;
    {
        const std::lock_guard lock(mutex_);
        audio_ = std::move(audio);
        starting_ = false;
        started = std::move(started_);
    }
    startedSignal_.notify_all();
    if (started)
        started(open);
}

bool OpenAlCuePlayer::deviceOpen() const
{
    const std::lock_guard lock(mutex_);
    return audio_ != nullptr;
}

bool OpenAlCuePlayer::deviceMissing() const
{
    const std::lock_guard lock(mutex_);
    return !starting_ && audio_ == nullptr;
}

void OpenAlCuePlayer::waitUntilStarted()
{
    startDevice();
    std::unique_lock lock(mutex_);
    startedSignal_.wait(lock, [this] { return !starting_; });
}

void OpenAlCuePlayer::play(std::string_view name)
{
    const int found = cueIndex(name);
    // A cue before the device was asked for asks for it; this one is dropped.
    startDevice();
    // The start-up holds the lock only to hand the device over, so a cue
    // never waits for the device to open.
    const std::lock_guard lock(mutex_);
    if (!audio_ || found < 0 || !audio_->loaded[std::size_t(found)])
        return;
    const auto index = std::size_t(found);
    audio_->lib->alcMakeContextCurrent(audio_->context);
    // A new cue cuts off the one playing: the single voice is stopped and
    // given the new buffer.
    audio_->lib->alSourceStop(audio_->source);
    audio_->lib->alSourcei(audio_->source, AL_BUFFER, ALint(audio_->buffers[index]));
    audio_->lib->alSourcePlay(audio_->source);
}

bool OpenAlCuePlayer::isPlaying(std::string_view name) const
{
    const int index = cueIndex(name);
    const std::lock_guard lock(mutex_);
    if (!audio_ || index < 0)
        return false;
    audio_->lib->alcMakeContextCurrent(audio_->context);
    ALint state = 0, buffer = 0;
    audio_->lib->alGetSourcei(audio_->source, AL_SOURCE_STATE, &state);
    audio_->lib->alGetSourcei(audio_->source, AL_BUFFER, &buffer);
    return state == AL_PLAYING && ALuint(buffer) == audio_->buffers[std::size_t(index)];
}

void OpenAlCuePlayer::quietSoundLibraries()
{
    // A setting of the player's own is kept.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft would have the sound server started when none runs; its
    // extra configuration, in a file that lives in memory only, says not to.
    if (!::getenv("ALSOFT_CONF")) {
        const int fd = ::memfd_create("equilo-alsoft.conf", MFD_CLOEXEC);
        static constexpr char kConfig[] = "[pulse]\nspawn-server = false\n";
        if (fd >= 0 && ::write(fd, kConfig, sizeof kConfig - 1) == ssize_t(sizeof kConfig - 1))
            ::setenv("ALSOFT_CONF", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 0);
        else if (fd >= 0)
            ::close(fd);
    }
}

} // namespace equilo
