// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/GameWindow.h"

#include "gamewindow/FrozenTime.h"
#include "match/Motion.h"
#include "platform/FollowLanguage.h"
#include "platform/SurfaceImage.h"
#include "shell/FormStyle.h"
#include "shell/KeyCommands.h"
#include "shell/KeyHelpWindow.h"
#include "shell/KeyNames.h"
#include "shell/ReplayTexts.h"
#include "shell/ScreenCopy.h"
#include "shell/SettingsKeeper.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <string_view>

namespace equilo {

namespace {

// Where the caption of a playback stands on the window surface: right of
// the game's title, above the key hints.
constexpr int kCaptionLeft = 250;
constexpr int kCaptionTop = 6;
constexpr int kCaptionWidth = kGameWindowWidth - kCaptionLeft - 8;
constexpr int kCaptionHeight = 52;

// The speed a key chooses: 1, 2 and 4 of the main row or the numeric pad.
int speedOfKey(std::string_view name)
{
    if (name.size() == 4 && name.substr(0, 3) == "Num")
        name.remove_prefix(3);
    if (name == "1" || name == "2" || name == "4")
        return name[0] - '0';
    return 0;
}

PointerState heldButtons(const QMouseEvent *event)
{
    PointerState held;
    held.left = event->buttons().testFlag(Qt::LeftButton);
    held.right = event->buttons().testFlag(Qt::RightButton);
    held.middle = event->buttons().testFlag(Qt::MiddleButton);
    held.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    held.control = event->modifiers().testFlag(Qt::ControlModifier);
    held.alt = event->modifiers().testFlag(Qt::AltModifier);
    return held;
}

std::optional<MouseButton> buttonOf(const QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The window surface's pixel under a widget point.
QPoint surfacePoint(const ScreenFit &fit, QPoint widgetPoint)
{
    return {fit.pictureX(widgetPoint.x()), fit.pictureY(widgetPoint.y())};
}

} // namespace

GameWindow::GameWindow(const ObjectCatalogue &catalogue, const WindowPictures &pictures,
                       Toolkit &toolkit, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), core_(catalogue, pictures, toolkit, *this),
      note_([this](const QRect &area) {
          // Only the surface under the note is shown again: no later paint of the run.
          surfaceUpdatePending_ = true;
          update(onScreen(area, surfaceFit()));
      })
{
    setModal(true);
    // No caption is drawn; this is the name the task bar shows.
    followLanguage(this, [this] { setWindowTitle(tr("Эквило")); });
    setFixedSize(windowedSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // A player's Pause pauses; the debug victory needs the debug keys.
    core_.pauseKeysEnabled = true;
    timer_.setInterval(kTimerIntervalMs);
    // Found by name, so that a test can run the window's ticks faster.
    timer_.setParent(this);
    timer_.setObjectName(QStringLiteral("tickTimer"));
    connect(&timer_, &QTimer::timeout, this, [this] {
        sinceTick_.restart();
        if (acceptsEvents())
            core_.tick();
        showSurface();
        if (watched_ && core_.playbackOver() != captionShowsEnd_)
            showReplayCaption();
    });
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, [this] {
        if (acceptsEvents())
            core_.drawBetweenTicks(sinceTick_.elapsed(), timer_.interval());
        showSurface();
    });

    replayCaption = new QLabel(this);
    replayCaption->setObjectName(QStringLiteral("replayCaption"));
    replayCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    replayCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColour(replayCaption, QColor(255, 214, 0));
    replayCaption->setVisible(false);
    placeReplayCaption();
    followLanguage(this, [this] {
        if (watched_)
            showReplayCaption();
    });
}

void GameWindow::watchReplay(const Replay &replay)
{
    watched_ = &replay;
    playbackSpeed_ = 1;
    timer_.setInterval(kTimerIntervalMs);
    core_.setPlayback(&replay);
    showReplayCaption();
    replayCaption->setVisible(true);
    exec();
    core_.setPlayback(nullptr);
    watched_ = nullptr;
    playbackSpeed_ = 1;
    timer_.setInterval(kTimerIntervalMs);
    replayCaption->setVisible(false);
}

void GameWindow::setPlaybackSpeed(int speed)
{
    if (speed == playbackSpeed_)
        return;
    playbackSpeed_ = speed;
    // Changing a running timer's interval restarts it at the new pace.
    timer_.setInterval(kTimerIntervalMs / speed);
    showReplayCaption();
}

void GameWindow::showReplayCaption()
{
    if (!watched_)
        return;
    captionShowsEnd_ = core_.playbackOver();
    const QString state =
        captionShowsEnd_ ? tr("Конец повтора: любая клавиша — выйти")
                         : tr("×%1   P — пауза, 1 2 4 — скорость, F1 — клавиши").arg(playbackSpeed_);
    replayCaption->setText(QString::fromStdString(replayCaptionText(*watched_)) + QLatin1Char('\n') +
                           state);
}

void GameWindow::placeReplayCaption()
{
    const ScreenFit fit = surfaceFit();
    // The caption grows with the picture it stands on.
    replayCaption->setFont(formFont("Tahoma", 13 * fit.scale, true));
    replayCaption->setGeometry(fit.left + kCaptionLeft * fit.scale, fit.top + kCaptionTop * fit.scale,
                               kCaptionWidth * fit.scale, kCaptionHeight * fit.scale);
}

void GameWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeReplayCaption();
}

void GameWindow::playbackKey(std::optional<MatchCommand> command, std::string_view keyName)
{
    if (command == MatchCommand::Leave) {
        core_.closeWindow(); // at once: a playback has nothing to lose
        return;
    }
    if (core_.matchOver()) {
        core_.command(command.value_or(MatchCommand::CloseEndScreen)); // anything but steering leaves
        return;
    }
    if (core_.playbackOver()) {
        core_.closeWindow();
        return;
    }
    if (command == MatchCommand::Pause || command == MatchCommand::DebugVictory) {
        core_.setPlaybackPaused(!core_.paused());
        return;
    }
    if (core_.paused() && (command == MatchCommand::Grenade || keyName == "Right")) {
        core_.stepPlayback();
        return;
    }
    if (const int speed = speedOfKey(keyName))
        setPlaybackSpeed(speed);
}

void GameWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    runOpen_ = true;
    closeRequested_ = false;
    const ViewLook look = settings_ ? viewLook(settings_->current()) : ViewLook{};
    core_.setLook(look);
    // In-between frames need ticks on time; otherwise the system may bunch them.
    timer_.setTimerType(look.smoothMotion ? Qt::PreciseTimer : Qt::CoarseTimer);
    sinceTick_.start();
    if (!fullscreen_)
        placeWindowed();
    core_.startRun();
    // The run begins once the show is done: its start may open message
    // boxes (a level that cannot be read), so it runs from the event loop,
    // neither inside the show nor inside a paint event.
    QMetaObject::invokeMethod(
        this, [this] { beginRun(); }, Qt::QueuedConnection);
}

