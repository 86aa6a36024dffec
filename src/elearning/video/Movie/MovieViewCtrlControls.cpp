// The touch layer: showing and hiding the bars, taps, the pans that seek, turn slides or change
// brightness and volume, the one-second idle timer, and the application's trips to the
// background.
#include <algorithm>
#include <chrono>

#include "appframework/NetworkStatus.h"
#include "appframework/TipCenter.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "platform/app/Application.h"
#include "platform/ui/Screen.h"

namespace {

// Points of vertical travel per unit of brightness or volume, and of sideways travel per second.
constexpr double kValuePerPoint = -0.0025;
// Ten points of sideways travel move the target by one second, so a 300-point pan covers 30
// seconds.
constexpr double kSecondsPerPoint = 0.1;
// Sideways travel has to exceed this many points before a pan counts as horizontal; exactly 5 is
// not enough. Both pan handlers use it.
constexpr double kPanStart = 5;

// Limits the value to 0 through 1 and drops the fraction instead of rounding, so 0.755 gives 75,
// 1.3 gives 100 and -0.2 gives 0.
long long percentOf(double value) {
  const double limited = std::min(value, 1.0);
  return limited < 0 ? 0 : static_cast<long long>(limited * 100);
}

}  // namespace

// The flag changes at once, while the views' hidden state is settled only when the animation
// completes. The header and status bar are touched in landscape only.
void MovieViewCtrl::setControlsHidden(bool hidden, bool animated) {
  controlsHidden_ = hidden;
  const bool landscape = !isPortraitDisplayMode_;
  if (!systemVersionLowerThan("7.0") && landscape && isShowStateBar_)
    plat::Application::shared().setStatusBarHidden(hidden, animated);
  const double alpha = hidden ? 0 : 1;
  const auto header = headerView_;
  const auto bottom = bottomView_;
  const auto pop = popView;
  const auto like = playLikeBtn_;
  // The completion can run after the controller is gone, so it holds a weak pointer and gives up
  // if the lock fails.
  std::weak_ptr<MovieViewCtrl> weakMe = self<MovieViewCtrl>();
  plat::View::animate(
      animated ? 0.3 : 0,
      [=] {
        if (landscape) header->setAlpha(alpha);
        bottom->setAlpha(alpha);
        if (pop) pop->setAlpha(alpha);
        like->setAlpha(alpha);
      },
      [weakMe, landscape](bool) {
        const auto me = weakMe.lock();
        if (!me) return;
        // Reads the current flag, not the captured argument, so if another call reverses the state
        // during the animation, the views end up matching the latest request.
        if (landscape) me->headerView_->setHidden(me->controlsHidden_);
        me->bottomView_->setHidden(me->controlsHidden_);
        // The like button is never shown on this screen.
        me->playLikeBtn_->setHidden(true);
        // The pop view is discarded only if the bars are still meant to be hidden.
        if (me->controlsHidden_ && me->popView) {
          me->popView->removeFromSuperview();
          me->popView.reset();
        }
      });
  updateMutilScrenMoviewFrameWithAnimated(animated);
}

