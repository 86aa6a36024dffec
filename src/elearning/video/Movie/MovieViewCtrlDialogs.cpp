// The player's dialogs and tips, and what the screen makes of its server calls' results.
#include <algorithm>

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/AddVideoCountModel.h"
#include "elearning/video/service/ReportLearningStatModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "elearning/video/service/VideoUseStatListModel.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace {

// Removes the direct children that are VMAlertView and carry this tag. Both tests must pass, so
// another kind of view with the same tag stays.
void dropAlerts(plat::View& parent, long tag) {
  // The list is copied first: removing a child changes the parent's own list, which must not
  // happen while the loop walks it.
  const auto children = parent.subviews();
  for (const auto& child : children)
    if (child->tag() == tag && std::dynamic_pointer_cast<VMAlertView>(child)) child->removeFromSuperview();
}

}  // namespace

// Gives the area that dialogs and the quiz overlay cover, in the coordinates of the player's view.
// placeDialog uses it for a new dialog and placeOpenDialogs for those already on screen, so both
// must go on using the same rule.
plat::Rect MovieViewCtrl::dialogFrame() {
  // A dialog drawn over the header bar would hide the back button and, placed by the whole
  // player's frame, stand its buttons off the video: it keeps to the video instead.
  if (isPortraitDisplayMode_) {
    const double w = portraitWidth();
    // The portrait video is 16:9 from the top edge: a width of 360 gives a height of 360 * 9 / 16
    // = 202.5.
    return {{0, 0}, {w, w * 9 / 16}};
  }
  const auto size = view()->bounds().size;
  // The bar's place, also while the idle controls have hidden it: it comes back on a tap.
  const double top = headerHeight();
  // With a view of 640 by 360 and a header of 44, the dialog starts at y 44 and is 316 high.
  return {{0, top}, {size.width, size.height - top}};
}

// Common last step of the show methods. The tag must be right, because the click handlers have
// nothing else to tell which dialog was answered. A view of neither dialog type is only framed and
// added, without a show call.
void MovieViewCtrl::placeDialog(const std::shared_ptr<plat::View>& dialog, long tag) {
  dialog->setFrame(dialogFrame());
  dialog->setTag(tag);
  if (auto alert = std::dynamic_pointer_cast<VMAlertView>(dialog))
    alert->show();
  else if (auto portrait = std::dynamic_pointer_cast<VMPortraitAlertView>(dialog))
    portrait->show();
  // The dialog's show puts it at its parent's origin; it belongs over the video.
  dialog->setFrame(dialogFrame());
  view()->addSubview(dialog);
  dialog->layoutIfNeeded();
}

// Fits open dialogs and the quiz overlay to the current dialogFrame, for use after the player's
// size or orientation has changed. It recognises dialogs by type, so a new dialog class has to be
// added to the test here.
void MovieViewCtrl::placeOpenDialogs() {
  const auto frame = dialogFrame();
  for (const auto& child : view()->subviews()) {
    if (std::dynamic_pointer_cast<VMAlertView>(child) ||
        std::dynamic_pointer_cast<VMPortraitAlertView>(child)) {
      child->setFrame(frame);
      child->layoutIfNeeded();
    }
  }
  if (quizView_) quizView_->setFrame(frame);
}

// Asks whether to play on without Wi-Fi. An earlier dialog of this kind is dismissed without
// animation and replaced, so connectAlertView_ refers to the newest one. Button 0 continues and
// button 1 leaves, as the click handler reads them.
void MovieViewCtrl::showNetworkConnetAlertView() {
  if (connectAlertView_) connectAlertView_->dismissAnimated(false);
  auto alert = VMAlertView::initWithTitle(
      localStringByKey("ls_friend_reminders"), "", localStringByKey("ls_use_3g_better"),
      self<MovieViewCtrl>(), localStringByKey("ls_video_continue"), {localStringByKey("ls_just_exit")});
  alert->setIsOnlyBtnCancel(true);
  placeDialog(alert, kTagNetworkAlert);
  connectAlertView_ = alert;
}

