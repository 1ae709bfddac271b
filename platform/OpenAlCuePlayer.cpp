#include "platform/OpenAlCuePlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace equilo {

namespace {

constexpr std::array<const char *, 6> kCueNames = {"boom", "turn", "capture", "dog", "victory",
                                                   "login"};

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
    sf_count_t target = whence == SEEK_SET ? offset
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

// Decodes ":/sounds/<name>.wav"; empty samples when it is missing or unreadable.
DecodedCue decodeCue(const char *name)
{
    DecodedCue cue;
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return cue;
    const QByteArray bytes = file.readAll();
    MemoryFile memory{&bytes, 0};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE *sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sound)
        return cue;
    if ((info.channels == 1 || info.channels == 2) && info.frames > 0 && info.samplerate > 0) {
        cue.samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
        const sf_count_t got = sf_readf_short(sound, cue.samples.data(), info.frames);
        cue.samples.resize(std::size_t(std::max<sf_count_t>(got, 0)) * std::size_t(info.channels));
        cue.channels = info.channels;
        cue.sampleRate = info.samplerate;
    }
    sf_close(sound);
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
    ALCdevice *device = nullptr;
    ALCcontext *context = nullptr;
    ALuint source = 0;
    std::array<ALuint, kCueNames.size()> buffers{};
    std::array<bool, kCueNames.size()> loaded{};

    ~Audio()
    {
        if (context) {
            alcMakeContextCurrent(context);
            if (source) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    bool open()
    {
        device = alcOpenDevice(nullptr);
        if (!device)
            return false;
        context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context))
            return false;
        alGetError();
        alGenSources(1, &source);
        alGenBuffers(ALsizei(buffers.size()), buffers.data());
        if (alGetError() != AL_NO_ERROR)
            return false;
        for (std::size_t i = 0; i < kCueNames.size(); ++i) {
            const DecodedCue cue = decodeCue(kCueNames[i]);
            if (cue.samples.empty())
                continue;
            alBufferData(buffers[i], cue.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         cue.samples.data(), ALsizei(cue.samples.size() * sizeof(short)),
                         cue.sampleRate);
            loaded[i] = alGetError() == AL_NO_ERROR;
        }
        return true;
    }
};

OpenAlCuePlayer::OpenAlCuePlayer() = default;
OpenAlCuePlayer::~OpenAlCuePlayer() = default;

bool OpenAlCuePlayer::deviceOpen() const { return audio_ != nullptr; }

void OpenAlCuePlayer::play(std::string_view name)
{
    if (!triedToOpen_) {
        // One attempt only: without a device every later cue is a no-op,
        // with no retries and no repeated error messages.
        triedToOpen_ = true;
        auto audio = std::make_unique<Audio>();
        if (audio->open())
            audio_ = std::move(audio);
    }
    const int found = cueIndex(name);
    if (!audio_ || found < 0 || !audio_->loaded[std::size_t(found)])
        return;
    const auto index = std::size_t(found);
    alcMakeContextCurrent(audio_->context);
    // A new cue cuts off the one playing: the single voice is stopped and
    // given the new buffer.
    alSourceStop(audio_->source);
    alSourcei(audio_->source, AL_BUFFER, ALint(audio_->buffers[index]));
    alSourcePlay(audio_->source);
}

bool OpenAlCuePlayer::isPlaying(std::string_view name) const
{
    const int index = cueIndex(name);
    if (!audio_ || index < 0)
        return false;
    alcMakeContextCurrent(audio_->context);
    ALint state = 0, buffer = 0;
    alGetSourcei(audio_->source, AL_SOURCE_STATE, &state);
    alGetSourcei(audio_->source, AL_BUFFER, &buffer);
    return state == AL_PLAYING && ALuint(buffer) == audio_->buffers[std::size_t(index)];
}

} // namespace equilo