// Each call adds a further set of recognizers and slider targets, so run it once per set of views,
// after they and the slider exist.
void MovieViewCtrl::setupUserInteraction() {
  const auto me = self<MovieViewCtrl>();
  view()->setUserInteractionEnabled(true);
  movieView_->setUserInteractionEnabled(true);
  lectureView_->setUserInteractionEnabled(true);
  for (const auto& target : std::vector<std::shared_ptr<plat::View>>{movieView_, lectureView_}) {
    auto single = std::make_shared<plat::TapGestureRecognizer>();
    single->addTarget(me, &MovieViewCtrl::handleTap);
    auto twice = std::make_shared<plat::TapGestureRecognizer>();
    twice->setNumberOfTapsRequired(2);
    twice->addTarget(me, &MovieViewCtrl::handleTap);
    // The single tap waits until a double tap is ruled out; otherwise the first tap of a double
    // would toggle the bars.
    single->requireGestureRecognizerToFail(twice);
    target->addGestureRecognizer(single);
    target->addGestureRecognizer(twice);
  }
  auto moviePan = std::make_shared<plat::PanGestureRecognizer>();
  moviePan->addTarget(me, &MovieViewCtrl::paningGestureReceive);
  movieView_->addGestureRecognizer(moviePan);
  auto lecturePan = std::make_shared<plat::PanGestureRecognizer>();
  lecturePan->addTarget(me, &MovieViewCtrl::lecturePaningGestureReceive);
  lectureView_->addGestureRecognizer(lecturePan);
  auto bufferTap = std::make_shared<plat::TapGestureRecognizer>();
  bufferTap->addTarget(me, &MovieViewCtrl::handleTap);
  bufferView_->addGestureRecognizer(bufferTap);

  std::weak_ptr<MovieViewCtrl> weakMe = me;
  // The slider belongs to the controller, so its handlers capture a weak pointer; a strong one
  // would form a cycle and keep both alive.
  progressSlider_->addTarget(
      [weakMe](plat::Control&) {
        if (const auto self = weakMe.lock()) self->progressDidChange(*self->progressSlider_);
      },
      plat::kValueChanged);
  progressSlider_->addTarget(
      [weakMe](plat::Control&) {
        if (const auto self = weakMe.lock()) self->sliderAllEvent();
      },
      plat::kAllEvents);
}

void MovieViewCtrl::handleTap(plat::GestureRecognizer& recognizer) {
  writeDebugTrace("收到单击手势");
  const auto* tap = dynamic_cast<plat::TapGestureRecognizer*>(&recognizer);
  // A double tap only swallows its taps.
  if (!tap || tap->state() != plat::GestureRecognizer::State::Ended || tap->numberOfTapsRequired() != 1)
    return;
  if (controlsHidden_) {
    setControlsHidden(false, true);
    // Restarts the idle count. With a stale count of 40, the next timer tick would make it 41 and
    // hide the bars again at once.
    lastTouchTime_ = 0;
  } else {
    setControlsHidden(true, true);
  }
  setLectureIndexSelectViewHide(true, true);
}