// Offers to reload a stalled video. The member doubles as the "already open" mark, so repeated
// calls during one stall show one dialog until a click or VMAlertViewDidHide clears it.
void MovieViewCtrl::showNetworkConnetTimeoutAlertView() {
  if (bufferTimeoutAlertView_) return;
  // A null player counts as stopped. With nothing playing there is no stall to report, so no
  // dialog appears.
  const auto state = mediaPlayer_ ? mediaPlayer_->state() : MediaPlayerController::kStopped;
  if (state == MediaPlayerController::kStopped || state == MediaPlayerController::kError) return;
  auto alert = VMAlertView::initWithTitle(
      localStringByKey("ls_friend_reminders"), "", localStringByKey("ls_video_bad_network_continue"),
      self<MovieViewCtrl>(), localStringByKey("ls_video_continue_cache"), {localStringByKey("ls_just_exit")});
  bufferTimeoutAlertView_ = alert;
  placeDialog(alert, kTagTimeoutAlert);
  // Reached only when a dialog was really put up, so a long stall sends one report for each dialog
  // and not one for each call.
  MediaPlayerController::reportError(url_, fileTitle_, videoId_, "视频播放不流畅");
}

void MovieViewCtrl::showNetworkUnConnetableAlertView() {
  auto alert = VMAlertView::initWithTitle("", "", localStringByKey("lk_network_failed_try_again"),
                                          self<MovieViewCtrl>(), localStringByKey("lk_confirm"), {});
  alert->setIsOnlyBtnCancel(true);
  placeDialog(alert, kTagUnreachableAlert);
}

// The landscape dialog for an unfinished quiz. Its callers keep the quiz overlay hidden behind it,
// which lets button 1 simply reveal that overlay.
void MovieViewCtrl::showAnswerUndoAlertView() {
  // At most one on screen.
  dropAlerts(*view(), kTagAnswerUndoAlert);
  auto alert = VMAlertView::initWithTitle(
      localStringByKey("ls_video_quiz_before_play"), "",
      "<font size=18 color='#989898'>" + localStringByKey("ls_video_quiz_not_done") + "</font>",
      self<MovieViewCtrl>(), localStringByKey("ls_video_replay"), {localStringByKey("ls_video_enter_quiz")});
  alert->setIsOnlyBtnCancel(true);
  placeDialog(alert, kTagAnswerUndoAlert);
}

// Shown for a question already answered. The order of the labels sets the indexes the click
// handler uses: 0 continues, 1 opens the quiz to answer again, 2 opens it for review.
void MovieViewCtrl::showAnswerDoneAlertView() {
  auto alert = VMAlertView::initWithTitle(
      "", "", "<font size=17 color='#ffffff'>\n" + localStringByKey("ls_video_quiz_done") + "</font>",
      self<MovieViewCtrl>(), localStringByKey("ls_video_continue"),
      {localStringByKey("ls_video_quiz_again"), localStringByKey("ls_check_analysis")});
  alert->setIsOnlyBtnCancel(true);
  placeDialog(alert, kTagAnswerDoneAlert);
}

// Portrait form of the unfinished-quiz dialog. It shares portraitAlertView with the finished-quiz
// one, so while either is open both methods return without doing anything.
void MovieViewCtrl::showPortaitAnswerUndoAlertView() {
  if (portraitAlertView) return;
  auto alert = VMPortraitAlertView::initWithTitle("", "", localStringByKey("ls_video_quiz_first"),
                                                  self<MovieViewCtrl>(), localStringByKey("ls_video_replay"),
                                                  {localStringByKey("ls_video_enter_quiz")});
  portraitAlertView = alert;
  placeDialog(alert, kTagPortraitUndoAlert);
}

void MovieViewCtrl::showPortaitAnswerDoneAlertView() {
  if (portraitAlertView) return;
  auto alert = VMPortraitAlertView::initWithTitle(
      "", "", "", self<MovieViewCtrl>(), localStringByKey("ls_video_continue"),
      {localStringByKey("ls_video_quiz_again"), localStringByKey("ls_check_analysis")});
  portraitAlertView = alert;
  placeDialog(alert, kTagPortraitDoneAlert);
}

// In landscape the switch command goes out before the command to leave, so listeners get the
// orientation change first. In portrait only the second is posted.
void MovieViewCtrl::exitFromDialog() {
  if (!isPortraitDisplayMode_) defaultMsgCenter(kTagSwitch);
  postCommand(plat::Value::dictionary({{kMsgCenterKey, plat::Value("popResourceCtrl")}}));
}

// Resumes the existing player. Without a player the flag and the button are still updated, but
// nothing starts.
void MovieViewCtrl::playFromDialog() {
  if (mediaPlayer_) mediaPlayer_->play();
  // The back-end posts no notice for this play: the screen must stop counting itself paused, or
  // every time notice (progress, resume second, quiz checks) would be ignored.
  isPlayerPause_ = false;
  updatePlayButton();
}

