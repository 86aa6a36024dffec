/*
 * Runs the player screen's life cycle, from the opener's data to a playing back-end and out again.
 * setMovieFileArray settles quality, file name and mirrors; getVideoUrl joins the current mirror
 * with the name, and resetPlay passes the result through _startPlayback to the back-end. Board
 * signals set the order: views are built before loadData starts playback, and freeing the data
 * unloads the screen. fileName_, urlArr_ and curUrlIndex_ together form the address, so they have
 * to describe the same file. Closing through popViewCtrl and being released through unLoadData
 * both report what was watched, and flags keep the unloading from running twice.
 */
#include "elearning/video/Movie/MovieViewCtrl.h"

#include <algorithm>
#include <cmath>

#include "container/KQPWendel.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/video/MediaPlayer/VLCPlayerController.h"
#include "elearning/video/MediaPlayer/ZUQAVPlayerController.h"
#include "elearning/video/service/AddVideoCountModel.h"
#include "elearning/video/service/ReportLearningStatModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "elearning/video/service/VideoUseStatListModel.h"
#include "platform/app/Application.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

// The position in this table is the quality number, 0 to 4, so reordering the keys would rename
// the qualities.
constexpr const char* kQualityKeys[] = {"ls_video_speed", "ls_video_flu", "ls_video_stand", "ls_video_hd",
                                        "ls_video_uhd"};

// The name of a quality number; nothing outside 0..4.
std::optional<std::string> qualityName(const plat::Value& quality) {
  // The number may come as text; a missing or differently typed value has no name, and
  // setMovieFileArray then leaves the file out of the choice.
  if (!quality.isNumber() && !quality.isString()) return std::nullopt;
  const auto number = quality.integerValue();
  if (number < 0 || number > 4) return std::nullopt;
  auto name = localStringByKey(kQualityKeys[number]);
  if (name.empty()) return std::nullopt;
  return name;
}

// A file without a type is accepted, and the case of the type does not matter: "MP4" passes, "flv"
// does not.
bool isPlayableType(const plat::Value& file) {
  const auto& type = file["VideoType"];
  if (type.isNull()) return true;
  std::string text = type.stringValue();
  // Taken as unsigned char because tolower is undefined for negative values, which a plain char
  // can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "mp4";
}

std::vector<std::string> textsOf(const plat::Value& list) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < list.size(); ++i)
    texts.push_back(list[i].stringValue());
  return texts;
}

}  // namespace

// The quality names start as the full list, best first (4 down to 0), until setMovieFileArray puts
// in the names of the real files. The two count models are created here but get their observer in
// viewLoaded, when a shared pointer to the screen can exist.
MovieViewCtrl::MovieViewCtrl() {
  for (int quality = 4; quality >= 0; --quality)
    qualityArr_.push_back(localStringByKey(kQualityKeys[quality]));
  speedArr_ = {"1.0", "1.5", "2.0"};
  addVideoPlayCountModel_ = appfw::Model::create<AddVideoPlayCountModel>();
  addVideoLikeCountModel_ = appfw::Model::create<AddVideoLikeCountModel>();
}

