// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LevelReader.h"

#include "world/GrenadeSlots.h"
#include "world/LevelTokens.h"
#include "world/Random.h"
#include "world/Version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

namespace equilo {

// Turns a level, from a file or from memory, into the obstacles, decorations, subjects and grenade
// slots of a MatchState. Both entry points seed the shared random generator, wrap their source in
// LevelTokens and hand over to readTokens, which runs a LevelParser through its header, allocation
// and record stages. The parser gathers results in its own members and only reads the state, so a
// half-read level never gets into it. Success moves the results across together; a parse failure
// releases the state's level and returns a reason with the boxes to show.
MessageBoxRequest notOverOkMessage() { return {"NOT OverOk", "DEBUG", BoxIcon::None, BoxButtons::Ok}; }

MessageBoxRequest tooNewVersionMessage()
{
    return {"Этот уровень требует\nболее новой версии игры.\nВозьмите новую версию по адресу\n" +
                std::string(kDownloadAddress),
            "ОШИбКА при чтении файла", BoxIcon::Error, BoxButtons::Ok};
}

MessageBoxRequest levelFormatErrorMessage()
{
    return {"Возможно, что у файла недопустимый формат\nНе стоит пытаться открывать все файлы подряд:-)",
            "ОШИБКА!!! Программа в шоке...", BoxIcon::Error, BoxButtons::Ok};
}

void showLevelMessages(Toolkit &toolkit, const std::vector<MessageBoxRequest> &messages)
{
    for (const MessageBoxRequest &message : messages)
        toolkit.messageBox(message);
}

namespace {

// unique_ptr does not call its deleter for a null pointer, so a FilePtr made from a failed fdopen
// never reaches fclose.
struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Only plain files hold a level. A named pipe would block the open until a
// writer came, and a device might never end, so the kind is checked before
// opening and, against a swap in between, again on what was opened, which is
// opened without waiting.
FilePtr openRegularFile(const std::string &path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a plain file is accepted.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose closes both. Only when fdopen fails
    // does the descriptor still have to be closed by hand.
    std::FILE *file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return FilePtr(file);
}

// Narrows a result computed in 64 bits. Callers widen an operand first, so the sum or difference
// cannot overflow before it is tested: 2147483647 - (-5) arrives as 2147483652 and gives nullopt.
std::optional<std::int32_t> fit32(std::int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return std::int32_t(v);
}

// The file's version is acceptable when "major.minor" compares, as text, no
// greater than the first three characters of the program's version. This is
// a text comparison on purpose: "0.10" reads as older than "0.2".
bool versionAcceptable(std::int32_t major, std::int32_t minor)
{
    // Two numbers of at most 11 characters, the point and the closing zero take 24 bytes at most.
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", major, minor);
    // When one text begins with the other, the longer is the greater: if the program's three
    // characters are "0.2", a file's "0.2" passes and "0.20" is refused.
    return std::string_view(text) <= programVersion.substr(0, 3);
}

// Where each failure stops, the level built so far is simply dropped.
class LevelParser {
public:
    // The state, catalogue and tokens are held by reference and must outlive the parser.
    LevelParser(MatchState &state, const ObjectCatalogue &catalogue, LevelTokens &tokens,
                std::uint64_t fileSize)
        : state_(state), catalogue_(catalogue), tokens_(tokens), fileSize_(fileSize)
    {
    }

    LevelReadFailure parse(std::vector<MessageBoxRequest> &messages);

    // The level read, valid after a successful parse.
    std::int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    std::int32_t pageX = 0, pageY = 0;
    std::int32_t buildingCount = 0, decorCount = 0, personCount = 0, armCount = 0;
    std::vector<Obstacle> buildings;
    std::vector<Decoration> decors;
    // Can be longer than personCount: in editor mode it has the editor's full capacity.
    std::vector<Subject> persons;
    // Has at least two slots, even when armCount is 1.
    std::vector<GrenadeSlot> arms;
    // Subjects read as RedCircle; added to the state's tally only once the whole level has been
    // read.
    std::int32_t redCircles = 0;

private:
    // Reads one integer; at the end of the file the failure is endFailure.
    bool read(std::int32_t &value, LevelReadFailure endFailure);
    LevelReadFailure header(std::vector<MessageBoxRequest> &messages);
    LevelReadFailure allocate();
    LevelReadFailure records();

