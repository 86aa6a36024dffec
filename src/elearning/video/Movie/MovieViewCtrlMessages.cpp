// The message centre of the bars' buttons, the slider's and the popovers' events, the quiz
// overlay's notice and the download list's change.
#include <cstdio>

#include "container/KQPWendel.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/AddVideoCountModel.h"
#include "elearning/video/service/CVideoData.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "elearning/video/service/ReportLearningStatModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// Ids arrive as numbers or as text. Turning both into text lets the number 17 match the string
// "17" when answers and questions are compared.
std::string idText(const plat::Value& id) {
  if (id.isNumber()) return std::to_string(id.integerValue());
  return id.stringValue();
}

}  // namespace

// Lets code trigger the same action as a button press. The button made here lives only for this
// call and has no superview, so handlers must not keep the sender or expect it to be on screen.
void MovieViewCtrl::defaultMsgCenter(long long tag) {
  const auto button = std::make_shared<plat::Button>();
  button->setTag(static_cast<long>(tag));
  receiveMsc(*button);
}

// Single entry for the bars' buttons, chosen by tag. A new button needs its own tag and a case
// here; unknown tags only reset the touch time.
void MovieViewCtrl::receiveMsc(plat::View& sender) {
  // Keeps the screen alive through the handler, since a command posted on the way may make its
  // owner let go of it.
  const auto keep = self<MovieViewCtrl>();
  writeDebugTrace("统一接收事件");
  writeDebugTrace("统一接收事件 " + std::to_string(sender.tag()));
  lastTouchTime_ = 0;
  switch (sender.tag()) {
    case kTagBack:
    case kTagSwitch:
      msgBackOrSwitch();
      break;
    case kTagPlay:
      msgPlayPause();
      break;
    case kTagReplay:
      msgReplay(sender);
      break;
    case kTagDownload:
      msgDownload(sender);
      break;
    case kTagSetting:
      sendButtonAnalytics(kTagSetting);
      // The sender is only known to be a view, so the selected state is set just when it really is
      // a button.
      if (auto* button = dynamic_cast<plat::Button*>(&sender)) button->setSelected(true);
      createSetingView();
      break;
    case kTagAsk:
      msgAsk();
      break;
    case kTagExperience:
      msgExperience();
      break;
    case kTagDocument:
      documentBtnPress();
      break;
    case kTagVideo:
      videoBtnPress();
      break;
    case kTagMutilScreen:
      mutilScreenBtnPress();
      break;
    case kTagResumeFileSyn:
      resumeFileSynBtnPress();
      break;
    case kTagPlayLike:
      msgLike();
      break;
    case kTagErrorReport:
      msgFeedback();
      break;
    default:
      break;
  }
}

void MovieViewCtrl::sendButtonAnalytics(long tag) {
  // parentType_ picks the column of names below, and 1 to 3 are the values that have one. Type 2
  // reads names[1], the "EL_train" entry. Anything outside the range would index past the array.
  if (parentType_ < 1 || parentType_ > 3) return;
  struct Row {
    long tag;
    const char* names[3];
    const char* label;
  };
  static const Row rows[] = {
      {kTagSwitch,
       {"EL_pulic_learn1_full_screen", "EL_train_learn1_full_screen", "EL_career_learn1_full_screen"},
       "全屏"},
      {kTagSetting, {"EL_pulic_learn2_set", "EL_train_learn2_set", "EL_career_learn2_video_set"}, "设置"},
      {kTagAsk, {"EL_pulic_learn2_ask", "EL_train_learn2_ask", "EL_career_learn2_video_ask"}, "提问"},
      {kTagErrorReport,
       {"EL_pulic_learn2_feedBack", "EL_train_learn2_feedBack", "EL_career_learn2_feedback"},
       "反馈问题"},
  };
  // A tag without a row sends no event.
  for (const auto& row : rows) {
    if (row.tag != tag) continue;
    KQPWendel::instance()->triggerEvent(
        plat::Value(), kAnalyticsEvent,
        plat::Value::dictionary({{"operate_name", plat::Value(row.names[parentType_ - 1])},
                                 {"operate_param", plat::Value(row.label)}}));
    return;
  }
}

