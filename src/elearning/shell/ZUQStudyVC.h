#pragma once
// The e-learning home: the page "main" of the component and the screen a host app gets from the
// link-in facade. Its navigation bar carries two tab buttons, all study and my study, and a
// search button; the tabs are the all-study pager and the my-study screen, embedded as views.
// On creation it notes whether another account signed in since the last run
// ("lastLoginAccount"); on load it checks the learner in and, when the configuration names no
// project, takes the project of the learner's organisation.
//
// A host exercise ("isOvrinExamEvent" with a resource id at view load) replaces all that: the
// home stays white and opens the answer screen, from a finished download, else from the server
// once the account's token is there; every failure pops to the root and clears the flag.
//
// Besides its tabs it can put one of six module screens in front (open courses, training,
// questions and answers, my learning, career planning, recommendations), through an attached
// module chooser or by title. The screens belong to other modules and are opened by class name;
// values go to them by key and actions by selector, each skipped by a screen that lacks it.
//
// Create it with create() (the class factory does): creation is where the account check runs.

#include <memory>
#include <optional>
#include <string>

#include "appframework/Message.h"
#include "components/main/KQPMainContainerViewController.h"
#include "elearning/catalogue/model/LearningTypes.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/shell/ModuleChooseTableView.h"
#include "elearning/shell/core/GetNodeProjectInfoModel.h"
#include "elearning/shell/core/GetUserIdByUidModel.h"
#include "elearning/shell/core/ProjectVoModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

class JWDownloadInfo;