void MovieViewCtrl::paningGestureReceive(plat::GestureRecognizer& recognizer) {
  writeDebugTrace("收到滑动手势");
  // Measured in the controller's own view, the same coordinates as the half-width test that picks
  // brightness or volume.
  const auto location = recognizer.locationInView(view().get());
  using State = plat::GestureRecognizer::State;
  switch (recognizer.state()) {
    case State::Began:
      startTouchPoint_ = location;
      break;
    case State::Changed: {
      const auto dx = static_cast<float>(location.x - startTouchPoint_.x);
      const auto dy = static_cast<float>(location.y - startTouchPoint_.y);
      // The mode is picked once and kept until endPan. More than 5 points sideways means seek;
      // failing that, any vertical movement means brightness (pan began in the left half) or
      // volume (right half). A first report of 3 across and 1 down is therefore already vertical.
      // With no vertical movement and 5 points or fewer sideways, the choice waits for the next
      // report.
      if (!isPaning_) {
        if (std::abs(dx) > kPanStart) {
          curPanChangeMode_ = kPanSeek;
          startChangeValue_ = curPosition_;
          isPaning_ = true;
        } else if (dy != 0) {
          if (startTouchPoint_.x < view()->frame().size.width / 2) {
            curPanChangeMode_ = kPanBrightness;
            startChangeValue_ = plat::Screen::brightness();
          } else {
            curPanChangeMode_ = kPanVolume;
            startChangeValue_ = volumeCtrl_->value();
          }
          isPaning_ = true;
        } else {
          break;
        }
      }
      if (curPanChangeMode_ == kPanBrightness || curPanChangeMode_ == kPanVolume) {
        // The factor is negative because y grows downwards: an upward pan of 100 points gives dy =
        // -100 and adds 0.25. Working from the value at the start of the pan keeps repeated
        // reports from accumulating.
        const double value = std::clamp(startChangeValue_ + dy * kValuePerPoint, 0.0, 1.0);
        const char* image = "video_tip_bringtness.png";
        if (curPanChangeMode_ == kPanBrightness) {
          plat::Screen::setBrightness(value);
        } else {
          volumeCtrl_->setValue(value);
          image = "video_tip_volume.png";
        }
        if (tipsView_->isHidden()) {
          tipsView_->setHidden(false);
          tipsView_->tipImageView()->setImage(imageFrombundle(image));
        }
        tipsView_->tipLbael()->setText(std::to_string(percentOf(value)) + "%");
        // Counts as a touch, so the bars stay up while the value is being changed.
        lastTouchTime_ = 0;
        if (controlsHidden_) setControlsHidden(false, true);
      } else if (curPanChangeMode_ == kPanSeek) {
        // Only the upper end is limited here; the lower end is limited when the pan finishes. From
        // 60 seconds, a pan of 100 points to the right targets 70.
        paningPosition_ = std::min(dx * kSecondsPerPoint + startChangeValue_, _movieDutation());
        if (forwardView_->isHidden()) forwardView_->setHidden(false);
        forwardView_->tipImageView()->setImage(imageFrombundle(
            startChangeValue_ > paningPosition_ ? "video_duration_pre.png" : "video_duration_next.png"));
        forwardPosLabel_->setText(formatTimeInterval(paningPosition_));
        forwardDurLabel_->setText("/ " + formatTimeInterval(_movieDutation()));
      }
      break;
    }
    case State::Ended:
    case State::Cancelled:
      // The seek happens once, on release; during the pan only the labels follow the finger.
      // Cancelled pans are applied like finished ones.
      if (curPanChangeMode_ == kPanSeek && mediaPlayer_) {
        const auto state = mediaPlayer_->state();
        // In these three states playback is started anew instead of seeking.
        if (state == MediaPlayerController::kStopped || state == MediaPlayerController::kEnded ||
            state == MediaPlayerController::kError) {
          _startPlayback();
        } else {
          // A pan past the start seeks to the start, not before it.
          paningPosition_ = std::max(0.0, paningPosition_);
          startPosition_ = paningPosition_;
          mediaPlayer_->seekToTime(paningPosition_);
          // Seeking from pause also resumes playback, which is why the pause flag is cleared and
          // the button updated below.
          if (state == MediaPlayerController::kPaused) mediaPlayer_->play();
          isPlayerPause_ = false;
          updatePlayButton();
          updateProgressUI(paningPosition_);
        }
      }
      endPan();
      break;
    default:
      break;
  }
}

// Turns one slide per pan, however long it is. The pan borrows the seek mode and position, but
// only to tell left from right; the movie itself is not sought.
void MovieViewCtrl::lecturePaningGestureReceive(plat::GestureRecognizer& recognizer) {
  const auto location = recognizer.locationInView(view().get());
  using State = plat::GestureRecognizer::State;
  switch (recognizer.state()) {
    case State::Began:
      startTouchPoint_ = location;
      break;
    case State::Changed: {
      const auto dx = static_cast<float>(location.x - startTouchPoint_.x);
      if (!isPaning_) {
        if (std::abs(dx) <= kPanStart) break;
        isPaning_ = true;
        curPanChangeMode_ = kPanSeek;
        startChangeValue_ = curPosition_;
      }
      // No limits are needed, since the result is only compared with the start value.
      if (curPanChangeMode_ == kPanSeek) paningPosition_ = dx * kSecondsPerPoint + startChangeValue_;
      break;
    }
    case State::Ended:
    case State::Cancelled:
      if (curPanChangeMode_ == kPanSeek) {
        isFileSyn_ = false;
        // A pan to the left goes forward: from 100 with dx = -40 the position is 96, below the
        // start, so the next slide is shown.
        showLectureAtIndex(startChangeValue_ > paningPosition_ ? curLectureIndex_ + 1 : curLectureIndex_ - 1);
      }
      endPan();
      break;
    default:
      break;
  }
}

// Has to come after the release handling, which still reads the mode. It also runs for pans that
// never picked one, and clearing isPaning_ lets the next pan choose afresh.
void MovieViewCtrl::endPan() {
  isPaning_ = false;
  curPanChangeMode_ = kPanNone;
  appfw::TipCenter::shared().setDefaultSuccessIcon("");
  appfw::TipCenter::shared().dismissTips();
  tipsView_->dismissTips();
  forwardView_->dismissTips();
}