void GameWindow::beginRun()
{
    if (!acceptsEvents() || core_.runStarted())
        return;
    core_.beginRun();
    showSurface();
}

void GameWindow::showSurface()
{
    // Only what the core drew goes to the screen: a tick of moving subjects
    // changes a few small pieces of the window.
    WindowChanges &changes = core_.windowChanges;
    if (changes.none())
        return;
    surfaceUpdatePending_ = true;
    if (changes.whole())
        update();
    else
        update(screenRegion(changes, surfaceFit()));
    changes.clear();
}

void GameWindow::paintEvent(QPaintEvent *event)
{
    // An expose is a paint of the run: it restores the frame (and the
    // editor's view). Our own updates only show the surface: repainting the
    // view then would wipe the editor's XOR outline. The run's first picture
    // comes from its start, queued from the show.
    const bool expose = !surfaceUpdatePending_;
    surfaceUpdatePending_ = false;
    if (expose && acceptsEvents() && core_.runStarted())
        core_.paint();
    QPainter painter(this);
    // Nearest neighbour: on a screen of device ratio 2 each pixel becomes 2 x 2.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (fullscreen_)
        painter.fillRect(rect(), Qt::black);
    // Drawn straight from the surface's memory: only the pixels of the
    // paint's region are converted to the screen's format.
    paintSurfaceRegion(painter, imageOverSurface(core_.window), surfaceFit(), event->region());
    note_.paint(painter, surfaceFit());
}

