// What the screen does when its back-end tells the time or a change of state.
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/AddVideoCountModel.h"
#include "platform/notify/NotificationCenter.h"

namespace {

constexpr const char* kUseStatChange = "CourseCenter_VideoUseStatChange";

}  // namespace

// Runs on each time notice of this screen's own player; those of another player are dropped. While
// the screen counts itself paused, it only clears isAfterResume_ and returns, so progress, quiz
// checks and history stand still.
void MovieViewCtrl::mediaPlayerTimeChanged(const plat::Notification& notice) {
  if (!mediaPlayer_ || notice.object.asObject() != mediaPlayer_) return;
  isAfterResume_ = false;
  if (isPlayerPause_) return;
  playBtn_->setEnabled(true);
  if (!loadMovieView_->isHidden()) loadMovieView_->setHidden(true);
  lastBufferTimeInterval_ = 0;
  view()->setFrame(view()->frame());
  movieView_->setFrame(movieView_->frame());
  const double duration = _movieDutation();
  const bool known = isKnownDuration(duration);
  // Key points need the duration: with none known yet they wait for a later tick.
  if (isStudyPointShow_ == 0 && known) {
    setStudyPosition();
    isStudyPointShow_ = 1;
  }
  isPlayerPause_ = false;
  if (firstStartPosition_ != 0) {
    // A pending start position is applied once and then zeroed. It must precede the reading of
    // currentTime below, and without the reset every tick would jump back to the same second.
    mediaPlayer_->seekToTime(static_cast<double>(firstStartPosition_));
    firstStartPosition_ = 0;
  }
  curPosition_ = mediaPlayer_->currentTime();
  updateProgressUI(curPosition_);
  if (!isPoursePause_) updatePlayButton();
  checkVideoSecondIsAnswerAtSecond(static_cast<long long>(curPosition_));
  // Asks only for a network address over a connection that is not Wi-Fi, and only until the user
  // has agreed.
  if (!isConnectWifi() && isConnectNetwork() && !isAllowPlayInNotWifi_ && isNetworkPath(url_)) {
    showNetworkConnetAlertView();
    if (mediaPlayer_->state() != MediaPlayerController::kPaused) {
      mediaPlayer_->pause();
      // With the flag set, later ticks return near the top, so the dialog is not built again on
      // each of them.
      isPlayerPause_ = true;
    }
  }
  updateLecture();
  saveHistoryPosition();
}

void MovieViewCtrl::mediaPlayerStateChanged(const plat::Notification& notice) {
  if (!mediaPlayer_ || notice.object.asObject() != mediaPlayer_) return;
  const auto state = mediaPlayer_->state();
  switch (state) {
    case MediaPlayerController::kStopped:
    case MediaPlayerController::kEnded: {
      loadMovieView_->setHidden(true);
      updateStudyProgress();
      stopIdleTimer();
      bufferView_->showBuffer(false, 0, false);
      if (isNetworkPath(url_) && !isConnectNetwork()) showNetworkUnConnetableAlertView();
      const double duration = _movieDutation();
      // More than 2 seconds short of the end counts as an interruption. Of 600 seconds, a stop at
      // 590 leaves 10, so the place is kept for the next start; a stop at 599 leaves 1 and counts
      // as finished.
      if (duration - curPosition_ > 2) {
        startPosition_ = curPosition_;
        firstStartPosition_ = static_cast<long long>(curPosition_);
        updatePlayButton();
      } else {
        setPlayButtonResume();
        curPosition_ = duration;
        startPosition_ = 0;
        progressLabel_->setText(formatTimeInterval(duration) + "/" + formatTimeInterval(duration));
      }
      break;
    }
    case MediaPlayerController::kBuffering:
      if (isPlayerPause_) break;
      // A portrait dialog on screen takes precedence over the buffering display.
      if (portraitAlertView && portraitAlertView->superview())
        bufferView_->showBuffer(false, 0, false);
      else
        bufferView_->showBuffer(true, 0, !isPortraitDisplayMode_);
      updatePlayButton();
      addVideoPlayCount();
      if (!isShowHistoryPositionTip_) {
        // Set at the first buffering, so later stalls do not bring the tip back. A saved position
        // of 0 gives no tip.
        isShowHistoryPositionTip_ = true;
        if (const auto seconds = savedHistoryPosition(); seconds > 0) showHistoryPositionTipAtSecond(seconds);
        plat::NotificationCenter::defaultCenter()->post(kUseStatChange);
      }
      loadMovieView_->setHidden(true);
      break;
    case MediaPlayerController::kError:
      // Each error moves on to the next address. With three addresses and a start at index 0,
      // errors try 1 and then 2; the next makes the index 3 and playback is given up with a
      // message.
      ++curUrlIndex_;
      if (curUrlIndex_ < static_cast<long long>(urlArr_.size())) {
        if (const auto address = getVideoUrl()) url_ = *address;
        _startPlayback();
      } else {
        presentMessageTips(localStringByKey(kPlayFailedKey));
        setPlayButtonResume();
        bufferView_->showBuffer(false, 0, false);
        loadMovieView_->setHidden(true);
        mediaPlayer_->stop();
      }
      break;
    case MediaPlayerController::kPlaying:
      isPlayerPause_ = false;
      updatePlayButton();
      bufferView_->showBuffer(false, 0, false);
      loadMovieView_->setHidden(true);
      addVideoPlayCount();
      break;
    case MediaPlayerController::kPaused:
      updatePlayButton();
      break;
    default:
      break;
  }
  if (mediaPlayer_->state() == MediaPlayerController::kPlaying && !loadMovieView_->isHidden())
    loadMovieView_->setHidden(true);
}

void MovieViewCtrl::addVideoPlayCount() {
  if (isAddVideoPlayCount_) return;
  // Set before the request, because both buffering and playing call this and a repeat would count
  // the same viewing twice.
  isAddVideoPlayCount_ = true;
  addVideoPlayCountModel_->AddVideoPlayCount(targetId_.integerValue(), courseId_.integerValue(), videoId_);
}
