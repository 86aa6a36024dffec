#pragma once
// The course home: one course of a learning target. A header with the course's progress, a bar
// of three segments (brief, catalogue, questions and answers) over three side-by-side pages, a
// sign-up bar for an open course the learner has not joined, and a panel at the top in which the
// studied resource opens (the embedded player, a reader or the loading preview), sliding in over
// the header and switching to full screen when the player turns.
//
// Openers set the inputs by key (entity, courseId, targetId, parentType, courseMainType,
// jobResponse, jobTitle, lastResource, isContinuePlay, isPushFromSearch, isShowNavBar, taskId) before the
// screen shows. The pages of modules that are not part of this one (the brief, the catalogue
// table, the Q&A page, the ask and course-choice screens, the task reminder) are made through
// the class factory by class name and driven by key and selector.
//
// Access before any resource opens: nobody signed in opens the login page; the access state
// (courseMainType) refuses with a tip or asks for a course choice; an open course needs the
// enrolment. Every way out of the screen closes the open resource.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/CourseLastStudyRecord.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/screens/CourseBriefIntroduceViewController.h"
#include "elearning/course/screens/CourseMainHeaderView.h"
#include "elearning/course/screens/CourseMainTableView.h"
#include "elearning/course/screens/CoursePracticeMiniView.h"
#include "elearning/downloads/JWDownload/JWDownDelegate.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"

class CourseDetailViewController;
class ExerciseStartModel;
class GetDocumentUrlModel;
class GetExerciseStatusModel;
class GetVideoQuestionModel;
class GetVideoUrlModel;
class JWDownloadInfo;
class MovieViewCtrl;
class ProjectVoModel;
class SingleCourseEnrollModel;

class CourseMainViewController;

// The course pager hosting the screen; every operation is optional. The screen sends only the
// first: the pager hears a closed resource through "CourseMainClose_msgCenter".
class CourseMainViewControllerDelegate {
 public:
  virtual ~CourseMainViewControllerDelegate() = default;
  // A resource panel opens (a pager hides its navigation and stops paging).
  virtual void courseMainView(CourseMainViewController& /*screen*/, const plat::Value& /*info*/) {}
  virtual bool answersStudyResourse() const { return false; }
};