MovieViewCtrl::~MovieViewCtrl() {
  // A player its opener only removed was never released: it unloads as it goes.
  unLoadData();
  detachModels();
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

unsigned MovieViewCtrl::supportedInterfaceOrientations() const {
  return plat::kOrientationLandscape;
}

void MovieViewCtrl::setAnswerArr(const plat::Value& answers) {
  // A new list instead of a cleared one: whoever still holds the old shared list keeps its
  // entries.
  answerArr_ = std::make_shared<std::vector<plat::Value>>();
  for (std::size_t i = 0; i < answers.size(); ++i)
    answerArr_->push_back(answers[i]);
}

void MovieViewCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  // The base screen handles the signal first, so the cases below build on its work.
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      viewLoaded();
      break;
    case appfw::BoardSignal::LOAD_DATAS: {
      loadData();
      const auto me = self<MovieViewCtrl>();
      // Created on the first load and reused when the signal comes again, so the screen is not
      // added as observer twice.
      if (!videoUseStatModel_)
        videoUseStatModel_ = appfw::Model::modelWithObserver<VideoUseStatListModel>(me);
      videoUseStatModel_->getVideoUseStatList(targetId_.integerValue(), courseId_.integerValue());
      if (const auto nav = navigationController())
        if (const auto pop = nav->interactivePopGestureRecognizer()) {
          // The gesture stays enabled, but with this screen as its delegate
          // gestureRecognizerShouldBegin refuses it.
          pop->setEnabled(true);
          pop->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(me));
        }
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      appeared();
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      disappeared();
      break;
    case appfw::BoardSignal::FREE_DATAS:
      unLoadData();
      break;
    default:
      break;
  }
}

// loadUI has to come before the lines that touch widgets, and the notifications are registered
// last, so that no handler runs against widgets that do not exist yet. The slides decide the
// layout: with them the split screen opens at page 0 and follows the video, without them the movie
// view grows to the whole screen.
void MovieViewCtrl::viewLoaded() {
  const auto me = self<MovieViewCtrl>();
  addVideoPlayCountModel_->addObserver(me);
  addVideoLikeCountModel_->addObserver(me);
  view()->setFrame(plat::Screen::main().bounds());
  isShowHistoryPositionTip_ = false;
  myOfflineDataArray_.clear();
  loadUI();
  if (hasLectures()) {
    isMutilScreen_ = true;
    isLectureFullScreen_ = false;
    isFileSyn_ = true;
    showLectureAtIndex(0);
  } else {
    isMutilScreen_ = false;
    lectureScrollView_->setHidden(true);
    // The animation block gets its own copies of view and bounds, so it does not depend on the
    // screen still being there.
    const auto movie = movieView_;
    const auto bounds = view()->bounds();
    plat::View::animate(0.3, [movie, bounds] { movie->setFrame(bounds); });
    movieView_->setAutoresizingMask(plat::kAutoresizingNone);
  }
  navigationView()->setHidden(true);
  // Embedded in a page, the bar is the host's: hiding it would leave the page with a blank band
  // and no way back once the video closes.
  if (!parentViewController()) hideNavigationBarAnimated(false);
  titleLab_->setText(fileTitle_);
  loadTitleLab_->setText(fileTitle_);
  setTitle(fileTitle_);
  refreshOrientationUI();
  registerNotifications();
}

void MovieViewCtrl::registerNotifications() {
  const auto me = self<MovieViewCtrl>();
  std::weak_ptr<MovieViewCtrl> weakMe = me;
  auto center = plat::NotificationCenter::defaultCenter();
  // Wraps a member function as a callback. The inner lambda copies the weak pointer and the
  // handler, because it outlives this call, while the outer one may capture by reference.
  const auto on = [&](const char* name, void (MovieViewCtrl::*handler)(const plat::Notification&)) {
    center->addObserver(me, name, [weakMe, handler](const plat::Notification& notice) {
      if (const auto self = weakMe.lock()) ((*self).*handler)(notice);
    });
  };
  center->addObserver(me, plat::kApplicationWillResignActiveNotification,
                      [weakMe](const plat::Notification&) {
                        if (const auto self = weakMe.lock()) self->applicationWillResignActive();
                      });
  center->addObserver(me, plat::kApplicationDidBecomeActiveNotification, [weakMe](const plat::Notification&) {
    if (const auto self = weakMe.lock()) self->applicationDidBecomeActive();
  });
  on(kQuizNotification, &MovieViewCtrl::quizViewNotification);
  on(kDownloadChangeNotification, &MovieViewCtrl::downloadArrayChangeNotification);
  on(MediaPlayerController::kStateChanged, &MovieViewCtrl::mediaPlayerStateChanged);
  on(MediaPlayerController::kTimeChanged, &MovieViewCtrl::mediaPlayerTimeChanged);
}