void MovieViewCtrl::postCommand(plat::Value userInfo) {
  // The player posts as itself, so that each listener acts only for its own player.
  plat::NotificationCenter::defaultCenter()->post(kMsgCenterNotification, plat::Value(self<MovieViewCtrl>()),
                                                  std::move(userInfo));
}

// Without the download list as its origin, the player only asks its listeners to switch
// orientation and goes on playing. Opened from that list, it also reports the viewing and stops.
void MovieViewCtrl::msgBackOrSwitch() {
  if (!isFromDownloadCtrl_) {
    sendButtonAnalytics(kTagSwitch);
    postCommand(plat::Value::dictionary({{kMsgCenterKey, plat::Value("switchOrientation")}}));
    return;
  }
  postCommand(plat::Value::dictionary({{kMsgCenterKey, plat::Value("changeTableViewOrientation")}}));
  // The screen stops observing both models before reportLeaving, so replies to those last reports
  // do not come back to it. That is why the progress notification, otherwise posted on a
  // successful reply, is posted directly below.
  if (saveVideoStatModel_) saveVideoStatModel_->removeObserver(this);
  if (reportLearningStatModel_) reportLearningStatModel_->removeObserver(this);
  reportLeaving();
  _stopPlayback();
  plat::NotificationCenter::defaultCenter()->post(kProcessChangeNotification);
}

void MovieViewCtrl::msgPlayPause() {
  writeDebugTrace("统一接收事件 Btn_Pause");
  // Flipped first: the new value decides below between pausing and playing.
  isPlayerPause_ = !isPlayerPause_;
  const auto state = mediaPlayer_ ? mediaPlayer_->state() : MediaPlayerController::kStopped;
  // An ended, failed, stopped or missing player cannot be resumed, so playback starts anew. Past
  // this return mediaPlayer_ is not null.
  if (state == MediaPlayerController::kEnded || state == MediaPlayerController::kError ||
      state == MediaPlayerController::kStopped) {
    writeDebugTrace("统一接收事件 Btn_Pause stop");
    _startPlayback();
    return;
  }
  if (isPlayerPause_) {
    writeDebugTrace("统一接收事件 playPause");
    mediaPlayer_->pause();
  } else {
    writeDebugTrace("统一接收事件 playPause NO");
    isPlayerPause_ = false;
    mediaPlayer_->play();
  }
  updatePlayButton();
}

// Restarts playback from the play button's replay role, by a full stop and start.
void MovieViewCtrl::msgReplay(plat::View& sender) {
  writeDebugTrace("统一接收事件 Btn_Resume");
  isAfterResume_ = true;
  // Stays disabled until mediaPlayerTimeChanged handles a tick and enables it again, which keeps
  // further taps from restarting a video that is still loading.
  playBtn_->setEnabled(false);
  setControlsHidden(true, true);
  // Less than 3 seconds from the end means starting over. Of 600 seconds, a position of 598 leaves
  // 2, so position, stored history and lecture go back to zero; at 500 they are kept.
  if (_movieDutation() - curPosition_ < 3) {
    curMovieSpeed_ = 0;
    curPosition_ = 0;
    startPosition_ = 0;
    storeHistoryPosition(0);
    showLectureAtIndex(0);
  }
  _stopPlayback();
  _startPlayback();
  // The button returns to its play role, so the next tap reaches msgPlayPause and not another
  // restart.
  sender.setTag(kTagPlay);
  writeDebugTrace("统一接收事件 Btn_Resume 3");
  bufferView_->showBuffer(true, 0, false);
}

