#pragma once
// The course video player screen. The course home embeds it at its top in the portrait display
// mode (16:9) and turns it to landscape full screen; the download screen shows it full screen
// for a downloaded video. The opener sets the play information, then the files
// (setMovieFileArray), and adds the view: loading the view builds the widgets and starts
// playback from the chosen file's first mirror that gives an address.
//
//  - Files: only "mp4" or untyped files are kept; the quality is the running minimum of at most
//    four named qualities, starting at 4 and stopping at the configured one; when no file has the
//    chosen quality the best quality below it that a file has is taken, so name and mirrors
//    always come from one file.
//  - Playback goes through a media back-end: the VLC kit's when present, else the platform
//    player's. Starting the same address again only resumes it.
//  - The resume second is kept per account, video and course in the user defaults; watched
//    spans are reported, or merged into offline records while there is no network (each record
//    handed over once).
//  - Quiz points: playback stops at the first unanswered point at or before the position.
//  - Slides (an image folder and a timing list): the landscape split layout, slides or video
//    full screen, following the video until the learner picks a page.
//
// Only landscape interface orientations; the portrait display mode is drawn inside. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/video/MediaPlayer/MediaPlayerController.h"
#include "elearning/video/Quiz/VideoQuizOverlay.h"
#include "elearning/video/View/VMAlertView.h"
#include "elearning/video/View/VMBufferView.h"
#include "elearning/video/View/VMLectureIndexSelectView.h"
#include "elearning/video/View/VMLectureIndexView.h"
#include "elearning/video/View/VMMiniProgeressView.h"
#include "elearning/video/View/VMOptionSelectView.h"
#include "elearning/video/View/VMPopoverView.h"
#include "elearning/video/View/VMPortraitAlertView.h"
#include "elearning/video/View/VMSlider.h"
#include "elearning/video/View/VMTipsView.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

class ApiRoutine;
class SaveVideoStatModel;
class ReportLearningStatModel;
class VideoUseStatListModel;
class AddVideoPlayCountModel;
class AddVideoLikeCountModel;
class GetVideoQuestionModel;