// Drops every registration of this screen at the notification centre at once, the player and
// application notices included.
void MovieViewCtrl::dismissNotification() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Playback is started first; the saved resume second is read afterwards and kept twice, whole in
// firstStartPosition_ and as a double in startPosition_.
void MovieViewCtrl::loadData() {
  if (const auto address = getVideoUrl()) url_ = *address;
  resetPlay();
  firstStartPosition_ = savedHistoryPosition();
  startPosition_ = static_cast<double>(firstStartPosition_);
  lastBufferTimeInterval_ = 0;
  lastTouchTime_ = 0;
  updatePlayLikeBtn();
  // Without a download record for this video the button keeps its look.
  if (const auto info = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(videoId_))
    setDownloadBtnStatus(info->status);
}

// The files come last because they may replace the mirrors set from "urlArr". A map without
// "Files" keeps those mirrors, since setMovieQuality then finds no file to take others from.
void MovieViewCtrl::setPlayInfo(const plat::Value& playInfo) {
  setVideoId(playInfo["videoId"].stringValue());
  setFileTitle(playInfo["fileTitle"].stringValue());
  setUrlArr(textsOf(playInfo["urlArr"]));
  setImgFileDir(playInfo["imgFileDir"].stringValue());
  setSynFileArr(playInfo["synFileArr"]);
  setSerialId(playInfo["serialId"].stringValue());
  setAnswerArr(playInfo["answerArr"]);
  setQuestionInfoArr(playInfo["questionInfoArr"]);
  setTargetId(playInfo["targetId"]);
  setCourseId(playInfo["courseId"]);
  setCourseName(playInfo["courseName"].stringValue());
  setCatalogId(playInfo["catalogId"]);
  setCatalogTitle(playInfo["catalogTitle"].stringValue());
  setUnitId(playInfo["unitId"]);
  setMovieFileArray(playInfo["Files"]);
}

// The order of the files matters. With 2 configured, files of quality 3, 2, 1 take the choice from
// 4 to 3 to 2, where it stops; files of 3, 1, 2 take it to 3 and then 1, and the later 2 cannot
// raise it again. With 4 configured the choice never moves from 4, and the search further down
// settles it: files of 3 and 1 give 3.
void MovieViewCtrl::setMovieFileArray(const plat::Value& files) {
  fileArray_.clear();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (isPlayableType(files[i])) fileArray_.push_back(files[i]);
  const long long configured = AppConfig::shareInstance()->videoQuality().integerValue();
  long long chosen = 4;
  std::vector<std::string> names;
  std::vector<long long> namedQualities;
  for (const auto& file : fileArray_) {
    fileName_ = file["FileName"].stringValue();
    const auto name = qualityName(file["Quality"]);
    // Files without a name, or beyond the fourth name, stay in fileArray_ but neither appear in
    // the quality list nor influence the choice.
    if (!name || names.size() >= 4) continue;
    names.push_back(*name);
    const long long quality = file["Quality"].integerValue();
    namedQualities.push_back(quality);
    if (chosen != configured) chosen = std::min(chosen, quality);
  }
  qualityArr_ = names;
  // A choice no file has (only possible from a configured 4) falls back to the best quality
  // below it that a file has, so that name and mirrors come from one file.
  const auto hasQuality = [&](long long quality) {
    return std::any_of(fileArray_.begin(), fileArray_.end(),
                       [&](const plat::Value& file) { return file["Quality"].integerValue() == quality; });
  };
  if (!hasQuality(chosen)) {
    // Counts down so that the best lower quality is met first, and looks at named qualities only,
    // so the result is one the quality list shows. If none is found, the choice stays as it was.
    for (long long lower = chosen - 1; lower >= 0; --lower)
      if (std::find(namedQualities.begin(), namedQualities.end(), lower) != namedQualities.end()) {
        chosen = lower;
        break;
      }
  }
  setMovieQuality(chosen);
}