// Queues the video and its quiz questions for offline use. The network and the address are checked
// first, so a failed attempt leaves the button unselected and no task behind.
void MovieViewCtrl::msgDownload(plat::View& sender) {
  if (popView) {
    popView->removeFromSuperview();
    popView.reset();
  }
  if (!isConnectNetwork()) {
    presentMessageTips(localStringByKey("lk_network_failed_try_again"));
    return;
  }
  if (url_.empty()) {
    presentMessageTips(localStringByKey(kPlayFailedKey));
    return;
  }
  if (auto* button = dynamic_cast<plat::Button*>(&sender)) button->setSelected(true);
  JWDownloadManage::shareInstance()->addDownloadTask_KeyWithUerId(videoId_, {url_}, catalogTitle_, fileTitle_,
                                                                  1);
  // The quiz questions go along, for answering offline.
  for (std::size_t i = 0; i < questionInfoArr_.size(); ++i) {
    const auto& ids = questionInfoArr_[i]["QuestionIds"];
    for (std::size_t j = 0; j < ids.size(); ++j) {
      auto model = getVideoQuestion(idText(ids[j]));
      model->loadCache();
      // A question already in the cache needs no request.
      if (model->question()) continue;
      // The model is stored before its request starts, so it outlives this loop while the reply is
      // awaited.
      downloadResourseModelArray_.push_back(model);
      model->firstPage();
    }
  }
  // The tip points at the middle of the button: x 300 with a width of 40 gives 320, then converted
  // from the button's parent to the player's view. A sender without a parent uses its own
  // coordinates.
  const auto centre = sender.frame().origin.x + sender.frame().size.width / 2;
  const auto origin = sender.superview() ? sender.superview()->convertPointTo({centre, 0}, view().get())
                                         : plat::Point{centre, 0};
  showSliderTipView(localStringByKey("ls_video_added_to_downloads"),
                    {origin.x, bottomView_->frame().origin.y}, "");
}

namespace {

// The ids go in this order and a missing one ends the list.
plat::Value commandWithIds(const char* command, const plat::Value& targetId, const plat::Value& courseId,
                           const plat::Value& catalogId) {
  auto info = plat::Value::dictionary({{MovieViewCtrl::kMsgCenterKey, plat::Value(command)}});
  // The nesting keeps the order: with a target, no course and a catalogue id, only TargetId is
  // sent.
  if (!targetId.isNull()) {
    info.set("TargetId", plat::Value(idText(targetId)));
    if (!courseId.isNull()) {
      info.set("CourseId", plat::Value(idText(courseId)));
      if (!catalogId.isNull()) info.set("CatalogId", catalogId);
    }
  }
  return info;
}

}  // namespace

// The buffering display is put away before listeners are asked to open the question form.
void MovieViewCtrl::msgAsk() {
  sendButtonAnalytics(kTagAsk);
  bufferView_->showBuffer(false, 0, false);
  postCommand(commandWithIds("showQaAddCtrl", targetId_, courseId_, catalogId_));
}

void MovieViewCtrl::msgExperience() {
  bufferView_->showBuffer(false, 0, false);
  postCommand(commandWithIds("showNoteAddCtrl", targetId_, courseId_, catalogId_));
}

void MovieViewCtrl::msgLike() {
  addVideoLikeCountModel_->AddVideoLikeCount(targetId_.integerValue(), courseId_.integerValue(), videoId_);
  playLikeBtn_->setImage(imageFrombundle("video_playlike_hover.png"));
  playLikeBtn_->setImage(imageFrombundle("video_playlike_hover.png"), plat::kStateHighlighted);
  // Disabled at once, without waiting for the reply, so quick taps do not send several likes. The
  // number itself changes in addVideoLikeCountApi.
  playLikeBtn_->setEnabled(false);
}

void MovieViewCtrl::msgFeedback() {
  sendButtonAnalytics(kTagErrorReport);
  char text[256];
  // The size limit cuts a longer text to fit the buffer with its terminator. A missing player
  // reports 0 for both times.
  std::snprintf(text, sizeof text,
                "%.0f/%.0f 总花费加载时间：0 加载次数: 0 加载次数: 0 平均加载速率: %lli KB/S",
                mediaPlayer_ ? mediaPlayer_->currentTime() : 0.0,
                mediaPlayer_ ? mediaPlayer_->duration() : 0.0, curMovieSpeed_);
  MediaPlayerController::reportError(url_, fileTitle_, videoId_, std::string("手动上报：播放时长：") + text);
  errorReport_->setTitle(localStringByKey("ls_video_feedbacked"));
  // Prevents the same report from being sent again by further taps.
  errorReport_->setEnabled(false);
}