void MovieViewCtrl::VMAlertViewClickedButtonAtIndex(VMAlertView& view, long long index) {
  // Holds the screen until the handler ends: a listener of the leave command may drop its own
  // reference while members are still to be used below.
  const auto keep = self<MovieViewCtrl>();
  switch (view.tag()) {
    case kTagNetworkAlert:
      if (index == 0) {
        // Records the consent that mediaPlayerTimeChanged tests; without it the next time notice
        // would pause the video and ask again.
        isAllowPlayInNotWifi_ = true;
        // A player that is set up can go on from where it is; otherwise playback has to be set up
        // first.
        if (playerIsSetup_)
          playFromDialog();
        else
          resetPlay();
      } else if (index == 1) {
        exitFromDialog();
      }
      connectAlertView_.reset();
      break;
    case kTagTimeoutAlert:
      if (index == 0) {
        // The reload starts from scratch, so the place is kept here in whole seconds, 125.7
        // becoming 125. The next time notice that is handled seeks there and clears the value.
        // Below one second the result is 0, which means no seek.
        firstStartPosition_ = static_cast<long long>(curPosition_);
        resetPlay();
      } else if (index == 1) {
        exitFromDialog();
      }
      lastBufferTimeInterval_ = 0;
      bufferTimeoutAlertView_.reset();
      break;
    case kTagAnswerUndoAlert:
      if (index == 1) {
        // The overlay was already loaded and hidden, so showing it keeps its state.
        if (quizView_) quizView_->setHidden(false);
      } else if (index == 0) {
        // The overlay is closed before the video starts again, so it does not cover the replay.
        closeQuestionView();
        rePlayAtLastStudyPoint();
      }
      break;
    case kTagAnswerDoneAlert:
      if (index == 0)
        playFromDialog();
      else if (index == 1)
        showQuestionView(showQuestionIndex_, VideoQuizOverlay::kAnswerMode);
      else if (index == 2)
        showQuestionView(showQuestionIndex_, VideoQuizOverlay::kReviewMode);
      break;
    default:
      break;
  }
}

void MovieViewCtrl::VMAlertViewDidHide(VMAlertView& view) {
  // A time-out dialog put away by a touch outside it must not keep later stalls from showing one.
  if (bufferTimeoutAlertView_.get() == &view) {
    bufferTimeoutAlertView_->removeFromSuperview();
    bufferTimeoutAlertView_.reset();
    lastBufferTimeInterval_ = 0;
  }
}

// Handles both portrait dialogs. Opening the quiz from here posts the orientation switch first and
// then shows the overlay.
void MovieViewCtrl::VMPortraitAlertViewClickedButtonAtIndex(VMPortraitAlertView& view, long long index) {
  const auto keep = self<MovieViewCtrl>();
  // The tag is read before the reset, which may release the last reference to the dialog. The
  // reset comes before the actions so that they can open a new portrait dialog.
  const long tag = view.tag();
  portraitAlertView.reset();
  if (tag == kTagPortraitUndoAlert) {
    if (index == 1) {
      defaultMsgCenter(kTagSwitch);
      showQuestionView(showQuestionIndex_, VideoQuizOverlay::kAnswerMode);
    } else if (index == 0) {
      progressSlider_->setEnabled(true);
      // sliderPanAtKeyPointIndex turns thumb updates off, and progressDidChange ignores the slider
      // while they are off. They must be on again for the replay.
      progressSlider_->setIsUpdatethumbRect(true);
      rePlayAtLastStudyPoint();
    }
  } else if (tag == kTagPortraitDoneAlert) {
    if (index == 0) {
      playFromDialog();
    } else if (index == 1 || index == 2) {
      defaultMsgCenter(kTagSwitch);
      showQuestionView(showQuestionIndex_,
                       index == 1 ? VideoQuizOverlay::kAnswerMode : VideoQuizOverlay::kReviewMode);
    }
  }
}

