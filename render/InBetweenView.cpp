// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/InBetweenView.h"

#include "render/MaskedCopy.h"
#include "render/WorldView.h"
#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

// Shows subjects part way through their last step without changing the back buffer. takeTown
// stores the view free of subjects, draw composes town and moved pictures in frame_ and copies the
// touched rectangles to the window, and settle covers those rectangles from the back buffer again.
// shown_ links the calls: it records what the last draw left on the window, so the next draw or
// settle can replace it. forget drops that record and makes draw do nothing until a town is taken
// again.
std::int32_t alongStep(std::int32_t from, std::int32_t to, std::int32_t fraction)
{
    // Widened first, since the distance between two 32-bit values may not fit in 32 bits.
    const std::int64_t step = std::int64_t(to) - from;
    // Division truncates toward zero, hence toward the start in either direction: from 10 to 7 at
    // 512 the product is -1536, which gives -1 and so 9.
    return wrap32(from + step * fraction / kStepWhole);
}

// The picture of a subject's kind, or null for a kind with none.
const Sprite *pictureOf(const Subject &subject, std::span<const Sprite> sprites)
{
    if (subject.kind < SubjectKind::Policeman || subject.kind > SubjectKind::GreenSquare)
        return nullptr;
    // The sprite list may be shorter than the kinds need; a slot past its end counts as no
    // picture.
    const std::size_t slot = std::size_t(kSubjectSpriteBase) + std::size_t(subject.kind);
    return slot < sprites.size() ? &sprites[slot] : nullptr;
}

// The smallest rectangle holding both; an empty one holds nothing.
WindowRect bounding(const WindowRect &a, const WindowRect &b)
{
    // copyToWindow starts from an empty box at (0, 0). Without this test each result would stretch
    // to the window's corner.
    if (a.w <= 0 || a.h <= 0)
        return b;
    if (b.w <= 0 || b.h <= 0)
        return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

} // namespace

std::int32_t stepFraction(std::int64_t elapsedMs, std::int64_t intervalMs)
{
    // An interval of zero or less counts as over, which also keeps the division below from
    // dividing by zero.
    if (intervalMs <= 0 || elapsedMs >= intervalMs)
        return kStepWhole;
    if (elapsedMs <= 0)
        return 0;
    // 25 ms into an interval of 100 gives 25600 / 100 = 256, a quarter of kStepWhole.
    return std::int32_t(elapsedMs * kStepWhole / intervalMs);
}

WorldPlace placeAlongStep(const Subject &subject, std::int32_t fraction)
{
    fraction = std::clamp(fraction, 0, kStepWhole);
    return {alongStep(subject.seenLeft, subject.currentLeft(), fraction),
            alongStep(subject.seenTop, subject.currentTop(), fraction)};
}

void InBetweenView::takeTown(const MatchState &state, const RenderTargets &targets)
{
    const Surface &back = targets.backBuffer;
    if (town_.width() != back.width() || town_.height() != back.height()) {
        town_ = Surface(back.width(), back.height());
        frame_ = Surface(back.width(), back.height());
    }
    town_.blit(0, 0, viewWidth(state), viewHeight(state), back, 0, 0);
    // With a null back buffer the view stays unready, and draw returns without touching the
    // window.
    ready_ = !back.isNull();
}

void InBetweenView::forget()
{
    ready_ = false;
    shown_.clear();
}

void InBetweenView::addClipped(const MatchState &state, std::vector<Rect> &rects, int x, int y, int w,
                               int h)
{
    // The edges are computed in 64 bits so that x + w cannot overflow. A picture at x = -5 and 20
    // wide is kept as 0 to 15; one wholly outside adds nothing.
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + w, viewWidth(state));
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + h, viewHeight(state));
    if (left < right && top < bottom)
        rects.push_back({int(left), int(top), int(right - left), int(bottom - top)});
}