// Moves playback to the slider's place. While thumb updates are off it does nothing, which is how
// the slider is held at a quiz point.
void MovieViewCtrl::progressDidChange(VMSlider& slider) {
  if (!slider.isUpdatethumbRect()) return;
  // Progress is recorded before curPosition_ changes, so it is taken while the position before the
  // jump still stands. With no network it goes to the offline data.
  if (RZPubFunction::isConnectNetWork())
    updateStudyProgress();
  else
    makeMyOfflineData();
  const double duration = _movieDutation();
  // A slider at 0.25 of 600 seconds gives 150. With an unknown duration the position falls back to
  // 0.
  curPosition_ = isKnownDuration(duration) ? duration * slider.value() : 0;
  const auto state = mediaPlayer_ ? mediaPlayer_->state() : MediaPlayerController::kStopped;
  // A player that is not running, or missing, cannot seek, so playback is started and the rest is
  // left out.
  if (state == MediaPlayerController::kStopped || state == MediaPlayerController::kEnded ||
      state == MediaPlayerController::kError) {
    _startPlayback();
    return;
  }
  startPosition_ = curPosition_;
  mediaPlayer_->seekToTime(curPosition_);
  updateProgressUI(curPosition_);
  updatePlayButton();
  if (!checkVideoSecondIsAnswerAtSecond(static_cast<long long>(curPosition_)))
    bufferView_->showBuffer(false, 0, false);
}

void MovieViewCtrl::sliderTouchUpInsideAtValue(VMSlider& slider, double /*value*/) {
  progressDidChange(slider);
}

bool MovieViewCtrl::sliderPanAtKeyPointIndex(VMSlider& slider, long long /*index*/) {
  const double duration = _movieDutation();
  const double at = isKnownDuration(duration) ? duration * slider.value() : 0;
  if (checkVideoSecondIsAnswerAtSecond(static_cast<long long>(at))) return false;
  // The thumb stays at the quiz point: the video and its time go to that point too, not to where
  // the finger went on, so the bar and the time show one place.
  if (isKnownDuration(duration) && showQuestionIndex_ >= 0 &&
      static_cast<std::size_t>(showQuestionIndex_) < questionInfoArr_.size()) {
    // The cast to an unsigned index above is valid only because negative values are ruled out
    // first.
    const double point =
        questionInfoArr_[static_cast<std::size_t>(showQuestionIndex_)]["QuestionInTime"].doubleValue();
    // A point at 90 of 600 seconds sets the slider to 0.15, from which progressDidChange works out
    // 90 again. A point outside the video leaves the thumb where it is.
    if (point >= 0 && point <= duration) slider.setValue(point / duration);
  }
  // Must come before updates are turned off, since progressDidChange returns at once when they
  // are.
  progressDidChange(slider);
  slider.setIsUpdatethumbRect(false);
  return true;
}

// Opens a tip above the pressed quiz marker. The index is remembered in showQuestionIndex_,
// because the tip's press carries no index and videoAnswerTipClick reads it from there.
void MovieViewCtrl::sliderPressKeyPointIndex(VMSlider& slider, long long index) {
  if (popView) {
    popView->removeFromSuperview();
    popView.reset();
  }
  showQuestionIndex_ = index;
  // The marker's centre is relative to the slider, so the two are added: a slider at 20 and a
  // centre at 150 give 170. If no marker has the tag, the tip stands at the slider's left edge.
  double x = slider.frame().minX();
  if (const auto point = slider.viewWithTag(static_cast<long>(index + VMSlider::kKeyPointTagBase)))
    x += point->center().x;
  const auto origin = bottomView_->frame().origin;
  // Indexes count from 0 and the label from 1, so index 0 reads as exercise 1.
  auto tip = VMPopoverView::initWithPoint(
      {x, origin.y}, localStringByKey("lk_Exercise") + " " + std::to_string(index + 1) + " ",
      imageFrombundle("video_portrait_pup_pratice"));
  tip->setDelegate(self<MovieViewCtrl>());
  view()->addSubview(tip);
  tip->startDismissTimer(5);
  tip->setTag(kTagAnswerTip);
  popView = tip;
  lastTouchTime_ = 0;
}

// The tag tells which tip was pressed. Tips without one of these tags, such as the one for a
// started download, do nothing.
void MovieViewCtrl::VMPopoverViewBtnPress(VMPopoverView& view, plat::Button& /*button*/) {
  if (view.tag() == kTagAnswerTip)
    videoAnswerTipClick();
  else if (view.tag() == kTagHistoryTip)
    lastPlayPositionReplay();
}