class CourseMainViewController : public BaseViewController,
                                 public CourseMainHeaderViewDelegate,
                                 public JWSegmentDelegate,
                                 public plat::ScrollViewDelegate,
                                 public plat::AlertViewDelegate,
                                 public JWDownloadArrChangeDelegate,
                                 public CourseMainTableViewDelegate,
                                 public CoursePracticeMiniViewDelegate,
                                 public CourseBriefIntroduceViewControllerDelegate {
 public:
  static constexpr const char* kClassName = "CourseMainViewController";
  static constexpr const char* kLoginUrl = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  // The shared course's page: targetId, targetType, targetName and targetLogo follow.
  static constexpr const char* kSharePagePrefix = "cmp://com.jw.zuq.elearning/courseInfo?";
  static constexpr const char* kTaskRemindKey = "TaskRemind_Key";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  // The segment ids: catalogue, Q&A, brief.
  static constexpr long long kCatalogSegment = 200;
  static constexpr long long kAnswerSegment = 202;
  static constexpr long long kBriefSegment = 204;
  static constexpr long kChooseCourseAlertTag = 1003;
  static constexpr double kSegmentHeight = 38;

  CourseMainViewController();
  ~CourseMainViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Openers that set the course by selector: "setCourseEntity:param:" (the course record as a
  // dictionary), "setTargetId:param:", "setCourseId:param:"; a pager tells its pages
  // "reloadData" and "closeBtnPressAction" and sets "receiveNotification" and "delegate" by key.
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void defaultMsgCenter(long long tag) override;
  bool prefersStatusBarHidden() const override { return !isMiniShowMode_; }

  // ---- Opening, loading and leaving ----
  void setupNotification();
  void setReceiveNotification(bool receive);
  // Title, header and link-in target for the course set now; when the screen's pages were built
  // for another course (a pager refilling this page), the brief, catalogue and Q&A pages are
  // built again for this one.
  void reloadData();
  void loadData_FromUrl();
  void refalshInfo();
  bool judgeCondition();
  // The continue-study jump once the catalogue's chapters arrive.
  bool answersLoadedCourseData() const override { return true; }
  void loadedCourseData(const plat::Value& chapters) override;
  void showShare();
  void studyBtnPress();
  void popViewCtrl();
  void closeBtnPress(plat::Button& button);
  void closeBtnPressAction();
  void closeLoadingPreview();
  // Whether the panel's resource offers its close: a video, a document (inside the pager, whose
  // bar the panel hides, the close is the only way back out of it) and an exercise (back to the
  // video opened before it, or closing the panel when there was none).
  bool panelCloses() const {
    return videoId_.has_value() || currentResourseType_ == 2 || currentResourseType_ == 4 ||
           currentResourseType_ == 5;
  }
  void closeSmallScreen();
  const plat::Value& getCurrentStudyResource() const { return currentResourse_; }

  // ---- Resources: routing, video, documents, exercises and downloads ----
  // The router of the catalogue, the continue button and the close button: type (1 video,
  // 2 document, 4 and 5 exercise or test), resource id and the resource dictionary ("Title",
  // "CatalogId", "CatalogTitle", "UnitId", "Size", "LikeCount").
  bool answersShowResource() const override { return true; }
  void showResource(std::int64_t type, std::int64_t resourceId, const plat::Value& dict) override;
  // The download action of a catalogue row, and the calls whose answers create the task.
  bool answersDownload() const override { return true; }
  void download(std::int64_t resourceId, std::int64_t type, const plat::Value& dict) override;
  void downloadResource(std::int64_t resourceId, std::int64_t type, const plat::Value& dict);
  void openDownlaodViewController();
  std::shared_ptr<GetVideoUrlModel> getVideoModel(std::int64_t videoId, const std::string& title,
                                                  bool isDownloadTaskRequest);
  std::shared_ptr<GetVideoQuestionModel> getVideoQuestion(const std::string& questionId);
  void getVideoUrlApi(appfw::Message& message);
  void getVideoCacheData();
  void playVideo(const plat::Value& playInfo, bool isDownload);
  // Documents and slides.
  std::shared_ptr<GetDocumentUrlModel> getDocumentUrlModel(std::int64_t documentId, const std::string& title,
                                                           bool isDownloadTaskRequest);
  void getDocumentUrlApi(appfw::Message& message);
  void getDocumentCacheData(const std::shared_ptr<JWDownloadInfo>& task);
  // Whether the panel shows the resource, on screen (a tap on it then changes nothing).
  bool showsResource(std::int64_t resourceId) const;
  void playDocument(const plat::Value& info);
  void playImage(const plat::Value& info);
  void playCurrentDocuemnt();
  void playDocumentMini();
  void playDocumentHorizontalScreen();
  void playImageHorizontalScreen();
  void showDocumentDownloadCtrl(std::int64_t documentId);
  // Exercises and tests.
  void showPraticeResource(std::int64_t resourceId, std::int64_t type);
  void getExerciseStatus(std::int64_t resourceId, std::int64_t type);
  std::shared_ptr<ExerciseStartModel> exerciseStart(std::int64_t resourceId, std::int64_t type, bool isStart,
                                                    bool isDownloadTaskRequest);
  void getExerciseStatusApi(appfw::Message& message);
  void exerciseStartApi(appfw::Message& message);
  void updatePracticePreView();
  // Also marks the practice preview as done with when the exercise screens cover the course: on
  // its way back (返回学习, the score's back) the course shows as it was, without the preview.
  void refreshPracticeState();
  void getExerciseCacheData(const std::shared_ptr<JWDownloadInfo>& task, bool isStart);
  void pushAnswerViewCtrl(const plat::Value& info);
  void pushAnswerPrepareViewCtrl();
  void pushScoreStatisticsViewCtrl();
  const std::shared_ptr<GetVideoUrlModel>& videoUrlModel() const { return videoUrlModel_; }
  const std::shared_ptr<GetDocumentUrlModel>& documentUrlModel() const { return documentUrlModel_; }
  const std::shared_ptr<GetExerciseStatusModel>& exerciseStatusModel() const { return exerciseStatusModel_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }
  const std::vector<std::shared_ptr<appfw::Model>>& downloadResourseModelArray() const {
    return downloadResourseModelArray_;
  }
  const std::string& catalogTitle() const { return catalogTitle_; }
  const plat::Value& catalogId() const { return catalogId_; }
  const plat::Value& resSize() const { return resSize_; }
  std::int64_t resType() const { return resType_; }
  const std::string& resourceId() const { return resourceId_; }

  // ---- Layout, segments and the sign-up bar ----
  void initMainScrollView();
  void initSegmentView();
  void initContentSrollView();
  void judgeWhetherShowCommentBtn();
  // The course the brief, catalogue and Q&A pages were built for.
  std::int64_t pagesCourseId() const { return pagesCourseId_; }
  void jwSegmentSelectBtn(long long bankId) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void onReturnTopButtonPressed();
  void showQAdetail(const plat::ViewControllerPtr& screen);
  void stopMovie();
  void playMovie() {}
  // The brief's course data after it loaded: "enroll_status", "evaluate".
  void updateBottomEnrollMsg(const plat::Value& brief);
  // The brief page's report, read the same way.
  void updateBottomEnrollMsg(CourseBriefModel& brief) override;
  void updateBottomEnrollView();
  // The questions page's height: the pages' own, less what the enrolment bar covers of them.
  double faqPageHeight();
  void fitFaqPage();
  void enrollOpenCourse();
  // The figures the brief reports (hours, logo, name) go into the course held; the header shows
  // them.
  void updateEntity(const std::shared_ptr<CourseEntity>& entity) override;
  // No brief ever read: no enrolment bar, and a header without the person's hours says they
  // could not load.
  void briefCouldNotLoad() override;
  void leftButtonPress();

  // ---- Resource panel and commands ----
  void showResourceView(const plat::Value& resource);
  void showResourceViewWithDownloadRes(const plat::ViewControllerPtr& screen);
  void showResourcePreView(std::int64_t type, const std::string& title);
  // The loading preview built an exercise screen: pushed on the hosting pager's navigation when
  // there is one, else on the screen's own.
  void preView(const plat::ViewControllerPtr& screen);
  bool answersPreView() const override { return true; }
  void preView(CoursePracticeMiniView&, const plat::ViewControllerPtr& screen) override { preView(screen); }
  void refreshOrientation();
  static plat::AffineTransform getTransfrom(long orientation);
  void courseMainHeaderView(CourseMainHeaderView& header, plat::Button& button) override;
  // The hours line of the header opens the course's study record, for open courses too.
  bool answersStudyRecord() const override { return true; }
  void courseMainHeaderViewStudyRecord(CourseMainHeaderView&) override { studyBtnPress(); }
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  void videoCtrlNotification(const plat::Notification& notification);
  void documentCtrlNotification(const plat::Notification& notification);
  void imageCtrlNotification(const plat::Notification& notification);
  // A reader's commands: full screen through its own selector, or closing the panel.
  void readerCtrlNotification(const plat::Notification& notification, std::string_view fullScreenSelector);
  void prepareViewNotification(const plat::Notification& notification);
  void answerViewNotification(const plat::Notification& notification);
  void downloadArrayChangeNotification(const plat::Notification& notification);
  void removeNoteAndQaView();
  // The download manager's list-change call: nothing to do here.
  void downloadArrChange() override {}
  // The one-shot timer: nothing while one is held; a timer that fired is no longer held.
  void resetIdleTimerWithTimeInterval(double seconds, std::function<void()> action);
  void stopIdleTimer();
  bool hasIdleTimer() const { return idleTimer_.active(); }
  void showTaskRemindView() override;
  void bringTaskRemingViewToFront();

  // ---- Inputs ----
  const std::shared_ptr<CourseEntity>& entity() const { return entity_; }
  void setEntity(std::shared_ptr<CourseEntity> entity) { entity_ = std::move(entity); }
  std::int64_t courseId() const { return courseId_; }
  void setCourseId(std::int64_t id) { courseId_ = id; }
  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t id) { targetId_ = id; }
  std::int32_t parentType() const { return parentType_; }
  void setParentType(std::int32_t type) { parentType_ = type; }
  std::int64_t courseMainType() const { return courseMainType_; }
  void setCourseMainType(std::int64_t type) { courseMainType_ = type; }
  const std::shared_ptr<JobResponse>& jobResponse() const { return jobResponse_; }
  void setJobResponse(std::shared_ptr<JobResponse> job) { jobResponse_ = std::move(job); }
  const std::string& jobTitle() const { return jobTitle_; }
  void setJobTitle(std::string title) { jobTitle_ = std::move(title); }
  const std::shared_ptr<LastResourceEntity>& lastResource() const { return lastResource_; }
  void setLastResource(std::shared_ptr<LastResourceEntity> last) { lastResource_ = std::move(last); }
  bool isContinuePlay() const { return isContinuePlay_; }
  void setIsContinuePlay(bool continuePlay) { isContinuePlay_ = continuePlay; }
  bool isPushFromSearch() const { return isPushFromSearch_; }
  bool isShowNavBar() const { return isShowNavBar_; }
  void setIsPushFromSearch(bool fromSearch) { isPushFromSearch_ = fromSearch; }
  const std::string& taskId() const { return taskId_; }
  void setTaskId(std::string id) { taskId_ = std::move(id); }
  std::shared_ptr<CourseMainViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<CourseMainViewControllerDelegate>& delegate) {
    delegate_ = delegate;
  }

  // ---- State ----
  bool isMiniShowMode() const { return isMiniShowMode_; }
  bool canReadCourseResource() const { return canReadCourseResource_; }
  void setCanReadCourseResource(bool can) { canReadCourseResource_ = can; }
  bool isPreviewAnimation() const { return isPreviewAnimation_; }
  bool isVideoPlayerInTransform() const { return isVideoPlayerInTransform_; }
  bool btnInProcess() const { return btnInProcess_; }
  std::int64_t curListTag() const { return curListTag_; }
  const std::string& errorMsg() const { return errorMsg_; }
  void setErrorMsg(std::string message) { errorMsg_ = std::move(message); }
  std::optional<plat::Date> startloadDate() const { return startloadDate_; }
  std::int64_t currentResourseId() const { return currentResourseId_; }
  void setCurrentResourseId(std::int64_t id) { currentResourseId_ = id; }
  std::int64_t currentResourseType() const { return currentResourseType_; }
  void setCurrentResourseType(std::int64_t type) { currentResourseType_ = type; }
  const std::optional<std::string>& videoId() const { return videoId_; }
  void setVideoId(std::optional<std::string> id) { videoId_ = std::move(id); }
  const plat::Value& curDict() const { return curDict_; }
  const std::string& resTitle() const { return resTitle_; }
  void setCurDict(plat::Value dict) { curDict_ = std::move(dict); }
  const std::shared_ptr<MovieViewCtrl>& myCtrl() const { return myCtrl_; }
  void setMyCtrl(std::shared_ptr<MovieViewCtrl> player) { myCtrl_ = std::move(player); }

  // ---- Models and views ----
  const std::shared_ptr<CourseModel>& courseModel() const { return courseModel_; }
  const std::shared_ptr<ProjectVoModel>& projectModel() const { return projectModel_; }
  const std::shared_ptr<SingleCourseEnrollModel>& singleCourseEnrollModel() const {
    return singleCourseEnrollModel_;
  }
  const std::shared_ptr<CourseLastStudyRecord>& lastStudyRecord() const { return lastStudyRecord_; }
  const std::shared_ptr<plat::ScrollView>& mainScrollView() const { return mainScrollView_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<JWSegmentView>& segmentView() const { return segmentView_; }
  const std::shared_ptr<CourseMainHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<plat::Button>& statusBgView() const { return statusBgView_; }
  const std::shared_ptr<plat::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<plat::View>& bottomView() const { return bottomView_; }
  const plat::ViewPtr& faqView() const { return faqView_; }
  const std::shared_ptr<CourseDetailViewController>& detailCtrl() const { return detailCtrl_; }
  const plat::ViewControllerPtr& infoVC() const { return infoVC_; }
  const plat::ViewControllerPtr& taskRemindView() const { return taskRemindView_; }
  const plat::ViewControllerPtr& qaCreateCtrl() const { return qaCreateCtrl_; }
  void setQaCreateCtrl(plat::ViewControllerPtr screen) { qaCreateCtrl_ = std::move(screen); }
  const plat::ViewControllerPtr& noteCreateCtrl() const { return noteCreateCtrl_; }
  void setNoteCreateCtrl(plat::ViewControllerPtr screen) { noteCreateCtrl_ = std::move(screen); }

  // The top inset: the bottom of the navigation bar.
  static double topInset();
  // The panel's height: the header's.
  double panelHeight() const;

 private:
  void createViews();
  void loadDatas();
  void rebuildCoursePages();
  void willAppear();
  // Navigation bar and status bar as the panel mode wants them: shown in the panel, hidden while
  // a resource fills the screen.
  void showBarsForMode();
  void analytics(const char* pulic, const char* train, const char* career, const char* text) const;
  void openLoginPage();
  void afterMain(double seconds, std::function<void(CourseMainViewController&)> task);
  void enrollResult(appfw::Message& message);
  void courseListAnswered();
  static plat::ViewPtr viewOf(const plat::Value& resource);
  // A resource screen of this course home brought into the panel while the home is on screen
  // hears that it appears, as a screen shown does; later it follows the home's own appearance.
  void appearInPanel(const plat::ViewControllerPtr& screen);
  // A reader embedded in the panel is a child of this home, so that it hears its appearance
  // (its reading clock runs only while it appears); it leaves with the panel, hearing that it
  // disappears. The player has its own way in and out.
  void embedInPanel(const plat::ViewControllerPtr& screen);
  // Whether readers open in the panel (the hosting pager answers for it) or as screens pushed.
  bool embedsReaders() const {
    const auto host = delegate();
    return host && host->answersStudyResourse();
  }
  void leavePanel(const plat::ViewControllerPtr& screen);
  bool isFromOwnPlayer(const plat::Notification& notification) const;
  void switchPlayerOrientation();
  plat::ViewControllerPtr navigationHost();
  void presentFailure(const std::string& key);
  void presentFailureOrOffline(const std::string& key);
  void routeDocument(std::int64_t resourceId);
  void routeExercise(std::int64_t resourceId, std::int64_t type);
  void keepForDownload(const std::shared_ptr<appfw::Model>& model);
  std::shared_ptr<JWDownloadInfo> taskOf(std::int64_t resourceId) const;
  std::shared_ptr<JWDownloadInfo> finishedTaskOf(std::int64_t resourceId) const;
  void playAfterMinimum(const plat::Value& playInfo);
  void openReader(const plat::ViewControllerPtr& reader);
  plat::ViewControllerPtr cachedDocumentReader();
  void fillPractice(const std::shared_ptr<plat::Object>& target, bool withCount) const;
  void showAlert(const std::string& title, const std::string& message, const std::string& cancel,
                 const std::vector<std::string>& others, long tag);

  std::shared_ptr<CourseEntity> entity_;
  std::int64_t courseId_ = 0;
  std::int64_t targetId_ = 0;
  std::int32_t parentType_ = 0;
  std::int64_t courseMainType_ = 0;
  std::shared_ptr<JobResponse> jobResponse_;
  std::string jobTitle_;
  std::shared_ptr<LastResourceEntity> lastResource_;
  bool isContinuePlay_ = false;
  bool isPushFromSearch_ = false;
  // The opener wants the navigation bar over the course, whatever the screen below it keeps.
  bool isShowNavBar_ = false;
  std::string taskId_;
  std::weak_ptr<CourseMainViewControllerDelegate> delegate_;

  bool isMiniShowMode_ = true;
  bool canReadCourseResource_ = false;
  bool isPreviewAnimation_ = false;
  // The exercise the practice preview led to has finished behind the exercise screens.
  bool practiceDoneBehindExercise_ = false;
  bool isVideoPlayerInTransform_ = false;
  bool btnInProcess_ = false;
  std::int64_t curListTag_ = 0;
  std::string errorMsg_;
  std::optional<plat::Date> startloadDate_;
  plat::TimerHandle idleTimer_;
  bool isFirstOpen_ = false;

  plat::Value currentResourse_;
  std::int64_t currentResourseId_ = 0;
  std::int64_t currentResourseType_ = 0;
  plat::Value curDict_;
  std::string resTitle_;
  std::optional<std::string> videoId_;
  std::shared_ptr<MovieViewCtrl> myCtrl_;
  plat::Value catalogId_;
  std::string catalogTitle_;
  plat::Value resSize_;
  plat::Value likeCount_;
  std::int64_t resType_ = 0;
  std::string resourceId_;
  std::shared_ptr<GetVideoUrlModel> videoUrlModel_;
  std::shared_ptr<GetDocumentUrlModel> documentUrlModel_;
  std::shared_ptr<GetExerciseStatusModel> exerciseStatusModel_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
  std::vector<std::shared_ptr<appfw::Model>> downloadResourseModelArray_;
  std::vector<std::shared_ptr<plat::View>> slideLoaders_;

  std::shared_ptr<CourseModel> courseModel_;
  std::shared_ptr<ProjectVoModel> projectModel_;
  std::shared_ptr<SingleCourseEnrollModel> singleCourseEnrollModel_;
  std::shared_ptr<CourseLastStudyRecord> lastStudyRecord_;

  std::shared_ptr<plat::ScrollView> mainScrollView_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<JWSegmentView> segmentView_;
  std::shared_ptr<CourseMainHeaderView> headerView_;
  std::shared_ptr<plat::Button> statusBgView_;
  std::shared_ptr<plat::Button> closeBtn_;
  std::shared_ptr<plat::View> bottomView_;
  plat::ViewPtr faqView_;
  std::shared_ptr<CourseDetailViewController> detailCtrl_;
  plat::ViewControllerPtr infoVC_;
  std::int64_t pagesCourseId_ = 0;
  plat::ViewControllerPtr taskRemindView_;
  plat::ViewControllerPtr qaCreateCtrl_;
  plat::ViewControllerPtr noteCreateCtrl_;
};