void MovieViewCtrl::rePlayAtLastStudyPoint() {
  // Over the quiz points in ascending order the point before the first one not after the position
  // is always none: the replay starts the video from the beginning.
  const double p = 0;
  const double duration = _movieDutation();
  // An unknown duration must not be divided by: 0 / 0 would put a NaN into both sliders.
  const auto fraction = isKnownDuration(duration) ? static_cast<float>(p / duration) : 0.0f;
  progressSlider_->setValue(fraction);
  if (const auto mini = miniProgressView_->sliderProgress()) mini->setValue(fraction);
  curPosition_ = p;
  const auto state = mediaPlayer_ ? mediaPlayer_->state() : MediaPlayerController::kStopped;
  // A missing player also reads as stopped and returns here, so the calls below can rely on
  // mediaPlayer_.
  if (state == MediaPlayerController::kStopped || state == MediaPlayerController::kEnded) {
    _startPlayback();
    return;
  }
  mediaPlayer_->seekToTime(curPosition_);
  mediaPlayer_->play();
  isPlayerPause_ = false;
}

// Shows one tip at a time: the previous one is removed before popView takes the new one. An empty
// image name gives a tip without a picture.
void MovieViewCtrl::showSliderTipView(const std::string& text, plat::Point position,
                                      const std::string& imageName) {
  if (popView) popView->removeFromSuperview();
  auto tip = VMPopoverView::initWithPoint(position, text,
                                          imageName.empty() ? plat::Image() : imageFrombundle(imageName));
  popView = tip;
  tip->setDelegate(self<MovieViewCtrl>());
  view()->addSubview(tip);
  tip->startDismissTimer(5);
}

void MovieViewCtrl::showHistoryPositionTipAtSecond(long long seconds) {
  showSliderTipView(
      localStringByKey("ls_video_last_watched_to") + " " + formatTimeInterval(static_cast<double>(seconds)),
      {progressSlider_->frame().minX(), bottomView_->frame().origin.y}, "");
  // Set after the call above, which creates the view popView now holds. The tag sends a press on
  // the tip to lastPlayPositionReplay.
  popView->setTag(kTagHistoryTip);
}

void MovieViewCtrl::lastPlayPositionReplay() {
  // popView holds a general view, so the cast is needed to reach the popover's own dismissal.
  if (const auto tip = std::dynamic_pointer_cast<VMPopoverView>(popView)) tip->dismissTips();
  _startPlayback();
  // Cleared only after the start call, which therefore still sees the earlier value.
  startPosition_ = 0;
}

// Receives the results of the screen's server calls and tells them apart by response class. The
// like and learning reports take that class from their model, so each model is checked for null
// first. Messages that are not API routines are ignored.
void MovieViewCtrl::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (routine->isResClass(SaveVideoStatModel::kResponseClass))
    saveVideoStatApi(*routine);
  else if (addVideoLikeCountModel_ && routine->isResClass(addVideoLikeCountModel_->entityClassLevel1()))
    addVideoLikeCountApi(*routine);
  else if (reportLearningStatModel_ && routine->isResClass(reportLearningStatModel_->entityClassLevel1()))
    reportLearningStatApi(*routine);
  if (videoUseStatModel_ && routine->isResClass(videoUseStatModel_->entityClassLevel1()) &&
      routine->succeed()) {
    const auto& records = videoUseStatModel_->contentArray();
    const auto wanted = plat::Value(videoId_).integerValue();
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (static_cast<std::int32_t>(records[i]["ResourceId"].integerValue()) != wanted) continue;
      // The first record for this video wins. If none matches, the count keeps its value and the
      // button is still refreshed.
      likeCount_ = records[i]["LikeCount"].integerValue();
      break;
    }
    updatePlayLikeBtn();
  }
}

// A failure without a network was queued offline by the report's own model, which outlives the
// screen.
void MovieViewCtrl::saveVideoStatApi(::ApiRoutine& routine) {
  if (routine.succeed()) {
    writeDebugTrace("上报视频成功");
    // Posted only on success, so listeners refresh once the server has the new progress.
    plat::NotificationCenter::defaultCenter()->post(kProcessChangeNotification);
  }
}

void MovieViewCtrl::reportLearningStatApi(::ApiRoutine& routine) {
  if (routine.succeed()) {
    writeDebugTrace("上报课程进度成功");
    plat::NotificationCenter::defaultCenter()->post(kProcessChangeNotification);
  }
}

void MovieViewCtrl::addVideoLikeCountApi(::ApiRoutine& routine) {
  if (!routine.succeed()) return;
  // The shown count follows the server's confirmation and not the tap: 41 becomes 42 only here.
  likeCount_ += 1;
  playLikeLabel_->setTextColor(plat::Color::rgb255(0xF6, 0x71, 0x0F));
  playLikeLabel_->setText(std::to_string(likeCount_));
}