// The first file with the quality gives both name and mirrors. Without a match the mirrors stay as
// they were while fileName_ has moved through the list, which is why setMovieFileArray looks for a
// quality that a file has before calling this. Nothing is reloaded here; a new address takes
// effect through resetPlay.
void MovieViewCtrl::setMovieQuality(long long quality) {
  curMovieQuality_ = quality;
  for (const auto& file : fileArray_) {
    fileName_ = file["FileName"].stringValue();
    if (file["Quality"].integerValue() == quality) {
      urlArr_ = textsOf(file["Urls"]);
      return;
    }
  }
}

std::string MovieViewCtrl::joinPath(const std::string& base, const std::string& name) {
  // An empty name means that the base is already the complete address; it is returned as it is,
  // doubled separators included.
  if (name.empty()) return base;
  std::string joined = base;
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += name.front() == '/' ? name.substr(1) : name;
  // Reduce doubled separators after the scheme's "//".
  std::size_t start = 0;
  if (const auto scheme = joined.find("://"); scheme != std::string::npos) start = scheme + 3;
  std::string reduced = joined.substr(0, start);
  for (std::size_t i = start; i < joined.size(); ++i)
    if (!(joined[i] == '/' && !reduced.empty() && reduced.back() == '/' && i > start)) reduced += joined[i];
  return reduced;
}

std::optional<std::string> MovieViewCtrl::getVideoUrl() const {
  // The negative check comes first, because the cast to an unsigned type would turn -1 into a huge
  // index.
  if (curUrlIndex_ < 0 || static_cast<std::size_t>(curUrlIndex_) >= urlArr_.size()) return std::nullopt;
  return joinPath(urlArr_[static_cast<std::size_t>(curUrlIndex_)], fileName_);
}

// Goes by the text before the first colon. A plain path without a colon counts as local, like a
// "file" address, and _startPlayback formats both.
bool MovieViewCtrl::isNetworkPath(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  return text.substr(0, colon) != "file";
}

std::string MovieViewCtrl::formatAvailableLocalPath(const std::string& path) {
  std::string result = path;
  if (result.find(' ') != std::string::npos) result = plat::percentEscape(result, "-._~!$&'()*+,/:;=?@");
  if (result.find(':') == std::string::npos) result = "file://localhost" + result;
  return result;
}

// Begins at curUrlIndex_ and not at the first mirror, so advancing the index before the call moves
// on to the next one. A negative index is counted up until it is valid. With no mirror left, the
// learner gets the failure tip and the screen closes.
void MovieViewCtrl::resetPlay() {
  while (curUrlIndex_ < static_cast<long long>(urlArr_.size())) {
    if (const auto address = getVideoUrl()) {
      url_ = *address;
      // Clears playerIsSetup_, so that _startPlayback loads the address anew and does not take its
      // resume shortcut.
      _stopPlayback();
      _startPlayback();
      return;
    }
    ++curUrlIndex_;
  }
  presentMessageTips(localStringByKey(kPlayFailedKey));
  popViewCtrl();
}