void MovieViewCtrl::sliderAllEvent() {
  lastTouchTime_ = 0;
}

// Does nothing if a timer already exists, and leaves the idle, study and buffer counters as they
// are.
void MovieViewCtrl::resetIdleTimer() {
  if (idleTimer_) return;
  std::weak_ptr<MovieViewCtrl> weakMe = self<MovieViewCtrl>();
  idleTimer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weakMe](plat::Timer&) {
    if (const auto me = weakMe.lock()) me->idleTimerExceeded();
  });
}

void MovieViewCtrl::stopIdleTimer() {
  if (!idleTimer_) return;
  if (idleTimer_->isValid()) idleTimer_->invalidate();
  // Dropping the pointer is what lets resetIdleTimer create a new timer later.
  idleTimer_.reset();
}

void MovieViewCtrl::idleTimerExceeded() {
  // Holds the controller until the method returns, whatever the calls below release.
  const auto keep = self<MovieViewCtrl>();
  if (!mediaPlayer_) _stopPlayback();
  if (releaseTime_vesku_) _stopPlayback();
  lastTouchTime_ += 1;
  studySecond_ += 1;
  // Counts only while playback is not paused by the user or by the application's move to the
  // background.
  if (!isPlayerPause_) lastBufferTimeInterval_ += 1;
  // The bars go on the fifth tick since the count was last zeroed by a slider event, a brightness
  // or volume pan, or the tap that showed them.
  if (lastTouchTime_ >= 5 && !controlsHidden_) setControlsHidden(true, true);
  // The count was raised just above, so this is first true at 10, then at 20 and so on, never at
  // 0.
  if (studySecond_ % 10 == 0) {
    if (RZPubFunction::isConnectNetWork())
      updateStudyProgress(true);
    else
      makeMyOfflineData();
  }
  if (lastBufferTimeInterval_ > 15) {
    // Zeroed before the alert, so another one takes sixteen more unpaused ticks.
    lastBufferTimeInterval_ = 0;
    if (!isPlayerPause_) {
      if (appfw::NetworkStatus::currentStatus() != appfw::NetworkStatus::kNone)
        showNetworkConnetTimeoutAlertView();
      else
        showNetworkUnConnetableAlertView();
      // A player that is set up and playing is merely paused; in any other state playback is
      // stopped altogether.
      if (playerIsSetup_ && mediaPlayer_ && mediaPlayer_->state() == MediaPlayerController::kPlaying)
        mediaPlayer_->pause();
      else
        _stopPlayback();
    }
  }
}

// Progress is stored before the player is paused. The pause flag set here is not cleared by
// applicationDidBecomeActive, so returning does not by itself resume the movie.
void MovieViewCtrl::applicationWillResignActive() {
  if (RZPubFunction::isConnectNetWork())
    updateStudyProgress();
  else
    saveMyOfflineData();
  if (mediaPlayer_) {
    const auto state = mediaPlayer_->state();
    if (state == MediaPlayerController::kPlaying || state == MediaPlayerController::kOpening ||
        state == MediaPlayerController::kBuffering) {
      mediaPlayer_->pause();
      isPlayerPause_ = true;
    }
  }
  updatePlayButton();
}

void MovieViewCtrl::applicationDidBecomeActive() {
  if (isConnectWifi() && connectAlertView_) connectAlertView_->dismissAnimated(false);
}

void MovieViewCtrl::updateInterfaceOrientationDisplay() {
  const auto orientation = plat::Application::shared().statusBarOrientation();
  const bool portrait = orientation == plat::StatusBarOrientation::Portrait ||
                        orientation == plat::StatusBarOrientation::PortraitUpsideDown;
  // Refreshes the layout only on a change between portrait and landscape; turning from one
  // portrait orientation to the other does nothing. Any orientation other than the two portrait
  // ones counts as landscape.
  if (portrait == isPortraitDisplayMode_) return;
  isPortraitDisplayMode_ = portrait;
  refreshOrientationUI();
}