    MatchState &state_;
    const ObjectCatalogue &catalogue_;
    LevelTokens &tokens_;
    std::uint64_t fileSize_;
    // Set by read() whenever it returns false, for the caller to return at once. Failures found by
    // other checks are returned directly and do not pass through here.
    LevelReadFailure failure_ = LevelReadFailure::Ok;
    // Subtracted from every position in the file. It stays 0 in the versioned layout and is the
    // view's top left corner in the older one.
    std::int32_t originX_ = 0, originY_ = 0;
};

// Inlined: it runs three times for every record of a level that may hold millions.
[[gnu::always_inline]] inline bool LevelParser::read(std::int32_t &value, LevelReadFailure endFailure)
{
    switch (tokens_.next(value)) {
    case LevelTokens::Status::Number: return true;
    // The caller decides what an early end means: BadHeader among the header's numbers, Truncated
    // among the records.
    case LevelTokens::Status::End: failure_ = endFailure; return false;
    case LevelTokens::Status::NotAnInteger: failure_ = LevelReadFailure::NotAnInteger; return false;
    case LevelTokens::Status::TooLarge: failure_ = LevelReadFailure::NumberTooLarge; return false;
    }
    failure_ = endFailure;
    return false;
}

LevelReadFailure LevelParser::header(std::vector<MessageBoxRequest> &messages)
{
    constexpr auto kHeader = LevelReadFailure::BadHeader;
    std::int32_t first = 0;
    if (!read(first, kHeader))
        return failure_;

    // A non-zero first number is itself the building count. A negative one takes this branch too
    // and is refused by the count check at the end.
    if (first != 0) {
        // Older layout: counts first, positions in window coordinates.
        buildingCount = first;
        if (!read(decorCount, kHeader) || !read(personCount, kHeader) || !read(armCount, kHeader))
            return failure_;
        areaLeft = areaTop = 0;
        // The older layout stores no area, so the area becomes the size of the view, with its
        // corner at 0, 0.
        const auto width = fit32(std::int64_t(state_.view.viewRight) - state_.view.viewLeft);
        const auto height = fit32(std::int64_t(state_.view.viewBottom) - state_.view.viewTop);
        if (!width || !height)
            return kHeader;
        areaRight = *width;
        areaBottom = *height;
        pageX = pageY = 0;
        originX_ = state_.view.viewLeft;
        originY_ = state_.view.viewTop;
    } else {
        std::int32_t major = 0, minor = 0;
        if (!read(major, kHeader) || !read(minor, kHeader) || !read(areaLeft, kHeader) ||
            !read(areaTop, kHeader) || !read(areaRight, kHeader) || !read(areaBottom, kHeader))
            return failure_;
        // Checked before the page and counts are read, so a newer file is reported as such even if
        // its header differs from here on.
        if (!versionAcceptable(major, minor)) {
            messages.push_back(tooNewVersionMessage());
            return LevelReadFailure::TooNewVersion;
        }
        if (areaLeft >= areaRight || areaTop >= areaBottom)
            return kHeader;
        if (!read(pageX, kHeader) || !read(pageY, kHeader) || !read(buildingCount, kHeader) ||
            !read(decorCount, kHeader) || !read(personCount, kHeader) || !read(armCount, kHeader))
            return failure_;
    }
    // Each section needs at least one record. This also keeps negative counts away from the
    // conversions to std::size_t in allocate() and records().
    if (buildingCount <= 0 || decorCount <= 0 || personCount <= 0 || armCount <= 0)
        return kHeader;
    return LevelReadFailure::Ok;
}

LevelReadFailure LevelParser::allocate()
{
    // Tested before the general limits because in editor mode the subject array has a fixed size,
    // which records() must not index beyond.
    if (state_.run.editorMode && personCount > kEditorSubjectCapacity)
        return LevelReadFailure::TooManyEditorSubjects;
    if (buildingCount > kMaxLevelRecords || decorCount > kMaxLevelRecords ||
        armCount > kMaxLevelRecords || personCount > kMaxLevelSubjects)
        return LevelReadFailure::CountTooLarge;

    // Every number takes at least one digit and one separator before it, so
    // the rest of the file bounds the counts it can satisfy.
    const std::int64_t numbers = 3 * (std::int64_t(buildingCount) + decorCount + personCount) +
                                 2 * std::int64_t(armCount);
    // The offset is just past the last count. The comparison keeps the unsigned subtraction from
    // wrapping if more bytes were consumed than the size given.
    const std::uint64_t remaining = fileSize_ > tokens_.offset() ? fileSize_ - tokens_.offset() : 0;
    // One record in each section means 3 * 3 + 2 = 11 numbers, so at least 22 bytes must remain. A
    // short file with huge counts is refused here before memory is taken for them.
    if (std::uint64_t(2 * numbers) > remaining)
        return LevelReadFailure::CountTooLarge;

    try {
        // Filled record by record: no need to clear them first.
        buildings.reserve(std::size_t(buildingCount));
        decors.reserve(std::size_t(decorCount));
        persons.resize(std::size_t(state_.run.editorMode ? kEditorSubjectCapacity : personCount));
        // With a single weapon record the array still has slots 0 and 1, and records() checks
        // indices against this size, not against armCount.
        arms.resize(std::size_t(std::max(armCount, 2)));
    } catch (const std::bad_alloc &) {
        return LevelReadFailure::CountTooLarge;
    }
    // Records name their slots by index, so one of these slots that no record mentions keeps a
    // stock of 0.
    for (std::int32_t i = 0; i < armCount; ++i)
        arms[std::size_t(i)].stock = 0;
    return LevelReadFailure::Ok;
}

LevelReadFailure LevelParser::records()
{
    constexpr auto kEnd = LevelReadFailure::Truncated;
    constexpr auto kFar = LevelReadFailure::CoordinateTooLarge;
    std::int32_t kind = 0, x = 0, y = 0;

    for (std::int32_t k = 0; k < buildingCount; ++k) {
        if (!read(kind, kEnd) || !read(x, kEnd) || !read(y, kEnd))
            return failure_;
        // The kind must be checked before the lookup, as the sprite's width and height are used
        // below.
        if (!catalogue_.isObstacleKind(kind))
            return LevelReadFailure::UnknownKind;
        const Sprite *sprite = catalogue_.obstacleSprite(kind);
        const auto left = fit32(std::int64_t(x) - originX_);
        const auto top = fit32(std::int64_t(y) - originY_);
        if (!left || !top)
            return kFar;
        // A corner that fits may still have a far edge that does not. With origin 5, x = 105 and a
        // sprite 40 wide, left is 100 and right is 140.
        const auto right = fit32(std::int64_t(*left) + sprite->width);
        const auto bottom = fit32(std::int64_t(*top) + sprite->height);
        if (!right || !bottom)
            return kFar;
        // allocate() reserved room for buildingCount entries, so this never reallocates. The
        // sprite pointer still belongs to the catalogue.
        buildings.push_back({*left, *top, *right, *bottom, sprite});
    }

    for (std::int32_t k = 0; k < decorCount; ++k) {
        if (!read(kind, kEnd) || !read(x, kEnd) || !read(y, kEnd))
            return failure_;
        if (!catalogue_.isDecorKind(kind))
            return LevelReadFailure::UnknownKind;
        // Only the corner is stored for a decoration, so no far edge is checked.
        const auto left = fit32(std::int64_t(x) - originX_);
        const auto top = fit32(std::int64_t(y) - originY_);
        if (!left || !top)
            return kFar;
        decors.push_back({*left, *top, catalogue_.decorSprite(kind)});
    }

    // Already seeded by the entry point. Each subject takes two draws, vx before vy, in file
    // order; changing that order changes the velocities a given seed produces.
    Random &random = processRandom();
    for (std::int32_t i = 0; i < personCount; ++i) {
        // The first record's kind is replaced below, but it must still be present and be a 32-bit
        // integer.
        if (!read(kind, kEnd) || !read(x, kEnd) || !read(y, kEnd))
            return failure_;
        // The first subject is the player whatever the file says, so its
        // kind number is not looked at.
        if (i == 0)
            kind = std::int32_t(SubjectKind::Policeman);
        else if (!ObjectCatalogue::isSubjectKind(kind))
            return LevelReadFailure::UnknownKind;
        const std::int64_t left = std::int64_t(x) - originX_;
        const std::int64_t top = std::int64_t(y) - originY_;
        // Both edges are tested in 64 bits before the casts below, since the setters take 32-bit
        // values.
        if (!Subject::fitsFixed(left) || !Subject::fitsFixed(left + kSubjectSize) ||
            !Subject::fitsFixed(top) || !Subject::fitsFixed(top + kSubjectSize))
            return kFar;
        Subject &person = persons[std::size_t(i)];
        person.kind = SubjectKind(kind);
        person.setLeft(std::int32_t(left));
        person.setTop(std::int32_t(top));
        person.setRight(std::int32_t(left + kSubjectSize));
        person.setBottom(std::int32_t(top + kSubjectSize));
        if (person.kind == SubjectKind::RedCircle) {
            // A draw of 95 gives 95 % 80 - 40 = -25 here, and 95 % 20 - 10 = 5 for the other
            // kinds.
            person.vx = random.draw() % 80 - 40;
            person.vy = random.draw() % 80 - 40;
            ++redCircles;
        } else {
            person.vx = random.draw() % 20 - 10;
            person.vy = random.draw() % 20 - 10;
        }
        person.active = true;
    }

    for (std::int32_t i = 0; i < armCount; ++i) {
        std::int32_t index = 0, stock = 0;
        if (!read(index, kEnd) || !read(stock, kEnd))
            return failure_;
        // The sign is tested first, because a negative index would turn into a huge std::size_t.
        // Slots may come in any order, and if one is repeated the last record wins.
        if (index < 0 || std::size_t(index) >= arms.size())
            return LevelReadFailure::BadArmsIndex;
        arms[std::size_t(index)].stock = stock;
    }
    // Whatever follows the last weapon slot is not read.
    return LevelReadFailure::Ok;
}

// The order is fixed: allocate() needs the counts and the token offset as the header leaves them,
// and records() writes into the arrays allocate() has sized. The first failure skips the remaining
// stages.
LevelReadFailure LevelParser::parse(std::vector<MessageBoxRequest> &messages)
{
    LevelReadFailure failure = header(messages);
    if (failure == LevelReadFailure::Ok)
        failure = allocate();
    if (failure == LevelReadFailure::Ok)
        failure = records();
    return failure;
}

// Reads the level from the tokens of a file of fileSize bytes into state.
LevelReadOutcome readTokens(MatchState &state, const ObjectCatalogue &catalogue, LevelTokens &tokens,
                            std::uint64_t fileSize)
{
    LevelReadOutcome outcome;
    LevelParser parser(state, catalogue, tokens, fileSize);
    outcome.failure = parser.parse(outcome.messages);

    if (outcome.failure != LevelReadFailure::Ok) {
        // Added after the parser's own messages, so the version box, if there is one, is shown
        // first.
        outcome.messages.push_back(notOverOkMessage());
        state.level.release();
        return outcome;
    }

    state.level.areaLeft = parser.areaLeft;
    state.level.areaTop = parser.areaTop;
    state.level.areaRight = parser.areaRight;
    state.level.areaBottom = parser.areaBottom;
    state.view.pageX = parser.pageX;
    state.view.pageY = parser.pageY;
    // The counts are kept apart from the array sizes because the subject and slot arrays may be
    // longer than what was read.
    state.level.obstacleCount = parser.buildingCount;
    state.level.decorationCount = parser.decorCount;
    state.level.subjectCount = parser.personCount;
    state.level.grenadeSlotCount = parser.armCount;
    // Moving hands over the buffers without copying records, and leaves the parser with nothing
    // that is needed again.
    state.level.obstacleStorage = std::move(parser.buildings);
    state.level.decorationStorage = std::move(parser.decors);
    state.level.subjectStorage = std::move(parser.persons);
    state.level.grenadeSlotStorage = std::move(parser.arms);
    // Adds to the running total; it is not reset here.
    state.tally.redCircleTotal += parser.redCircles;
    // Works from the state, so it has to follow the move of the slots and their count.
    setupGrenadeSlots(state);
    outcome.ok = true;
    return outcome;
}

} // namespace

LevelReadOutcome readLevel(MatchState &state, const ObjectCatalogue &catalogue, const std::string &path,
                           std::int64_t seedSeconds)
{
    processRandom().seed(seedSeconds);

    FilePtr file = openRegularFile(path);
    struct stat info {};
    // The size comes from the open descriptor, not the path, so it describes the very file being
    // read even if the path is replaced meanwhile.
    if (!file || fstat(fileno(file.get()), &info) != 0) {
        LevelReadOutcome outcome;
        outcome.failure = LevelReadFailure::CannotOpen;
        return outcome;
    }
    // The tokens borrow the stream and file remains its owner, so file is declared first and
    // outlives them.
    LevelTokens tokens(file.get());
    return readTokens(state, catalogue, tokens, std::uint64_t(info.st_size));
}

MatchState levelReadingState()
{
    MatchState state;
    state.view.screenWidth = 632;
    state.view.screenHeight = 453;
    state.view.viewLeft = 5;
    state.view.viewTop = 100;
    state.view.viewRight = state.view.screenWidth - 5;
    state.view.viewBottom = state.view.screenHeight - 80;
    // The view runs from 5 to 627 and from 100 to 373, giving an area of 622 x 273. The header of
    // an older level computes the same area from this view.
    state.level.areaRight = state.view.viewRight - state.view.viewLeft;
    state.level.areaBottom = state.view.viewBottom - state.view.viewTop;
    return state;
}

LevelReadOutcome readLevelFromBytes(MatchState &state, const ObjectCatalogue &catalogue,
                                    std::string_view bytes, std::int64_t seedSeconds)
{
    processRandom().seed(seedSeconds);
    LevelTokens tokens(bytes);
    // The length stands in for the file size in the check on the counts. The bytes need to last
    // only for this call, as the level keeps parsed numbers and no views into the text.
    return readTokens(state, catalogue, tokens, bytes.size());
}

} // namespace equilo