void MovieViewCtrl::_startPlayback() {
  sendAnalytics(Analytics::Replay);
  if (url_.empty()) {
    _stopPlayback();
    return;
  }
  // Same address and still set up: play goes on where it was, with slider and time label
  // untouched.
  if (playerIsSetup_ && mediaPlayer_ && url_ == mediaPlayer_->mediaURL()) {
    mediaPlayer_->play();
    return;
  }
  if (!isNetworkPath(url_)) url_ = formatAvailableLocalPath(url_);
  // An existing back-end is reused with its picture already inside movieView_; it is stopped
  // before the address changes.
  if (mediaPlayer_) {
    mediaPlayer_->stop();
    mediaPlayer_->setMediaURL(url_);
    mediaPlayer_->setMediaName(fileTitle_);
    mediaPlayer_->setMediaId(videoId_);
  } else {
    std::shared_ptr<MediaPlayerController> backEnd = VLCPlayerController::initWithMediaURL(url_);
    // The first back-end may give null; the platform player then takes its place, and the rest
    // works through the common base class.
    if (!backEnd) backEnd = ZUQAVPlayerController::initWithMediaURL(url_);
    mediaPlayer_ = backEnd;
    mediaPlayer_->setMediaName(fileTitle_);
    mediaPlayer_->setMediaId(videoId_);
    const auto picture = mediaPlayer_->mediaView();
    picture->setFrame(movieView_->bounds());
    // Lets the picture follow movieView_ through the layout changes, since its frame is set just
    // once here.
    picture->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    movieView_->addSubview(picture);
  }
  progressSlider_->setValue(0);
  if (const auto mini = miniProgressView_->sliderProgress()) mini->setValue(0);
  progressLabel_->setText("00:00");
  _playNewMedia();
}

void MovieViewCtrl::_playNewMedia() {
  sendAnalytics(Analytics::Play);
  // From now on _startPlayback with the same address only resumes, until _stopPlayback clears the
  // flag.
  playerIsSetup_ = true;
  mediaPlayer_->play();
  isPlayerPause_ = false;
}

// The back-end object is kept for reuse; clearing the flag makes the next start load the address
// again.
void MovieViewCtrl::_stopPlayback() {
  if (mediaPlayer_) mediaPlayer_->stop();
  playerIsSetup_ = false;
}

void MovieViewCtrl::_pauseMoviePlay() {
  sendAnalytics(isVideoFullScreen_ ? Analytics::PauseFullScreen : Analytics::Pause);
  // The event above is sent even when the video is already paused; the back-end and the button are
  // left alone then.
  if (isPlayerPause_) return;
  if (mediaPlayer_) mediaPlayer_->pause();
  isPlayerPause_ = true;
  updatePlayButton();
}

bool MovieViewCtrl::isKnownDuration(double seconds) {
  return std::isfinite(seconds) && seconds > 0;
}

// Without a back-end the duration is 0, which isKnownDuration rejects.
double MovieViewCtrl::_movieDutation() const {
  return mediaPlayer_ ? mediaPlayer_->duration() : 0;
}

void MovieViewCtrl::sendAnalytics(Analytics event, const plat::Value& param) {
  // parentType_ picks the column of the table below as its value minus 1, so anything outside 1 to
  // 3 sends nothing.
  if (parentType_ < 1 || parentType_ > 3) return;
  struct Names {
    const char* names[3];
    const char* label;
  };
  // The rows follow the order of the Analytics enum, whose value is the row index.
  // Analytics::Pause (3) with a parentType_ of 2 gives "EL_train_learn1_pause_video". A null
  // label, as in the settings row, sends the caller's param; the other rows ignore it.
  static const Names table[] = {
      {{"EL_pulic_learn2_replay_video", "EL_train_learn2_replay_video", "EL_career_learn2_replay_video"},
       "重播"},
      {{"EL_pulic_learn2_play_video", "EL_train_learn2_play_video", "EL_career_learn2_play_video"}, "播放"},
      {{"EL_pulic_learn2_pause_full_screen", "EL_train_learn2_pause_full_screen",
        "EL_career_learn2_pause_video_full_screen"},
       "暂停-全屏"},
      {{"EL_pulic_learn1_pause_video", "EL_train_learn1_pause_video", "EL_career_learn1_pause_video"},
       "暂停"},
      {{"EL_pulic_learn2_set_detail", "EL_train_learn2_set_detail", "EL_career_learn2_detail_set"}, nullptr},
  };
  const auto& row = table[static_cast<int>(event)];
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary({{"operate_name", plat::Value(row.names[parentType_ - 1])},
                               {"operate_param", row.label ? plat::Value(row.label) : param}}));
}