class ZUQStudyVC : public plat::ViewController,
                   public appfw::MessageResponder,
                   public ModuleChooseTableViewDelegate,
                   public KQPItemOnClickListener {
 public:
  static constexpr const char* kLastLoginAccountKey = "lastLoginAccount";
  static constexpr const char* kOvrinExamEventKey = "isOvrinExamEvent";
  static constexpr const char* kNowOpenKey = "NOWOPEN";
  static constexpr const char* kLoginUrl = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kReloadNotification = "KReloadDataForViewControllerNotifaction";
  static constexpr const char* kArrowDownImage = "Elearning_Screening_icon_down_normal";
  // The host's tips, in the device's language: "暂无网络，稍候重试", "数据获取失败",
  // "考试数据加载失败，请稍候重试", "考试数据获取失败", "考试加载失败".
  static constexpr LocalString kNoNetworkTip{"ls_host_no_network_tip"};
  static constexpr LocalString kTokenMissingTip{"ls_host_token_missing_tip"};
  static constexpr LocalString kIdsMissingTip{"ls_host_ids_missing_tip"};
  static constexpr LocalString kStartFailedTip{"ls_host_start_failed_tip"};
  static constexpr LocalString kCachedPaperMissingTip{"ls_host_cached_paper_missing_tip"};
  static constexpr double kAbortDelaySeconds = 0.3;

  static std::shared_ptr<ZUQStudyVC> create();
  ZUQStudyVC() = default;
  std::string className() const override { return "ZUQStudyVC"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  // The two tabs and search.
  void loadUI();
  void showAllstudy();
  void showMystudy();
  void showSearchViewController();
  void loginOZB();
  void scrollUp();
  void scrollDown();
  void hideNav();
  // The main tab bar's re-tap of the tab that shows the home.
  void itemOnClick(bool selected = true) override;

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  // The host exercise.
  bool hasToken() const;
  void getExamData();
  void active_exam_event();
  void exerciseStartApi(appfw::Message& message);
  void pushAnswerViewCtrl(const plat::Value& info);
  void getExerciseCacheData(const std::shared_ptr<JWDownloadInfo>& record, bool isStart);
  // {"courseId", "targetId", "resourceId", "exerciseType", "catalogId"}; null does nothing.
  void exerciseStartWithInfo(const plat::Value& info);

  // The module screens.
  void showSingleViewController();
  void showTrainAuthViewController();
  void showFAQViewController();
  void showMyLearningViewController();
  void showJobListViewController();
  void showRecommendationViewController();
  void showSingleViewControllerWithCode(const plat::Value& code);
  void showTrainAuthViewControllerWithCode(const plat::Value& code);
  void moduleChooseTableView(ModuleChooseTableView& chooser, long index) override;
  bool answersModuleChoose() const override { return true; }
  void hideChooseView() override;
  bool answersHideChooseView() const override { return true; }
  void updataCurrentViewControllerAccordTitle(const std::string& title, const plat::Value& code);
  void selectCurrentTheme(const std::string& title, const plat::Value& courseId);
  void filterButtonPressed();
  void expFilterButtonPressed();

  // Somebody may attach a chooser and its arrow; nothing in the home makes them.
  void setChooseView(std::shared_ptr<ModuleChooseTableView> chooser) { chooseView_ = std::move(chooser); }
  void setChooseDownView(std::shared_ptr<plat::ImageView> arrow) { chooseDownView_ = std::move(arrow); }
  const std::shared_ptr<ModuleChooseTableView>& chooseView() const { return chooseView_; }
  const std::shared_ptr<plat::ImageView>& chooseDownView() const { return chooseDownView_; }

  const std::shared_ptr<plat::Button>& leftBtn() const { return leftBtn_; }
  const std::shared_ptr<plat::Button>& rightBtn() const { return rightBtn_; }
  const std::shared_ptr<plat::Button>& searchBtn() const { return searchBtn_; }
  // The navigation item's title view that carries the three buttons.
  const std::shared_ptr<plat::View>& tabButtonsView() const { return tabButtonsView_; }
  const plat::ViewControllerPtr& allStudyVC() const { return allStudyVC_; }
  const plat::ViewControllerPtr& myStudyVC() const { return myStudyVC_; }
  const plat::ViewControllerPtr& singleCourseVC() const { return singleCourseVC_; }
  const plat::ViewControllerPtr& trainListVC() const { return trainListVC_; }
  const plat::ViewControllerPtr& FAQViewController() const { return FAQViewController_; }
  const plat::ViewControllerPtr& myLearningVC() const { return myLearningVC_; }
  const plat::ViewControllerPtr& jobListVC() const { return jobListVC_; }
  const plat::ViewControllerPtr& recommendationVC() const { return recommendationVC_; }
  bool lastLoginAccountHasChanged() const { return lastLoginAccountHasChanged_; }
  bool navigationBarShown() const { return navigationBarShown_; }
  const std::shared_ptr<ProjectVoModel>& projectModel() const { return projectModel_; }
  const std::shared_ptr<GetUserIdByUidModel>& modelGetUserId() const { return modelGetUserId_; }
  const std::shared_ptr<GetNodeProjectInfoModel>& modelGetProject() const { return modelGetProject_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }
  const plat::Value& courseId() const { return courseId_; }
  const std::optional<std::string>& courseTitle() const { return courseTitle_; }

 private:
  // Where the tab screens start: below the shown navigation bar, else at the top.
  double barBottom();
  // The all-study page's place: below the shown navigation bar, above a shown tab bar.
  plat::Rect allStudyFrame();
  void placeAllStudy();
  void init();
  std::shared_ptr<ZUQStudyVC> self();
  std::shared_ptr<appfw::MessageResponder> responder();
  void checkIn(const std::optional<std::string>& projectId);
  void startHostExercise();
  void abortLater();
  void checkToken(int check, double interval);
  void setTabBarHidden(bool hidden);
  void setNavigationBarHidden(bool hidden);
  void selectTab(bool allStudy);

  // One module screen in front; the rest hidden.
  enum class Module { SingleCourse, TrainAuth, FAQ, MyLearning, JobList, Recommendation };
  plat::ViewControllerPtr& screenOf(Module module);
  void showModule(Module module, const std::optional<plat::Value>& freshCode = std::nullopt);
  void showModuleByType(const std::string& type, const std::optional<plat::Value>& code);
  void pushDownloads();
  void resetChooser();

  plat::Value themeSelector(const plat::Value& caller, const plat::Value& param);
  plat::Value itemOnClickSelector(const plat::Value& caller, const plat::Value& param);
  plat::Value showMystudySelector(const plat::Value& caller, const plat::Value& param);
  plat::Value titleSelector(const plat::Value& caller, const plat::Value& param);

  std::shared_ptr<plat::Button> leftBtn_, rightBtn_, searchBtn_;
  std::shared_ptr<plat::View> tabButtonsView_;
  plat::ViewControllerPtr allStudyVC_, myStudyVC_;
  plat::ViewControllerPtr singleCourseVC_, trainListVC_, FAQViewController_, myLearningVC_, jobListVC_,
      recommendationVC_;
  std::shared_ptr<ModuleChooseTableView> chooseView_;
  std::shared_ptr<plat::ImageView> chooseDownView_;
  bool lastLoginAccountHasChanged_ = false;
  bool navigationBarShown_ = true;
  std::shared_ptr<ProjectVoModel> projectModel_;
  std::shared_ptr<GetUserIdByUidModel> modelGetUserId_;
  std::shared_ptr<GetNodeProjectInfoModel> modelGetProject_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
  plat::Value courseId_;
  std::optional<std::string> courseTitle_;
};