ScreenFit GameWindow::surfaceFit() const
{
    if (!fullscreen_) {
        const QSize size = windowedSize();
        return fitWholeFactor(size.width(), size.height(), kGameWindowWidth, kGameWindowHeight);
    }
    return fitWholeFactor(width(), height(), kGameWindowWidth, kGameWindowHeight);
}

QSize GameWindow::windowedSize() const
{
    return {kGameWindowWidth * windowScale_, kGameWindowHeight * windowScale_};
}

int windowScaleOnScreen(const QScreen *screen, int chosen)
{
    if (!screen)
        return 1;
    const QRect area = screen->availableGeometry();
    return windowedScale(chosen, kMaxWindowScale, screen->geometry().height(), area.width(),
                         area.height(), kGameWindowWidth, kGameWindowHeight);
}

int GameWindow::chooseWindowScale() const
{
    return windowScaleOnScreen(screen(), settings_ ? settings_->current().windowScale : 0);
}

void GameWindow::placeWindowed()
{
    // Centred by the size the window is meant to have: a window coming
    // back from fullscreen may still have the screen's size for a moment,
    // until the system has answered.
    const QSize size = windowedSize();
    setFixedSize(size);
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
}

void GameWindow::setVisible(bool visible)
{
    // Each showing starts in the mode last chosen on this machine, at the
    // scale chosen now, whatever the window system last said of it.
    if (visible && !isVisible()) {
        applyWindowMode(settings_ && settings_->current().fullscreen);
    }
    QDialog::setVisible(visible);
}

void GameWindow::applyWindowMode(bool fullscreen)
{
    fullscreen_ = fullscreen;
    if (fullscreen) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
        // Without a window manager nobody else gives the window the screen.
        if (const QScreen *s = screen())
            setGeometry(s->geometry());
    } else {
        // The window system answers a change of state later; its answer to
        // an earlier fullscreen may have set the state again meanwhile, and
        // the widget's own state may not know of it.
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        if (QWindow *handle = windowHandle())
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowFullScreen);
        windowScale_ = chooseWindowScale();
        if (isVisible())
            placeWindowed();
        else
            setFixedSize(windowedSize());
    }
    placeReplayCaption();
    update();
}

void GameWindow::toggleFullscreen()
{
    applyWindowMode(!fullscreen_);
    if (settings_)
        settings_->setFullscreen(fullscreen_);
}

void GameWindow::toggleSound()
{
    if (!settings_)
        return;
    settings_->setSoundOn(!settings_->current().soundOn);
    if (!settings_->current().soundOn)
        note_.show(tr("Звук выключен"));
    else if (settings_->soundDeviceMissing())
        note_.show(tr("Звук включён, но звукового устройства нет"));
    else
        note_.show(tr("Звук включён"));
}

void GameWindow::showKeyHelp()
{
    // Like the exit question, the help holds the match: its ticks are lost
    // and its time is no play.
    const FrozenTime frozen(core_);
    equilo::showKeyHelp(this, settings_, core_.playingBack());
}

const KeyBindings &GameWindow::bindings() const
{
    static const KeyBindings defaults = KeyBindings::defaults();
    return settings_ ? settings_->current().keys : defaults;
}

bool GameWindow::windowKey(const std::string &name, const QKeyEvent &event)
{
    // Matched on the key's name, the Latin letter of a Cyrillic one, so
    // Ctrl+M works with a Russian layout too. Handled here rather than by
    // shortcuts, which depend on which window the system thinks is active.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    void (GameWindow::*action)() = nullptr;
    if (name == "F11" && modifiers == Qt::NoModifier)
        action = &GameWindow::toggleFullscreen;
    else if (name == "F1" && modifiers == Qt::NoModifier)
        action = &GameWindow::showKeyHelp;
    else if (name == "M" && modifiers == Qt::ControlModifier)
        action = &GameWindow::toggleSound;
    if (!action)
        return false;
    if (!event.isAutoRepeat())
        (this->*action)();
    return true;
}