// Pauses the video and then picks one of four dialogs, by whether the question is answered and by
// orientation.
void MovieViewCtrl::videoAnswerTipClick() {
  if (!isPlayerPause_) {
    if (mediaPlayer_) mediaPlayer_->pause();
    isPlayerPause_ = true;
  }
  if (checkQuesitonIsAnswerAtIndex(showQuestionIndex_)) {
    if (isPortraitDisplayMode_)
      showPortaitAnswerDoneAlertView();
    else
      showAnswerDoneAlertView();
    return;
  }
  if (isPortraitDisplayMode_) {
    showPortaitAnswerUndoAlertView();
    return;
  }
  showAnswerUndoAlertView();
  // In landscape the overlay is loaded now and hidden behind the dialog, ready for its enter
  // button. In portrait it is created only after the user chooses to enter.
  showQuestionView(showQuestionIndex_, VideoQuizOverlay::kAnswerMode);
  if (quizView_) quizView_->setHidden(true);
}

// Reacts to the quiz overlay's events: closing, continuing the video and a committed answer. Any
// other event is ignored.
void MovieViewCtrl::quizViewNotification(const plat::Notification& notice) {
  const auto event = notice.userInfo["Event"].stringValue();
  if (event == "CloseQuiz") {
    // Answers the overlay gave arrive by "CommitAnswer" in the screen's answer list.
    std::size_t answered = 0;
    for (const auto& id : quizQuestionIds_)
      for (const auto& answer : *answerArr_)
        if (idText(answer["QuestionId"]) == id) {
          ++answered;
          // Stops at the first match, so a question with several entries in the list counts once.
          break;
        }
    if (quizView_ && quizQuestionMode_ == VideoQuizOverlay::kAnswerMode &&
        answered < quizQuestionIds_.size()) {
      quizView_->setHidden(true);
      if (!isPlayerPause_) {
        if (mediaPlayer_) mediaPlayer_->pause();
        isPlayerPause_ = true;
      }
      showAnswerUndoAlertView();
      return;
    }
  }
  if (event == "CloseQuiz" || event == "ContinueVideo") {
    closeQuestionView();
    if (mediaPlayer_) mediaPlayer_->play();
    isPlayerPause_ = false;
    // Goes back to the position the screen recorded, so playback continues where the quiz
    // interrupted it.
    if (mediaPlayer_) mediaPlayer_->seekToTime(curPosition_);
    return;
  }
  if (event != "CommitAnswer") return;
  const auto wanted = idText(notice.userInfo["QuestionId"]);
  // An earlier answer to the same question is replaced in place, so this path adds no second entry
  // for it; a question not yet in the list is appended below.
  for (auto& entry : *answerArr_) {
    if (idText(entry["QuestionId"]) != wanted) continue;
    entry = plat::Value::dictionary({{"QuestionId", plat::Value(idText(entry["QuestionId"]))},
                                     {"LastResult", notice.userInfo["Answer"]}});
    updateVideoDataAnswers();
    updateVideoDataAnswers();
    return;
  }
  answerArr_->push_back(notice.userInfo);
  updateVideoDataAnswers();
}

// Writes the answer list into the cached video data, so the answers are there when that data is
// next loaded from the cache.
void MovieViewCtrl::updateVideoDataAnswers() {
  auto model = appfw::Model::create<GetVideoUrlModel>();
  model->videoId = plat::Value(plat::Value(videoId_).integerValue());
  // Loading first keeps the other cached fields, as only "Answers" is replaced before saving. With
  // nothing cached for this video, nothing is written.
  model->loadCache();
  const auto& data = model->videoData();
  if (!data) return;
  data->setValue("Answers", plat::Value(*answerArr_));
  model->saveCache();
}

void MovieViewCtrl::downloadArrayChangeNotification(const plat::Notification& /*notice*/) {
  // The notice covers the whole download list, so this video's own entry is looked up. Without one
  // the button keeps its present state.
  if (const auto info = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(videoId_))
    setDownloadBtnStatus(info->status);
}