bool MovieViewCtrl::isConnectWifi() const {
  return RZPubFunction::currentNetworkStatus() == 2;
}

bool MovieViewCtrl::isConnectNetwork() const {
  return RZPubFunction::isConnectNetWork();
}

void MovieViewCtrl::detachModels() {
  // Some of these models may not have been created yet, hence the null check.
  for (const auto& model : std::vector<std::shared_ptr<appfw::Model>>{
           saveVideoStatModel_, reportLearningStatModel_, addVideoLikeCountModel_, addVideoPlayCountModel_})
    if (model) model->removeObserver(this);
}

void MovieViewCtrl::popViewCtrl() {
  // Being popped or dismissed can release the last outside reference; this one keeps the screen
  // alive to the end of the method.
  const auto keep = self<MovieViewCtrl>();
  // Outside the portrait mode the close first goes through the switch button's action.
  if (!isPortraitDisplayMode_) defaultMsgCenter(kTagSwitch);
  // The player posts as itself, so that each listener acts only for its own player.
  plat::NotificationCenter::defaultCenter()->post(
      kMsgCenterNotification, plat::Value(keep),
      plat::Value::dictionary({{kMsgCenterKey, plat::Value("popResourceCtrl")}}));
  // Detached before the last report, so that these models no longer call back into a closing
  // screen.
  if (saveVideoStatModel_) saveVideoStatModel_->removeObserver(this);
  if (reportLearningStatModel_) reportLearningStatModel_->removeObserver(this);
  reportLeaving();
  _stopPlayback();
  plat::NotificationCenter::defaultCenter()->post(kProcessChangeNotification);
  // A player embedded in another screen leaves its removal to that screen.
  if (const auto nav = navigationController(); nav && nav->topViewController() == keep) {
    // After the pop, a presented navigation controller with fewer than two screens is dismissed as
    // a whole, since its root screen cannot be popped.
    nav->popViewController(true);
    if (nav->viewControllers().size() < 2 && nav->presentingViewController())
      nav->dismissViewController(true);
  } else if (!nav && presentingViewController()) {
    dismissViewController(true);
  }
}

void MovieViewCtrl::unLoadData() {
  // The FREE_DATAS signal and the destructor both come here; the flag lets the first one do the
  // work. A screen whose view was never loaded has nothing to unload.
  if (!isViewLoaded() || unloaded_) return;
  unloaded_ = true;
  stopIdleTimer();
  _pauseMoviePlay();
  // A player left otherwise than by its own close (the course's back, its panel closed, the
  // course gone) still reports what was watched.
  reportLeaving();
  startPosition_ = curPosition_;
  // The whole-second copy loses the fraction: 83.7 becomes 83.
  firstStartPosition_ = static_cast<long long>(curPosition_);
  // With isPopBack_ set, the back-end stays paused and set up, so the same address could be
  // resumed.
  if (!isPopBack_) _stopPlayback();
  reportLearningStat();
}

// Two different timers: the application's is switched off so that the device does not lock during
// a video, and the screen's own is restarted.
void MovieViewCtrl::appeared() {
  plat::Application::shared().setIdleTimerDisabled(true);
  resetIdleTimer();
}

void MovieViewCtrl::disappeared() {
  plat::Application::shared().setIdleTimerDisabled(false);
  stopIdleTimer();
  // Pauses the back-end directly and not through _pauseMoviePlay, so leaving the screen is not
  // counted as a pause by the learner. appeared does not start it again.
  if (mediaPlayer_ && mediaPlayer_->state() == MediaPlayerController::kPlaying) {
    mediaPlayer_->pause();
    isPlayerPause_ = true;
    updatePlayButton();
  }
}

// Refuses just the navigation controller's swipe-back, recognised by its address; other
// recognizers may begin.
bool MovieViewCtrl::gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) {
  const auto nav = navigationController();
  return !(nav && nav->interactivePopGestureRecognizer().get() == &recognizer);
}