class MovieViewCtrl : public BaseViewController,
                      public VMSliderDelegate,
                      public VMLectureIndexViewDelegate,
                      public VMLectureIndexSelectViewDelegate,
                      public VMOptionSelectViewDelegate,
                      public VMAlertViewDelegate,
                      public VMPortraitAlertViewDelegate,
                      public VMPopoverViewDelegate,
                      public plat::ScrollViewDelegate,
                      public plat::GestureRecognizerDelegate {
 public:
  static constexpr const char* kMsgCenterNotification = "VideoCtrl_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kProcessChangeNotification = "CourseCenter_courseProcessChange";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kQuizNotification = "QuizViewNotification";
  static constexpr const char* kDownloadChangeNotification = "JWDownloadManageArrayChange";
  static constexpr const char* kHistoryPositionFormat = "VideoHistoryPosition_%@_%@_%@";
  static constexpr const char* kPlayFailedKey = "ls_video_play_failed";
  // Tags of the controls (their touches go to receiveMsc).
  enum Tag : long {
    kTagHeader = 1,
    kTagBack = 2,
    kTagBottom = 4,
    kTagPlay = 6,
    kTagReplay = 7,
    kTagDownload = 10,
    kTagSwitch = 11,
    kTagSetting = 13,
    kTagExperience = 14,
    kTagAsk = 15,
    kTagDocument = 16,
    kTagVideo = 17,
    kTagMutilScreen = 18,
    kTagResumeFileSyn = 19,
    kTagLoadMovie = 25,
    kTagLoadBox = 26,
    kTagLoadTitle = 27,
    kTagPlayLike = 41,
    kTagErrorReport = 43,
  };
  // Tags of the dialogs and the popover tips.
  enum DialogTag : long {
    kTagAnswerUndoAlert = 31,
    kTagAnswerDoneAlert = 32,
    kTagNetworkAlert = 33,
    kTagUnreachableAlert = 34,
    kTagTimeoutAlert = 35,
    kTagHistoryTip = 37,
    kTagAnswerTip = 38,
    kTagPortraitUndoAlert = 39,
    kTagPortraitDoneAlert = 40,
  };
  // Pan modes: none, brightness (left half), volume (right half), seek or page turn.
  enum PanMode : long long { kPanNone = 0, kPanBrightness = 1, kPanVolume = 2, kPanSeek = 3 };
  // Analytics by the kind of course the player was reached from.
  enum class Analytics { Replay, Play, PauseFullScreen, Pause, Settings };

  MovieViewCtrl();
  ~MovieViewCtrl() override;
  std::string className() const override { return "MovieViewCtrl"; }

  // Life cycle.
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override;
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::LandscapeRight;
  }
  // Imitates a button: a plain button with the tag goes through the message centre.
  void defaultMsgCenter(long long tag) override;
  // The message centre of every button of the bars (tag 7 turns the sender back into tag 6).
  void receiveMsc(plat::View& sender);
  // Server answers come here only: the base screen's loading and failure tips stay away from the
  // video.
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  // Opening inputs.
  // Every opener (the course, the download list) fills the player from the video's play-info map
  // here, so that one video plays alike whichever screen opens it: its titles, ids, answers, quiz
  // points, slides and files ("Files", through setMovieFileArray).
  void setPlayInfo(const plat::Value& playInfo);
  const std::string& fileTitle() const { return fileTitle_; }
  void setFileTitle(std::string title) { fileTitle_ = std::move(title); }
  const std::string& videoId() const { return videoId_; }
  void setVideoId(std::string id) { videoId_ = std::move(id); }
  const std::vector<plat::Value>& fileArray() const { return fileArray_; }
  // Keeps the playable files and chooses quality, file name and mirrors.
  void setMovieFileArray(const plat::Value& files);
  const std::vector<std::string>& urlArr() const { return urlArr_; }
  void setUrlArr(std::vector<std::string> urls) { urlArr_ = std::move(urls); }
  const std::string& fileName() const { return fileName_; }
  const std::string& imgFileDir() const { return imgFileDir_; }
  void setImgFileDir(std::string dir) { imgFileDir_ = std::move(dir); }
  const plat::Value& synFileArr() const { return synFileArr_; }
  void setSynFileArr(plat::Value entries) { synFileArr_ = std::move(entries); }
  const std::string& serialId() const { return serialId_; }
  void setSerialId(std::string id) { serialId_ = std::move(id); }
  const plat::Value& questionInfoArr() const { return questionInfoArr_; }
  void setQuestionInfoArr(plat::Value points) { questionInfoArr_ = std::move(points); }
  const VideoQuizOverlay::AnswerList& answerArr() const { return answerArr_; }
  // Copies the entries into the screen's own list.
  void setAnswerArr(const plat::Value& answers);
  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value id) { targetId_ = std::move(id); }
  const plat::Value& courseId() const { return courseId_; }
  void setCourseId(plat::Value id) { courseId_ = std::move(id); }
  void setCourseName(std::string name) { courseName_ = std::move(name); }
  const plat::Value& catalogId() const { return catalogId_; }
  void setCatalogId(plat::Value id) { catalogId_ = std::move(id); }
  const std::string& catalogTitle() const { return catalogTitle_; }
  void setCatalogTitle(std::string title) { catalogTitle_ = std::move(title); }
  const plat::Value& unitId() const { return unitId_; }
  void setUnitId(plat::Value id) { unitId_ = std::move(id); }
  std::int32_t parentType() const { return parentType_; }
  void setParentType(std::int32_t type) { parentType_ = type; }
  long long LikeCount() const { return likeCount_; }
  void setLikeCount(long long count) { likeCount_ = count; }
  bool isFromDownloadCtrl() const { return isFromDownloadCtrl_; }
  void setIsFromDownloadCtrl(bool fromDownloads) { isFromDownloadCtrl_ = fromDownloads; }
  bool isShowStateBar() const { return isShowStateBar_; }
  void setIsShowStateBar(bool show) { isShowStateBar_ = show; }
  void setMiniScreenHeight(double height) { miniScreenHeight_ = height; }
  void set_isPopBack(bool popBack) { isPopBack_ = popBack; }
  bool isPopBack() const { return isPopBack_; }
  const std::optional<std::string>& releaseTime_vesku() const { return releaseTime_vesku_; }
  void setReleaseTime_vesku(std::optional<std::string> time) { releaseTime_vesku_ = std::move(time); }
  // Stores the mode and lays the views out again.
  void setPortraitDisplayMode(bool portrait);
  bool isPortraitDisplayMode() const { return isPortraitDisplayMode_; }
  void setMovieStartSecond(double seconds) { startPosition_ = seconds; }

  // Addresses and playback.
  // The current mirror joined with the file name; nothing past the last mirror.
  std::optional<std::string> getVideoUrl() const;
  static bool isNetworkPath(const std::string& text);
  static std::string formatAvailableLocalPath(const std::string& path);
  // Base and name with exactly one "/" between them, doubled "/" reduced, the scheme's kept.
  static std::string joinPath(const std::string& base, const std::string& name);
  void resetPlay();
  void _startPlayback();
  void _playNewMedia();
  void _stopPlayback();
  void _pauseMoviePlay();
  double _movieDutation() const;
  // A duration of 0, below or not finite is not known yet: no key points, no slider fraction and
  // no near-the-end rule until it is.
  static bool isKnownDuration(double seconds);
  void setMovieQuality(long long quality);
  void setMovieContentMode(long long mode, const plat::Value& ignored = {});
  void setMovieSpeedMode(long long /*mode*/) {}
  void loadData();
  void popViewCtrl();
  void unLoadData();
  void dismissNotification();
  bool isConnectWifi() const;
  bool isConnectNetwork() const;
  void sendAnalytics(Analytics event, const plat::Value& param = {});

  // Resume position, offline records and study progress.
  std::string getSaveHistoryPositionKey() const;
  long long savedHistoryPosition() const;
  // Stores the position for the current tick: 0 when less than 10 s remain of a known duration.
  void saveHistoryPosition();
  void storeHistoryPosition(long long seconds);
  // Reports the span watched since the last report; a periodic report is the playing clock's own.
  void updateStudyProgress(bool periodic = false);
  void makeMyOfflineData();
  void saveMyOfflineData();
  // Every way out of the player (its own close, the download list's back or switch button, its
  // opener removing it) reports what was watched here, once.
  void reportLeaving();
  void reportLearningStat();

  // Quiz points.
  std::vector<float> getKeyPointArr();
  void setStudyPosition();
  bool checkQuesitonIsAnswerAtIndex(long long index) const;
  bool checkVideoSecondIsAnswerAtSecond(long long second);
  void showQuestionView(long long index, long long questionMode);
  void closeQuestionView();
  std::shared_ptr<GetVideoQuestionModel> getVideoQuestion(const std::string& questionIds);

  // Controls, gestures and the idle timer.
  void setControlsHidden(bool hidden, bool animated);
  void setupUserInteraction();
  void handleTap(plat::GestureRecognizer& recognizer);
  void paningGestureReceive(plat::GestureRecognizer& recognizer);
  void lecturePaningGestureReceive(plat::GestureRecognizer& recognizer);
  void sliderAllEvent();
  void resetIdleTimer();
  void stopIdleTimer();
  void idleTimerExceeded();
  void updateInterfaceOrientationDisplay();
  const std::shared_ptr<plat::Timer>& idleTimer() const { return idleTimer_; }
  long long studySecond() const { return studySecond_; }
  double lastTouchTime() const { return lastTouchTime_; }
  void setLastTouchTime(double seconds) { lastTouchTime_ = seconds; }
  double lastBufferTimeInterval() const { return lastBufferTimeInterval_; }
  long long curPanChangeMode() const { return curPanChangeMode_; }
  bool isPaning() const { return isPaning_; }
  double paningPosition() const { return paningPosition_; }

  // Slider, settings, popovers and quiz overlay events.
  void progressDidChange(VMSlider& slider);
  void sliderTouchUpInsideAtValue(VMSlider& slider, double value) override;
  bool sliderPanAtKeyPointIndex(VMSlider& slider, long long index) override;
  void sliderPressKeyPointIndex(VMSlider& slider, long long index) override;
  void VMPopoverViewBtnPress(VMPopoverView& view, plat::Button& button) override;
  void videoAnswerTipClick();

  // Dialogs and tips.
  void showNetworkConnetAlertView();
  void showNetworkConnetTimeoutAlertView();
  void showNetworkUnConnetableAlertView();
  void showAnswerUndoAlertView();
  void showAnswerDoneAlertView();
  void showPortaitAnswerUndoAlertView();
  void showPortaitAnswerDoneAlertView();
  void VMAlertViewClickedButtonAtIndex(VMAlertView& view, long long index) override;
  void VMAlertViewDidHide(VMAlertView& view) override;
  void VMPortraitAlertViewClickedButtonAtIndex(VMPortraitAlertView& view, long long index) override;
  void showSliderTipView(const std::string& text, plat::Point position, const std::string& imageName);
  void showHistoryPositionTipAtSecond(long long seconds);
  void lastPlayPositionReplay();
  void rePlayAtLastStudyPoint();
  const std::shared_ptr<VMAlertView>& connectAlertView() const { return connectAlertView_; }
  const std::shared_ptr<VMAlertView>& bufferTimeoutAlertView() const { return bufferTimeoutAlertView_; }

  // Slides.
  bool hasLectures() const;
  void showLectureAtIndex(long long index);
  void updateLecture();
  void setLectureIndexSelectViewHide(bool hide, bool animated);
  void setViewFullScreen(const std::shared_ptr<plat::View>& view, bool animated);
  void returnMutilScreen();
  void updateMutilScrenMoviewFrameWithAnimated(bool animated);
  void documentBtnPress();
  void videoBtnPress();
  void mutilScreenBtnPress();
  void resumeFileSynBtnPress();
  void lectureIndexViewSelectBtnPress(VMLectureIndexView& view, plat::Button& button) override;
  void indexSelectViewSelectIndex(VMLectureIndexSelectView& view, long long index) override;
  std::shared_ptr<plat::View> viewForZooming(plat::ScrollView& scrollView) override;
  // The swipe-back gesture never starts on the player.
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;

  // Views.
  void loadUI();
  void refreshOrientationUI();
  void updatePlayButton();
  void setPlayButtonResume();
  void updateProgressUI(double seconds);
  void setDownloadBtnStatus(long long status);
  void updatePlayLikeBtn();
  void createSetingView();
  static std::string formatTimeInterval(double seconds);
  double headerHeight() const;
  // The dialog layer's answer to a settings choice.
  void VMOptionSelectViewSelectIndexPath(VMOptionSelectView& view, plat::IndexPath indexPath) override;

  // State, for the screen's other layers and tests.
  const std::shared_ptr<MediaPlayerController>& mediaPlayer() const { return mediaPlayer_; }
  const std::string& url() const { return url_; }
  long long curUrlIndex() const { return curUrlIndex_; }
  void setCurUrlIndex(long long index) { curUrlIndex_ = index; }
  const std::vector<std::string>& qualityArr() const { return qualityArr_; }
  long long curMovieQuality() const { return curMovieQuality_; }
  long long curContentMode() const { return curContentMode_; }
  long long curMovieSpeed() const { return curMovieSpeed_; }
  bool playerIsSetup() const { return playerIsSetup_; }
  bool isPlayerPause() const { return isPlayerPause_; }
  void setIsPlayerPause(bool paused) { isPlayerPause_ = paused; }
  bool isPoursePause() const { return isPoursePause_; }
  void setIsPoursePause(bool pause) { isPoursePause_ = pause; }
  bool isAfterResume() const { return isAfterResume_; }
  void setIsAfterResume(bool afterResume) { isAfterResume_ = afterResume; }
  bool isAllowPlayInNotWifi() const { return isAllowPlayInNotWifi_; }
  void setIsAllowPlayInNotWifi(bool allow) { isAllowPlayInNotWifi_ = allow; }
  bool isAddVideoPlayCount() const { return isAddVideoPlayCount_; }
  double startPosition() const { return startPosition_; }
  void setStartPosition(double seconds) { startPosition_ = seconds; }
  double curPosition() const { return curPosition_; }
  void setCurPosition(double seconds) { curPosition_ = seconds; }
  long long firstStartPosition() const { return firstStartPosition_; }
  void setFirstStartPosition(long long seconds) { firstStartPosition_ = seconds; }
  bool isMutilScreen() const { return isMutilScreen_; }
  bool isLectureFullScreen() const { return isLectureFullScreen_; }
  bool isVideoFullScreen() const { return isVideoFullScreen_; }
  bool isFileSyn() const { return isFileSyn_; }
  void setIsFileSyn(bool following) { isFileSyn_ = following; }
  long long curLectureIndex() const { return curLectureIndex_; }
  plat::Rect mediaOriginFrame() const { return mediaOriginFrame_; }
  plat::Rect lecturnOriginFrame() const { return lecturnOriginFrame_; }
  bool controlsHidden() const { return controlsHidden_; }
  void setControlsHidden(bool hidden) { controlsHidden_ = hidden; }
  long long showQuestionIndex() const { return showQuestionIndex_; }
  long long isStudyPointShow() const { return isStudyPointShow_; }
  void setIsStudyPointShow(long long shown) { isStudyPointShow_ = shown; }
  const std::shared_ptr<VideoQuizOverlay>& quizView() const { return quizView_; }
  const std::vector<std::shared_ptr<SaveVideoStatModel>>& myOfflineDataArray() const {
    return myOfflineDataArray_;
  }
  const std::shared_ptr<SaveVideoStatModel>& saveVideoStatModel() const { return saveVideoStatModel_; }
  const std::shared_ptr<ReportLearningStatModel>& reportLearningStatModel() const {
    return reportLearningStatModel_;
  }
  const std::shared_ptr<VideoUseStatListModel>& videoUseStatModel() const { return videoUseStatModel_; }
  const std::shared_ptr<AddVideoPlayCountModel>& addVideoPlayCountModel() const {
    return addVideoPlayCountModel_;
  }
  const std::shared_ptr<AddVideoLikeCountModel>& addVideoLikeCountModel() const {
    return addVideoLikeCountModel_;
  }

  // Widgets.
  const std::shared_ptr<plat::View>& movieView() const { return movieView_; }
  const std::shared_ptr<plat::ScrollView>& lectureScrollView() const { return lectureScrollView_; }
  const std::shared_ptr<plat::ImageView>& lectureView() const { return lectureView_; }
  const std::shared_ptr<VMMiniProgeressView>& miniProgressView() const { return miniProgressView_; }
  const std::shared_ptr<VMLectureIndexView>& lectureIndexView() const { return lectureIndexView_; }
  const std::shared_ptr<VMLectureIndexSelectView>& lectureIndexSelectView() const {
    return lectureIndexSelectView_;
  }
  const std::shared_ptr<plat::Button>& resumeFileSynBtn() const { return resumeFileSynBtn_; }
  const std::shared_ptr<plat::Label>& lectureIndexLabel() const { return lectureIndexLabel_; }
  const std::shared_ptr<plat::ImageView>& headerView() const { return headerView_; }
  const std::shared_ptr<plat::Button>& backBtn() const { return backBtn_; }
  const std::shared_ptr<plat::Label>& titleLab() const { return titleLab_; }
  const std::shared_ptr<plat::Button>& askBtn() const { return askBtn_; }
  const std::shared_ptr<plat::Button>& errorReport() const { return errorReport_; }
  const std::shared_ptr<plat::Button>& experienceBtn() const { return experienceBtn_; }
  const std::shared_ptr<plat::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<plat::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<plat::Label>& progressLabel() const { return progressLabel_; }
  const std::shared_ptr<VMSlider>& progressSlider() const { return progressSlider_; }
  const std::shared_ptr<plat::Button>& switchBtn() const { return switchBtn_; }
  const std::shared_ptr<plat::Button>& settingBtn() const { return settingBtn_; }
  const std::shared_ptr<plat::Button>& downloadBtn() const { return downloadBtn_; }
  const std::shared_ptr<plat::Button>& documentBtn() const { return documentBtn_; }
  const std::shared_ptr<plat::Button>& videoBtn() const { return videoBtn_; }
  const std::shared_ptr<plat::Button>& mutilScreenBtn() const { return mutilScreenBtn_; }
  const std::shared_ptr<plat::View>& loadMovieView() const { return loadMovieView_; }
  const std::shared_ptr<plat::Label>& loadTitleLab() const { return loadTitleLab_; }
  const std::shared_ptr<plat::Button>& midPlayBtn() const { return midPlayBtn_; }
  const std::shared_ptr<VMOptionSelectView>& settingView() const { return settingView_; }
  const std::shared_ptr<VMBufferView>& bufferView() const { return bufferView_; }
  const std::shared_ptr<VMTipsView>& tipsView() const { return tipsView_; }
  const std::shared_ptr<VMTipsView>& forwardView() const { return forwardView_; }
  const std::shared_ptr<plat::Label>& forwardPosLabel() const { return forwardPosLabel_; }
  const std::shared_ptr<plat::Label>& forwardDurLabel() const { return forwardDurLabel_; }
  const std::shared_ptr<plat::Slider>& volumeCtrl() const { return volumeCtrl_; }
  const std::shared_ptr<plat::View>& volumeView() const { return volumeView_; }
  const std::shared_ptr<plat::Button>& playLikeBtn() const { return playLikeBtn_; }
  const std::shared_ptr<plat::Label>& playLikeLabel() const { return playLikeLabel_; }
  // Open slider tip and portrait dialog of the screen's other layers (removed by the layout).
  std::shared_ptr<plat::View> popView;
  std::shared_ptr<plat::View> portraitAlertView;

 protected:
  // Notices. Only the screen's own back-end is heard.
  void mediaPlayerStateChanged(const plat::Notification& notice);
  void mediaPlayerTimeChanged(const plat::Notification& notice);
  void quizViewNotification(const plat::Notification& notice);
  void downloadArrayChangeNotification(const plat::Notification& notice);
  void applicationWillResignActive();
  void applicationDidBecomeActive();

 private:
  void viewLoaded();
  void addVideoPlayCount();
  void msgBackOrSwitch();
  void msgPlayPause();
  void msgReplay(plat::View& sender);
  void msgDownload(plat::View& sender);
  void msgAsk();
  // 心得: a note about the part of the course being watched, written in the host's note editor.
  void msgExperience();
  void msgLike();
  void msgFeedback();
  void sendButtonAnalytics(long tag);
  void postCommand(plat::Value userInfo);
  void endPan();
  void placeDialog(const std::shared_ptr<plat::View>& dialog, long tag);
  // Where the dialogs and the quiz overlay lie: over the video, below the header bar when it shows.
  plat::Rect dialogFrame();
  // Open dialogs and the overlay follow the layout of the display mode.
  void placeOpenDialogs();
  void exitFromDialog();
  void playFromDialog();
  void updateVideoDataAnswers();
  void saveVideoStatApi(::ApiRoutine& routine);
  void addVideoLikeCountApi(::ApiRoutine& routine);
  void reportLearningStatApi(::ApiRoutine& routine);
  void registerNotifications();
  void appeared();
  void disappeared();
  void detachModels();
  std::shared_ptr<plat::Button> makeButton(plat::Rect frame, long tag);
  std::shared_ptr<plat::Button> makeTitledHeaderButton(const std::string& title, double fontSize, long tag);
  std::shared_ptr<plat::Button> makeLayoutButton(const std::string& titleKey, long tag);
  void loadMovieUI();
  void loadLectureUI();
  void loadMutilScreenUI();
  void loadHeaderUI();
  void loadBottomUI();
  void loadCommonUI();
  void loadForwardUI();
  void loadLoadingUI();
  void layoutPortrait();
  void layoutLandscape();
  void layoutMutilScreen();
  void sizeLectureIndexLabel();
  void selectLayoutButton(const std::shared_ptr<plat::Button>& selected);
  std::shared_ptr<SaveVideoStatModel> makeSpanRecord(long long start, long long end);
  plat::Size landscapeSize() const;
  double portraitWidth() const;

  std::string fileTitle_;
  std::string videoId_;
  std::vector<plat::Value> fileArray_;
  std::vector<std::string> urlArr_;
  std::string fileName_;
  std::string imgFileDir_;
  plat::Value synFileArr_ = plat::Value::array({});
  std::string serialId_;
  plat::Value questionInfoArr_ = plat::Value::array({});
  VideoQuizOverlay::AnswerList answerArr_ = std::make_shared<std::vector<plat::Value>>();
  plat::Value targetId_;
  plat::Value courseId_;
  std::string courseName_;
  plat::Value catalogId_;
  std::string catalogTitle_;
  plat::Value unitId_;
  std::int32_t parentType_ = 0;
  long long likeCount_ = 0;
  bool isFromDownloadCtrl_ = false;
  bool isShowStateBar_ = true;
  double miniScreenHeight_ = 0;
  bool isPopBack_ = false;
  // The span it was left at is reported (reportLeaving).
  bool leftReported_ = false;
  std::optional<std::string> releaseTime_vesku_;

  std::shared_ptr<MediaPlayerController> mediaPlayer_;
  std::string url_;
  long long curUrlIndex_ = 0;
  std::vector<std::string> qualityArr_;
  long long curMovieQuality_ = 0;
  long long curContentMode_ = 0;
  long long curMovieSpeed_ = 0;
  std::vector<std::string> speedArr_;
  bool playerIsSetup_ = false;
  bool isPlayerPause_ = false;
  bool isPoursePause_ = false;
  bool isShowHistoryPositionTip_ = false;
  bool isAfterResume_ = false;
  bool isAllowPlayInNotWifi_ = false;
  bool isAddVideoPlayCount_ = false;
  bool unloaded_ = false;

  double startPosition_ = 0;
  double curPosition_ = 0;
  long long firstStartPosition_ = 0;
  double lastTouchTime_ = 0;
  double lastBufferTimeInterval_ = 0;
  long long studySecond_ = 0;
  std::shared_ptr<plat::Timer> idleTimer_;
  plat::Point startTouchPoint_;
  bool isPaning_ = false;
  long long curPanChangeMode_ = kPanNone;
  double startChangeValue_ = 0;
  double paningPosition_ = 0;
  std::shared_ptr<VMAlertView> connectAlertView_;
  std::shared_ptr<VMAlertView> bufferTimeoutAlertView_;
  long long quizQuestionMode_ = 0;
  std::vector<std::string> quizQuestionIds_;

  bool isPortraitDisplayMode_ = true;
  bool isMutilScreen_ = false;
  bool isLectureFullScreen_ = false;
  bool isVideoFullScreen_ = false;
  bool isFileSyn_ = false;
  long long curLectureIndex_ = 0;
  plat::Rect mediaOriginFrame_;
  plat::Rect lecturnOriginFrame_;
  bool controlsHidden_ = false;

  long long showQuestionIndex_ = 0;
  long long isStudyPointShow_ = 0;
  std::shared_ptr<VideoQuizOverlay> quizView_;

  std::shared_ptr<SaveVideoStatModel> saveVideoStatModel_;
  std::shared_ptr<ReportLearningStatModel> reportLearningStatModel_;
  std::shared_ptr<VideoUseStatListModel> videoUseStatModel_;
  std::shared_ptr<AddVideoPlayCountModel> addVideoPlayCountModel_;
  std::shared_ptr<AddVideoLikeCountModel> addVideoLikeCountModel_;
  std::vector<std::shared_ptr<SaveVideoStatModel>> myOfflineDataArray_;
  std::vector<std::shared_ptr<GetVideoQuestionModel>> downloadResourseModelArray_;

  std::shared_ptr<plat::View> movieView_;
  std::shared_ptr<plat::ScrollView> lectureScrollView_;
  std::shared_ptr<plat::ImageView> lectureView_;
  std::shared_ptr<VMMiniProgeressView> miniProgressView_;
  std::shared_ptr<VMLectureIndexView> lectureIndexView_;
  std::shared_ptr<VMLectureIndexSelectView> lectureIndexSelectView_;
  std::shared_ptr<plat::Button> resumeFileSynBtn_;
  std::shared_ptr<plat::Label> lectureIndexLabel_;
  std::shared_ptr<plat::ImageView> headerView_;
  std::shared_ptr<plat::Button> backBtn_;
  std::shared_ptr<plat::Label> titleLab_;
  std::shared_ptr<plat::Button> askBtn_;
  std::shared_ptr<plat::Button> errorReport_;
  std::shared_ptr<plat::Button> experienceBtn_;
  std::shared_ptr<plat::View> bottomView_;
  std::shared_ptr<plat::Button> playBtn_;
  std::shared_ptr<plat::Label> progressLabel_;
  std::shared_ptr<VMSlider> progressSlider_;
  std::shared_ptr<plat::Button> switchBtn_;
  std::shared_ptr<plat::Button> settingBtn_;
  std::shared_ptr<plat::Button> downloadBtn_;
  std::shared_ptr<plat::Button> documentBtn_;
  std::shared_ptr<plat::Button> videoBtn_;
  std::shared_ptr<plat::Button> mutilScreenBtn_;
  std::shared_ptr<plat::View> loadMovieView_;
  std::shared_ptr<plat::Label> loadTitleLab_;
  std::shared_ptr<plat::Button> midPlayBtn_;
  std::shared_ptr<VMOptionSelectView> settingView_;
  std::shared_ptr<VMBufferView> bufferView_;
  std::shared_ptr<VMTipsView> tipsView_;
  std::shared_ptr<VMTipsView> forwardView_;
  std::shared_ptr<plat::Label> forwardPosLabel_;
  std::shared_ptr<plat::Label> forwardDurLabel_;
  std::shared_ptr<plat::Slider> volumeCtrl_;
  std::shared_ptr<plat::View> volumeView_;
  std::shared_ptr<plat::Button> playLikeBtn_;
  std::shared_ptr<plat::Label> playLikeLabel_;
};