WindowRect InBetweenView::copyToWindow(const MatchState &state, const std::vector<Rect> &rects,
                                       const Surface &source, Surface &window, WindowChanges &changes)
{
    WindowRect box{0, 0, 0, 0};
    for (const Rect &r : rects) {
        // Rectangles are in view coordinates, which are also the source's own; only the window
        // needs the view's offset.
        const int x = state.view.viewLeft + r.x, y = state.view.viewTop + r.y;
        window.blit(x, y, r.w, r.h, source, r.x, r.y);
        changes.add(x, y, r.w, r.h);
        box = bounding(box, {x, y, r.w, r.h});
    }
    return box;
}

WindowRect InBetweenView::draw(const MatchState &state, std::span<const Sprite> sprites,
                               const RenderTargets &targets, std::int32_t fraction,
                               WindowChanges &changes)
{
    if (!ready_ || !targets.window)
        return {0, 0, 0, 0};
    now_.clear();
    pictures_.clear();
    const std::span<const Subject> subjects = state.level.subjects();
    // One index serves both lists, so the shorter one sets the limit.
    const std::size_t made = std::min(subjects.size(), targets.subjectSaveUnders.size());
    for (std::size_t i = 0; i < made; ++i) {
        if (!targets.pictureShown(i) || !targets.pictureDrawn(i))
            continue;
        const Subject &subject = subjects[i];
        const Sprite *sprite = pictureOf(subject, sprites);
        if (!sprite)
            continue;
        const std::int32_t dw = scaledLength(state, sprite->width);
        const std::int32_t dh = scaledLength(state, sprite->height);
        // Where the back buffer shows the picture: hidden here.
        const Point drawn = worldToView(state, subject.currentLeft(), subject.currentTop());
        // This place is recorded though no picture is drawn there. The town gets written over it;
        // otherwise the subject could be seen twice, here and part way along its step.
        if (subjectInside(state, drawn.x, drawn.y, dw, dh))
            addClipped(state, now_, drawn.x, drawn.y, dw, dh);
        const WorldPlace place = placeAlongStep(subject, fraction);
        const Point at = worldToView(state, place.x, place.y);
        if (subjectInside(state, at.x, at.y, dw, dh)) {
            addClipped(state, now_, at.x, at.y, dw, dh);
            // The picture keeps its full size and unclipped corner, so its scale stays right at
            // the view's edge; only the clipped rectangle is copied to the window.
            pictures_.push_back({i, at, dw, dh});
        }
    }
    // The rectangles of the last draw are written again together with the new ones, which wipes
    // pictures that have since moved on.
    written_.assign(shown_.begin(), shown_.end());
    written_.insert(written_.end(), now_.begin(), now_.end());
    // Every picture lies inside what is written, so the town is put back
    // under all of them before any is drawn; then they are drawn in the
    // tick's own order.
    for (const Rect &r : written_)
        frame_.blit(r.x, r.y, r.w, r.h, town_, r.x, r.y);
    for (const Picture &p : pictures_) {
        const Sprite &sprite = *pictureOf(subjects[p.index], sprites);
        maskedCopy(frame_, p.at.x, p.at.y, p.width, p.height, sprite.bitmap, sprite.width,
                   sprite.height);
    }
    // Copied only once frame_ is complete, so the window never shows the bare town where a picture
    // belongs.
    const WindowRect box = copyToWindow(state, written_, frame_, *targets.window, changes);
    // The older rectangles now match the back buffer again, so only the new ones need remembering.
    // Swapping also keeps the old list's storage for the next draw.
    shown_.swap(now_);
    return box;
}

WindowRect InBetweenView::settle(const MatchState &state, const RenderTargets &targets,
                                 WindowChanges &changes)
{
    if (!targets.window || shown_.empty())
        return {0, 0, 0, 0};
    const WindowRect box = copyToWindow(state, shown_, targets.backBuffer, *targets.window, changes);
    // With the record empty, a second settle copies nothing.
    shown_.clear();
    return box;
}

} // namespace equilo