void GameWindow::keyPressEvent(QKeyEvent *event)
{
    // Every key goes to the game, Esc included; auto-repeat counts. The
    // window's own keys (fullscreen, sound, key help) come first.
    event->accept();
    const std::string name = bindingKeyName(event->key(), event->modifiers());
    if (windowKey(name, *event))
        return;
    if (!acceptsEvents())
        return;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const auto command = matchCommandOfKey(bindings(), name, control, debugKeys_);
    if (core_.playingBack()) {
        // Auto-repeat counts here too: a held step key steps on.
        playbackKey(command, name);
        showSurface();
        return;
    }
    if (core_.editingRun()) {
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        if (const auto editing = editingCommandOfKey(bindings(), name, shift, control)) {
            core_.editingCommand(*editing);
            showSurface();
            return;
        }
    }
    // A key with no command of its own reaches the game only to close the end screen.
    if (!command && !core_.matchOver())
        return;
    core_.command(command.value_or(MatchCommand::CloseEndScreen));
    showSurface();
}

void GameWindow::pressCommand(MatchCommand command)
{
    if (!acceptsEvents())
        return;
    if (core_.playingBack()) {
        // The pad's right steps a paused playback as the arrow key does.
        playbackKey(command, command == MatchCommand::SteerRight ? "Right" : "");
    } else if (const auto editing = editingCommandOf(command); core_.editingRun() && editing) {
        core_.editingCommand(*editing);
    } else {
        core_.command(command);
    }
    showSurface();
}

void GameWindow::mousePressEvent(QMouseEvent *event)
{
    const auto button = buttonOf(event);
    if (!acceptsEvents() || !button)
        return;
    const QPoint on = event->position().toPoint();
    const ScreenFit fit = surfaceFit();
    if (!fit.coversPoint(on.x(), on.y()))
        return; // the black border around a fullscreen picture
    const QPoint at = surfacePoint(fit, on);
    core_.pointerDown(*button, heldButtons(event), at.x(), at.y());
    showSurface();
}

void GameWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!acceptsEvents())
        return;
    const QPoint at = surfacePoint(surfaceFit(), event->position().toPoint());
    core_.pointerMove(heldButtons(event), at.x(), at.y());
    showSurface();
}

void GameWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const auto button = buttonOf(event);
    if (!acceptsEvents() || !button)
        return;
    const QPoint at = surfacePoint(surfaceFit(), event->position().toPoint());
    core_.pointerUp(*button, heldButtons(event), at.x(), at.y());
    showSurface();
}

void GameWindow::closeEvent(QCloseEvent *event)
{
    finishRun();
    QDialog::closeEvent(event);
}

void GameWindow::reject()
{
    finishRun();
    QDialog::reject();
}

void GameWindow::finishRun()
{
    if (!runOpen_)
        return;
    runOpen_ = false;
    timer_.stop();
    note_.hide();
    frames_.stop();
    core_.finishRun();
}

void GameWindow::setTimerEnabled(bool enabled)
{
    if (enabled && !closeRequested_)
        timer_.start();
    else
        timer_.stop();
}

void GameWindow::setFramesEnabled(bool enabled)
{
    if (!enabled || closeRequested_) {
        frames_.stop();
        return;
    }
    const QScreen *s = screen();
    const double rate = s && s->refreshRate() > 0 ? s->refreshRate() : 60.0;
    frames_.start(std::clamp(int(1000.0 / rate), 4, int(kTimerIntervalMs) / 2));
}

void GameWindow::matchEnded()
{
    if (whenMatchEnded)
        whenMatchEnded();
}

void GameWindow::requestClose()
{
    if (closeRequested_)
        return;
    closeRequested_ = true;
    timer_.stop();
    frames_.stop();
    // The window closes only once the handler that asked for it has returned,
    // so that handler never finds its run already finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
            finishRun();
            done(QDialog::Rejected);
        },
        Qt::QueuedConnection);
}

QPoint GameWindow::surfaceToGlobal(int x, int y) const
{
    const ScreenFit fit = surfaceFit();
    return mapToGlobal(QPoint(fit.left + x * fit.scale, fit.top + y * fit.scale));
}

Point GameWindow::clientToScreen(int x, int y)
{
    const QPoint p = surfaceToGlobal(x, y);
    return {p.x(), p.y()};
}

} // namespace equilo
