/*
 * Runs the study home: on load it either starts the exercise a host app asked for or builds the
 * tab buttons and the all-study and my-study child screens. Without a known project, all study
 * waits until the request made in loginOZB() is answered in ApiRoutine(), which stores the project
 * in AppConfig. The frames of the tab screens are measured from the bars, so the bars are switched
 * first and the layout follows. Module screens are made on first use, kept one per Module, and
 * shown by hiding the others. A host exercise goes from a downloaded paper, or a wait for the
 * token and a start request, to the answer screen.
 */
#include "elearning/shell/ZUQStudyVC.h"

#include <chrono>
#include <cinttypes>

#include "appframework/NetworkStatus.h"
#include "appframework/TipCenter.h"
#include "container/KQPWendel.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/AllStudyViewController.h"
#include "elearning/shell/ExpCourseViewController.h"
#include "elearning/shell/ZUQScreenCall.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/fromOvrinInfo.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextMetrics.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

using plat::Value;

namespace {

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// The module table: screen class, whether it comes from its interface file, the chooser type,
// the title recorded under "NOWOPEN" and the text key of the left tab button.
struct ModuleRow {
  const char* className;
  bool fromNib;
  const char* type;
  // The title is more than a label: updataCurrentViewControllerAccordTitle() finds the row by
  // comparing this exact text, so it must not be translated or reworded on its own.
  const char* title;
  const char* titleKey;
};
// The rows must stand in the order of the Module values: showModule() indexes the table with the
// value and showModuleByType() casts the row's index back. QACtrl in row 2, for example, has to be
// Module::FAQ, or the wrong screen lands in that slot.
constexpr ModuleRow kModules[] = {
    {"SingleCourseViewController", true, "other", "公开课", "lk_open_course"},
    {"TrainListViewController", false, "train", "培训认证", "lk_train"},
    {"QACtrl", false, "myFAQ", "我的问答", "lk_my_FAQ"},
    {"MyLearningViewController", false, "myCourse", "我的学习", "lk_my_study"},
    {"JobListViewController", false, "job", "职业规划", "lk_career_planning"},
    {"RecommendationViewController", true, "recommend", "精品推荐", "lk_recommend"},
};
// The downloads have no row because they are pushed as a page of their own and not kept as a child
// screen. Both lookups therefore test for them before they search the table.
constexpr const char* kDownloadType = "myDownload";
constexpr const char* kDownloadTitle = "我的下载";

// The navigation bar gives its title view the room its items leave; the tab buttons keep their
// places on the bar itself wherever that room begins, and stay tappable outside it.
class BarButtonsView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "BarButtonsView"; }
  void add(const std::shared_ptr<plat::Button>& button) {
    // The frame the button has now is kept as its place on the bar, so it must be final before
    // add() is called. place() always computes from this copy, so repeated calls do not add up
    // their offsets.
    onBar_.emplace_back(button, button->frame());
    addSubview(button);
  }
  void place() {
    const plat::Point origin = frame().origin;
    // Subtracting the view's origin cancels wherever the bar put it. If the title view begins at x
    // = 8, a button meant for x = 58 gets 50 inside the view and so appears at 58 on the bar.
    for (const auto& [button, onBar] : onBar_)
      button->setFrame({{onBar.origin.x - origin.x, onBar.origin.y - origin.y}, onBar.size});
  }
  bool pointInside(plat::Point point, const plat::Event* event) const override {
    // A visible button may stick out of this view after place(). Without this test a touch there
    // would count as outside and never reach the button; a hidden button does not widen the area.
    for (const auto& [button, onBar] : onBar_)
      if (!button->isHidden() && button->frame().contains(point)) return true;
    return plat::View::pointInside(point, event);
  }

 private:
  std::vector<std::pair<std::shared_ptr<plat::Button>, plat::Rect>> onBar_;
};

bool visible(const plat::ViewControllerPtr& screen) {
  // isViewLoaded() is asked before view(), so that the question itself does not load the view of a
  // screen that has not been shown yet.
  return screen && screen->isViewLoaded() && screen->view()->window() && !screen->view()->isHidden();
}

// The integer value of a text, 32-bit, 0 for anything that is not a number.
Value int32Of(const std::string& text) {
  // The text is read as 64 bits and then cut to its low 32, so 4294967301 becomes 5.
  return Value(static_cast<std::int32_t>(Value(text).longLongValue()));
}

}  // namespace

const plat::SelectorTable& ZUQStudyVC::classSelectors() {
  // These are the names by which other screens can reach the home without knowing its type. A
  // selector that names two arguments gets them in one dictionary: "title" with "courseId" for the
  // theme, "title" with "code" for the module.
  static const auto table = plat::SelectorTable::of<ZUQStudyVC>(
      nullptr, {{"selectCurrentTheme:withCourseId:", &ZUQStudyVC::themeSelector},
                {"itemOnClick:", &ZUQStudyVC::itemOnClickSelector},
                {"showMystudy", &ZUQStudyVC::showMystudySelector},
                {"updataCurrentViewControllerAccordTitle:withCode:", &ZUQStudyVC::titleSelector}});
  return table;
}

// init() is kept apart from construction because it calls shared_from_this(), which works only
// once a shared_ptr owns the object. A home made without create() would miss the "hideNav"
// observer and the account check.
std::shared_ptr<ZUQStudyVC> ZUQStudyVC::create() {
  auto home = std::make_shared<ZUQStudyVC>();
  home->init();
  return home;
}

std::shared_ptr<ZUQStudyVC> ZUQStudyVC::self() {
  return std::dynamic_pointer_cast<ZUQStudyVC>(shared_from_this());
}

std::shared_ptr<appfw::MessageResponder> ZUQStudyVC::responder() {
  return std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
}

void ZUQStudyVC::init() {
  // The closure holds the home weakly and does nothing once the home is gone.
  const std::weak_ptr<ZUQStudyVC> weakSelf = self();
  plat::NotificationCenter::defaultCenter()->addObserver(self(), "hideNav",
                                                         [weakSelf](const plat::Notification&) {
                                                           if (const auto me = weakSelf.lock()) me->hideNav();
                                                         });
  lastLoginAccountHasChanged_ = false;
  // The next use reads the configuration afresh (and forgets an earlier host exercise).
  AppConfig::deleteInstance();
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Both a user and a token are needed for the comparison. Otherwise the changed flag stays false
  // and only a trace is written.
  if (user && current->macToken()) {
    const std::string uid = std::to_string(user->uid());
    // The key holds the account name, as the sign-in screens and every account-scoped key read
    // it; the uid stands in only for a user without a name. An earlier run may have stored the
    // uid: that is the same account. The sign-in stored it already: the account compared is the
    // one stored before it.
    const std::string account = BaseModel::signedInAccount().value_or(uid);
    const std::string last = BaseModel::accountBeforeSignIn();
    BaseModel::followSignIn();
    // With account "a1" and uid "1001", a stored "a1" or "1001" is the same account, while "b2" is
    // a change. An empty value means nobody signed in before and counts as no change. Once set,
    // the flag makes hasToken() answer false even if a token is present.
    if (!last.empty() && last != account && last != uid) lastLoginAccountHasChanged_ = true;
    writeDebugTrace("uidStr = " + uid);
    writeDebugTrace("已经接入共享平台的数据源，取得：");
  } else {
    writeDebugTrace("UCManager未配置dataSource，直接使用外部登录时设置的值：");
  }
}

void ZUQStudyVC::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  appfw::NetworkStatus::startNotifier();
  const auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(self(), appfw::NetworkStatus::kChangedNotification,
                      [](const plat::Notification&) { (void)appfw::NetworkStatus::currentStatus(); });
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The swipe-back gesture belongs to the navigation controller, so switching it off affects every
  // screen on that controller, not just the home.
  if (const auto navigation = navigationController())
    if (const auto pop = navigation->interactivePopGestureRecognizer()) pop->setEnabled(false);

  const auto config = AppConfig::shareInstance();
  // The flag alone is not enough: the host's information must be there and name a resource,
  // because startHostExercise() uses that information without testing it again. Otherwise the
  // normal home is built.
  if (plat::UserDefaults::standard()->boolForKey(kOvrinExamEventKey) && config->infoFromOvrin &&
      !config->infoFromOvrin->value("resourceId").isNull()) {
    startHostExercise();
    // Leaving here means loadUI() never runs, so the tab buttons and their view stay null. That is
    // why the methods that run later, such as selectTab() and viewWillAppear(), test them before
    // use.
    return;
  }
  loadUI();
  const std::weak_ptr<ZUQStudyVC> weakSelf = self();
  center->addObserver(self(), "scrollUp", [weakSelf](const plat::Notification&) {
    if (const auto me = weakSelf.lock()) me->scrollUp();
  });
  center->addObserver(self(), "scrollDown", [weakSelf](const plat::Notification&) {
    if (const auto me = weakSelf.lock()) me->scrollDown();
  });
  projectModel_ = appfw::Model::modelWithObserver<ProjectVoModel>(responder());
  // The cached projects are loaded before the first page is requested, so they are at hand while
  // the request is under way.
  projectModel_->loadCache();
  projectModel_->firstPage();
}

void ZUQStudyVC::loadUI() {
  if (!systemVersionLowerThan("7.0")) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(kRectEdgeNone);
  }
  writeDebugTrace("ZUQStudyVC loadUI");
  view()->setBackgroundColor(plat::Color::whiteColor());
  // The bar is declared shown before any tab screen is made, because showAllstudy() at the end
  // measures its frame from that state.
  setNavigationBarHidden(false);
  setEdgesForExtendedLayout(kRectEdgeBottom);

  // Centres a block 204 points wide. On a screen of 320 points x is 58, so the left button covers
  // 58 to 158 and the right one 158 to 258.
  const double x = (screenWidth() - 204) / 2;
  const auto styleTab = [](plat::Button& button, const std::string& titleKey) {
    button.setTitle(localStringByKey(titleKey));
    button.setTitleColor(plat::Color::white(0.2));
    button.titleLabel()->setFont(plat::Font::boldSystemFont(14));
  };
  leftBtn_ = std::make_shared<plat::Button>(plat::Rect{{x, 9}, {100, 26}});
  styleTab(*leftBtn_, "lk_all_study");
  leftBtn_->setBackgroundImage(JWImgServer::GetImage("elearning_top_selected-box", 1));
  leftBtn_->addTarget(self(), &ZUQStudyVC::showAllstudy, plat::kTouchUpInside);
  rightBtn_ = std::make_shared<plat::Button>(plat::Rect{{x + 100, 9}, {100, 26}});
  styleTab(*rightBtn_, "lk_my_study");
  rightBtn_->addTarget(self(), &ZUQStudyVC::showMystudy, plat::kTouchUpInside);
  // As tall as the bar, its icon where a 60-point square 8 above the bar's top would centre it:
  // no part of the button lies under the status bar or over the screen below the bar.
  searchBtn_ = std::make_shared<plat::Button>(plat::Rect{{screenWidth() - 50, 0}, {60, 44}});
  searchBtn_->setImage(imageFrombundle("general_top_icon_search_normal_android"));
  searchBtn_->setImage(imageFrombundle("general_top_icon_search_pressed_android"), plat::kStateHighlighted);
  searchBtn_->addTarget(self(), &ZUQStudyVC::showSearchViewController, plat::kTouchUpInside);
  // The bar keeps only its items' views: the buttons ride in the title view, which spans the
  // bar, so their places are the bar's own.
  auto buttons = std::make_shared<BarButtonsView>(plat::Rect{{0, 0}, {screenWidth(), 44}});
  for (const auto& button : {leftBtn_, rightBtn_, searchBtn_})
    buttons->add(button);
  const std::weak_ptr<BarButtonsView> weakButtons = buttons;
  // Each time the bar gives the title view another frame, the buttons are put back on their bar
  // positions. The view observes itself, so a strong pointer in the closure would keep it alive
  // for good.
  buttons->addObserver(buttons, "frame", plat::kObserveNew, [weakButtons](const plat::KeyValueChange&) {
    if (const auto view = weakButtons.lock()) view->place();
  });
  tabButtonsView_ = buttons;
  navigationItem().setTitleView(tabButtonsView_);

  // With a project already configured all study appears at once. Without one it is left to
  // ApiRoutine(), after the project lookup that loginOZB() starts.
  if (!AppConfig::shareInstance()->projectId.empty()) showAllstudy();
  loginOZB();
}

void ZUQStudyVC::selectTab(bool allStudy) {
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  // There are no buttons when the home was loaded for a host exercise.
  if (!leftBtn_ || !rightBtn_) return;
  // Both buttons are repainted together from the one flag, so exactly one of them looks selected.
  // Each side has pictures of its own.
  leftBtn_->setBackgroundImage(JWImgServer::GetImage(
      allStudy ? "elearning_top_selected_left_pressed" : "elearning_top_selected_left_normal", 1));
  rightBtn_->setBackgroundImage(JWImgServer::GetImage(
      allStudy ? "elearning_top_selected_right_normal" : "elearning_top_selected_right_pressed", 1));
  leftBtn_->setTitleColor(allStudy ? colors.topTabSelectedColor : colors.topTabUnSelectColor);
  rightBtn_->setTitleColor(allStudy ? colors.topTabUnSelectColor : colors.topTabSelectedColor);
}

void ZUQStudyVC::showAllstudy() {
  selectTab(true);
  // The screen is made once and kept; later calls only switch which tab is hidden. It gets its
  // frame before it joins the view, and placeAllStudy() corrects that frame when the bars change.
  if (!allStudyVC_) {
    allStudyVC_ = std::make_shared<AllStudyViewController>();
    addChildViewController(allStudyVC_);
    allStudyVC_->view()->setFrame(allStudyFrame());
    view()->addSubview(allStudyVC_->view());
    allStudyVC_->didMoveToParentViewController(this);
  }
  if (myStudyVC_) myStudyVC_->view()->setHidden(true);
  allStudyVC_->view()->setHidden(false);
}

void ZUQStudyVC::showMystudy() {
  // This test comes before selectTab(), so a user who is not signed in is sent to the login page
  // while the tab buttons still mark the tab that is really on show.
  if (!UCManager::isAuthenticated()) {
    KQPWendel::instance()->goPage(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(shared_from_this())}}),
                                  kLoginUrl);
    return;
  }
  selectTab(false);
  const auto frame = view()->frame();
  if (!myStudyVC_) {
    myStudyVC_ = ZUQScreenCall::make("MyStudyViewController", true);
    addChildViewController(myStudyVC_);
    // The top follows the bar, but the height is a fixed 112 points less than the home's: 667
    // gives 555. viewWillAppear() later corrects only the top, so this height stays for the life
    // of the screen.
    const plat::Rect area{{0, barBottom()}, {frame.size.width, frame.size.height - 64 - 48}};
    myStudyVC_->view()->setFrame(area);
    // The table is asked for by key because the screen's type is not known here. If make()
    // returned the placeholder there is no such table, the cast gives null and the step is
    // skipped.
    if (const auto table = myStudyVC_->valueForKey("myStudyTableView").as<plat::View>())
      table->setFrame({{0, 0}, area.size});
    view()->addSubview(myStudyVC_->view());
    myStudyVC_->didMoveToParentViewController(this);
    // The my-study screen hides the bars of the navigation it is shown in; inside the home that
    // navigation is the home's, whose bars carry the way back to all study.
    setNavigationBarHidden(false);
    setTabBarHidden(false);
  }
  myStudyVC_->view()->setHidden(false);
  if (allStudyVC_) allStudyVC_->view()->setHidden(true);
}

void ZUQStudyVC::showSearchViewController() {
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value("ele_sear")}, {"operate_param", Value("学习搜索")}}));
  if (const auto navigation = navigationController())
    navigation->pushViewController(ZUQScreenCall::make("SearchViewController", false), false);
}

void ZUQStudyVC::checkIn(const std::optional<std::string>& projectId) {
  // Each call replaces the model, so when loginOZB() checks in twice, first without and then with
  // a project, the member holds the second request.
  modelGetUserId_ = appfw::Model::modelWithObserver<GetUserIdByUidModel>(responder());
  if (projectId) modelGetUserId_->setThirdUId(*projectId);
  modelGetUserId_->firstPage();
}

void ZUQStudyVC::loginOZB() {
  // The first check-in goes out without a project id. The second follows as soon as the project is
  // known, either below or in ApiRoutine().
  checkIn(std::nullopt);
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  if (const auto account = CommonData::sharedInstance()->getUserInfo(); account && user) {
    // The stored account takes over the signed-in user's id and is saved at once, with a failed
    // write only logged. If either side is missing, nothing is changed.
    account->userID = static_cast<std::int64_t>(user->uid());
    ZXU_LOG_IF_UNWRITTEN(OZBSDK::saveUserInfo(*account));
  }
  const std::string projectId = AppConfig::shareInstance()->projectId;
  if (!projectId.empty()) {
    // These screens are null until their module has been opened. perform() skips a null screen, so
    // no test is needed here.
    ZUQScreenCall::perform(singleCourseVC_, "freshTableDataOZB");
    ZUQScreenCall::perform(recommendationVC_, "loadData");
    checkIn(projectId);
    return;
  }
  // The node the sign-in brought, else the user centre's answer.
  auto node = user ? user->orgNode() : nullptr;
  if (!node && user) node = user->getOrgNode();
  modelGetProject_ = appfw::Model::modelWithObserver<GetNodeProjectInfoModel>(responder());
  // Without any node the request still goes out, with organisation id 0. Its answer arrives in
  // ApiRoutine().
  modelGetProject_->setOrgId(std::to_string(node ? node->orgId : 0));
  modelGetProject_->firstPage();
}

void ZUQStudyVC::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // All models of the home report to this one method, so an answer is told apart by its response
  // class. The pointer is tested too, because the branch reads the model.
  if (modelGetProject_ && routine->isResClass(GetNodeProjectInfoModel::kResponseClass)) {
    // Messages that are not a success end here without a tip, and the home stays as it was.
    if (!message.succeed()) return;
    const auto& info = modelGetProject_->projectInfo();
    if (!info) return;
    const auto config = AppConfig::shareInstance();
    // The configuration is filled before all study is shown and before the check-in, so that both
    // already find the new project.
    config->projectId = info->project_id();
    config->clientID = info->client_id();
    config->clientSecret = info->client_secret();
    showAllstudy();
    checkIn(config->projectId);
  } else if (exerciseStartModel_ && routine->isResClass(ExerciseStartModel::kResponseClass)) {
    // This one is passed on in every state, because exerciseStartApi() also shows the loading and
    // failure tips.
    exerciseStartApi(message);
  }
}

void ZUQStudyVC::setNavigationBarHidden(bool hidden) {
  // The wish is recorded even when there is no navigation controller yet, since barBottom() reads
  // it along with the bar's real state.
  navigationBarShown_ = !hidden;
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(hidden, false);
}

void ZUQStudyVC::setTabBarHidden(bool hidden) {
  const auto tabs = tabBarController();
  if (!tabs) return;
  // Showing gives the bar back only where it belongs: a home pushed over a host's tab keeps the
  // bar that the push hid away.
  if (hidden)
    tabs->tabBar()->setHidden(true);
  else
    tabs->updateTabBarVisibility();
}

double ZUQStudyVC::barBottom() {
  // The home lays its tabs out below the bars (no extended layout at the top); the navigation
  // controller here gives every screen its whole area, so the shown bar's room is left free.
  const auto navigation = navigationController();
  // Any one of these means no room is taken and screens start at 0. With a shown bar at y = 20 and
  // 44 high, the result is 64.
  if (!navigationBarShown_ || !navigation || navigation->isNavigationBarHidden()) return 0;
  return navigation->navigationBar()->frame().maxY();
}

plat::Rect ZUQStudyVC::allStudyFrame() {
  const auto size = view()->bounds().size;
  double bottom = size.height;
  if (const auto tabs = tabBarController()) {
    const auto bar = tabs->tabBar();
    // The tab bar counts only while it is really on show. Its top is converted into the home's
    // coordinates, and the minimum keeps a bar that lies below the home from stretching the frame
    // beyond it.
    if (bar && !bar->isHidden() && bar->superview())
      bottom = std::min(bottom, bar->convertRectTo(bar->bounds(), view().get()).origin.y);
  }
  const double top = barBottom();
  // With a home 667 high, a tab bar whose top is at 618 and a navigation bar ending at 64, all
  // study gets y = 64 and a height of 554. The maximum prevents a negative height when the bars
  // leave no room between them.
  return {{0, top}, {size.width, std::max(0.0, bottom - top)}};
}

void ZUQStudyVC::placeAllStudy() {
  if (!allStudyVC_ || !allStudyVC_->isViewLoaded()) return;
  // The cast is sound because showAllstudy() stores an AllStudyViewController and nothing else
  // here assigns this member. Changing the type made there means changing every such cast.
  const auto all = std::static_pointer_cast<AllStudyViewController>(allStudyVC_);
  if (all->layoutMode() == 1) return;  // full height while the bars are away
  all->view()->setFrame(allStudyFrame());
  all->layoutForSize();
}

void ZUQStudyVC::hideNav() {
  setNavigationBarHidden(true);
}

void ZUQStudyVC::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // If something else took the title's place in the meantime, the buttons' view is put back.
  if (tabButtonsView_ && navigationItem().titleView() != tabButtonsView_)
    navigationItem().setTitleView(tabButtonsView_);
  if (leftBtn_) leftBtn_->setHidden(false);
  // The bars come back before anything is placed, because the frames computed at the end of this
  // method depend on them.
  setNavigationBarHidden(false);
  setTabBarHidden(false);
  // A list whose search is open wants the navigation bar away. This has to follow the general
  // showing above, which would otherwise bring the bar back over the search.
  for (const auto& list : {trainListVC_, singleCourseVC_})
    if (visible(list) && list->valueForKey("isShowSearchDisplayController").boolValue()) {
      setNavigationBarHidden(true);
      ZUQScreenCall::perform(list, "updateViewInSearchDisplayViewController");
    }
  plat::NotificationCenter::defaultCenter()->post(kReloadNotification);
  for (const auto& button : {leftBtn_, rightBtn_, searchBtn_})
    if (button) button->setHidden(false);
  // Made before the home was on a navigation controller, the tab screens learn the bars now.
  placeAllStudy();
  for (const auto& tab : {myStudyVC_})
    if (tab && tab->isViewLoaded()) {
      // Only y is changed. A screen made while there was no navigation controller started at 0 and
      // now moves below the bar.
      auto frame = tab->view()->frame();
      frame.origin.y = barBottom();
      tab->view()->setFrame(frame);
    }
}

void ZUQStudyVC::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // A push hides the tab bar only once the home is on show: the page takes the room it left.
  placeAllStudy();
}

void ZUQStudyVC::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // The chooser is closed on leaving so that it is not found open on return. The buttons hidden
  // here are shown again by viewWillAppear().
  resetChooser();
  for (const auto& button : {leftBtn_, rightBtn_, searchBtn_})
    if (button) button->setHidden(true);
}

void ZUQStudyVC::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  if (leftBtn_) leftBtn_->setHidden(true);
}

void ZUQStudyVC::scrollUp() {
  // Both bars are brought back first, since allStudyFrame() measures the room between them.
  // Computed earlier, it would still give the full height.
  setTabBarHidden(false);
  setNavigationBarHidden(false);
  if (!allStudyVC_) return;
  allStudyVC_->view()->setFrame(allStudyFrame());
  const auto all = std::static_pointer_cast<AllStudyViewController>(allStudyVC_);
  all->refleshSize(2);
  all->layoutForSize();
}

void ZUQStudyVC::scrollDown() {
  setTabBarHidden(true);
  setNavigationBarHidden(true);
  if (!allStudyVC_) return;
  const auto frame = view()->frame();
  // The child is placed in the home's own coordinates, hence the origin 0, 0 and not that of the
  // home's frame. It takes the whole area because both bars have just been hidden.
  allStudyVC_->view()->setFrame({{0, 0}, {frame.size.width, frame.size.height}});
  std::static_pointer_cast<AllStudyViewController>(allStudyVC_)->refleshSize(1);
}

void ZUQStudyVC::itemOnClick(bool) {
  // Only a tab on show is refreshed. As showAllstudy() and showMystudy() hide each other's screen,
  // at most one of the two refreshes runs.
  if (visible(allStudyVC_)) std::static_pointer_cast<AllStudyViewController>(allStudyVC_)->refleshData();
  if (visible(myStudyVC_))
    if (const auto table = myStudyVC_->valueForKey("myStudyTableView").as<JWTableView>())
      table->beginReloadingDataHeader();
}

Value ZUQStudyVC::itemOnClickSelector(const Value&, const Value&) {
  itemOnClick();
  return {};
}

Value ZUQStudyVC::showMystudySelector(const Value&, const Value&) {
  showMystudy();
  return {};
}

// ---- The host exercise ----------------------------------------------------------------------

bool ZUQStudyVC::hasToken() const {
  const auto token = OZBSDK::accessToken();
  // A token is not accepted when the account has changed since the last run, as it may still be
  // the earlier account's.
  return token && !token->empty() && !lastLoginAccountHasChanged_;
}

void ZUQStudyVC::startHostExercise() {
  view()->setBackgroundColor(plat::Color::whiteColor());
  const auto info = AppConfig::shareInstance()->infoFromOvrin;
  // A finished download is tried first, so the exercise can start without a network or a token. An
  // unfinished record counts as none and the online way is taken.
  const auto record = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(info->resourceId());
  if (record && record->status == JWDownloadInfo::kStatusFinished) {
    getExerciseCacheData(record, true);
    return;
  }
  if (RZPubFunction::isConnectNetWork()) {
    if (hasToken())
      getExamData();
    else
      active_exam_event();
    return;
  }
  // Without a download or a network there is nothing to start, so the user is told why and then
  // taken back.
  appfw::TipCenter::shared().presentFailureTips(kNoNetworkTip, view());
  abortLater();
}

void ZUQStudyVC::abortLater() {
  // The delay keeps the home alive until it has run.
  const auto me = self();
  plat::DispatchQueue::main()->after(
      std::chrono::milliseconds(static_cast<int>(kAbortDelaySeconds * 1000)), [me] {
        if (const auto navigation = me->navigationController()) navigation->popToRootViewController(false);
        const auto defaults = plat::UserDefaults::standard();
        // Clearing the flag after leaving matters: viewDidLoad() reads it, and the next home would
        // otherwise try the same exercise again.
        ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value(false), kOvrinExamEventKey));
        ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
      });
}

void ZUQStudyVC::active_exam_event() {
  // The pause between token checks is one second on systems before 8.0 and half a second on later
  // ones.
  checkToken(1, systemVersionLowerThan("8.0") ? 1.0 : 0.5);
}

void ZUQStudyVC::checkToken(int check, double interval) {
  const auto me = self();
  // Every check comes after a pause, the first one included. With 0.5 the checks fall at 0.5, 1.0,
  // 1.5 and 2.0 seconds; the fourth failure shows the tip and leaves. With 1.0 the wait is four
  // seconds at most. The closure holds the home until the checks end.
  plat::DispatchQueue::main()->after(
      std::chrono::milliseconds(static_cast<int>(interval * 1000)), [me, check, interval] {
        if (me->hasToken()) {
          me->getExamData();
        } else if (check < 4) {
          me->checkToken(check + 1, interval);
        } else {
          appfw::TipCenter::shared().presentFailureTips(kTokenMissingTip, me->view());
          me->abortLater();
        }
      });
}

void ZUQStudyVC::getExamData() {
  const auto info = AppConfig::shareInstance()->infoFromOvrin;
  // Course, exercise type and target must be given, or the attempt ends with a tip. The catalogue
  // id is not required, and the resource id was already tested in viewDidLoad().
  if (!info || info->value("courseId").isNull() || info->value("exerciseType").isNull() ||
      info->value("targetId").isNull()) {
    appfw::TipCenter::shared().presentFailureTips(kIdsMissingTip, view());
    abortLater();
    return;
  }
  // The model is kept as a member because ApiRoutine() and exerciseStartApi() read the paper from
  // it when the answer comes.
  exerciseStartModel_ = appfw::Model::modelWithObserver<ExerciseStartModel>(responder());
  exerciseStartModel_->ids.courseId = int32Of(info->courseId());
  exerciseStartModel_->ids.targetId = int32Of(info->targetId());
  exerciseStartModel_->ids.unitResourceId = int32Of(info->resourceId());
  exerciseStartModel_->ids.exerciseType = int32Of(info->exerciseType());
  exerciseStartModel_->ids.catalogId = int32Of(info->catalogId());
  exerciseStartModel_->isStart = Value(true);
  exerciseStartModel_->firstPage();
}

void ZUQStudyVC::exerciseStartWithInfo(const Value& info) {
  // Sends the same request as getExamData(), with the ids taken from the caller's dictionary.
  // Anything else is ignored without a tip. No id is required here: one that is not a number goes
  // out as 0.
  if (!info.isDictionary()) return;
  exerciseStartModel_ = appfw::Model::modelWithObserver<ExerciseStartModel>(responder());
  exerciseStartModel_->ids.courseId = int32Of(info["courseId"].stringValue());
  exerciseStartModel_->ids.targetId = int32Of(info["targetId"].stringValue());
  exerciseStartModel_->ids.unitResourceId = int32Of(info["resourceId"].stringValue());
  exerciseStartModel_->ids.exerciseType = int32Of(info["exerciseType"].stringValue());
  exerciseStartModel_->ids.catalogId = int32Of(info["catalogId"].stringValue());
  exerciseStartModel_->isStart = Value(true);
  exerciseStartModel_->firstPage();
}

void ZUQStudyVC::exerciseStartApi(appfw::Message& message) {
  auto& tips = appfw::TipCenter::shared();
  // Called once per state of the request. The loading tip shown here stays up until a later
  // message dismisses it.
  if (message.sending()) {
    tips.presentLoadingTips("", view());
    return;
  }
  // The loading tip is removed before the result is handled. Done afterwards, this would take away
  // the failure tip as well.
  tips.dismissTips();
  if (message.succeed()) {
    if (const auto paper = exerciseStartModel_->exerciseStartData())
      pushAnswerViewCtrl(paper->getAnswerInfo());
  } else if (message.failed()) {
    // The general text is used unless the response is a ResponeErrorMsg, whose own message then
    // replaces it.
    std::string text = kStartFailedTip;
    if (const auto* routine = asApiRoutine(message))
      if (const auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine->respone()))
        text = error->_m().stringValue();
    tips.presentFailureTips(text, view());
    abortLater();
  }
}

void ZUQStudyVC::getExerciseCacheData(const std::shared_ptr<JWDownloadInfo>& record, bool isStart) {
  // The model is local and only reads the cache; no request is sent and exerciseStartModel_ is
  // left alone. The paper is looked up by the record's key as a 32-bit number, and a null record
  // looks for 0.
  auto model = appfw::Model::modelWithObserver<ExerciseStartModel>(responder());
  model->ids.unitResourceId = int32Of(record ? record->key : std::string());
  model->loadCache();
  if (const auto paper = model->exerciseStartData()) {
    // Set before getAnswerInfo() is called, so that the information is taken from a paper that
    // already carries the flag.
    paper->setIsStart(Value(isStart));
    pushAnswerViewCtrl(paper->getAnswerInfo());
    return;
  }
  appfw::TipCenter::shared().presentFailureTips(kCachedPaperMissingTip, view());
}

void ZUQStudyVC::pushAnswerViewCtrl(const Value& info) {
  const auto answer = ZUQScreenCall::make("AnswerViewController", true);
  // The names on the two sides differ in places: "resourceId" becomes "unitResourceId", "examType"
  // becomes "exerciseType" and "answerHadCostTime" becomes "answerHadCostSecond". A misspelt key
  // is dropped without notice, so check both sides when changing one. All keys are set before the
  // push.
  ZUQScreenCall::setKey(answer, "targetId", info["targetId"]);
  ZUQScreenCall::setKey(answer, "courseId", info["courseId"]);
  ZUQScreenCall::setKey(answer, "catalogId", info["catalogId"]);
  ZUQScreenCall::setKey(answer, "unitResourceId", info["resourceId"]);
  ZUQScreenCall::setKey(answer, "questionIdArr", info["questionIds"]);
  ZUQScreenCall::setKey(answer, "questionMode", Value(info["questionMode"].intValue()));
  ZUQScreenCall::setKey(answer, "exam_id", info["examId"]);
  ZUQScreenCall::setKey(answer, "examTitle", info["examTitle"]);
  ZUQScreenCall::setKey(answer, "examInfo", info["examInfo"]);
  ZUQScreenCall::setKey(answer, "exerciseType", info["examType"]);
  ZUQScreenCall::setKey(answer, "questionCardArr", info["questionCardArr"]);
  ZUQScreenCall::setKey(answer, "answerTotalSecond", Value(info["answerTotalSecond"].longLongValue()));
  ZUQScreenCall::setKey(answer, "answerHadCostSecond", Value(info["answerHadCostTime"].longLongValue()));
  // An absent entry leaves the screen's own default alone. A present one is read as a number,
  // where 0 means false and anything else true.
  if (!info["isHideAskAndNoteBtn"].isNull())
    ZUQScreenCall::setKey(answer, "isHideAskAndNoteBtn",
                          Value(info["isHideAskAndNoteBtn"].longLongValue() != 0));
  if (const auto navigation = navigationController()) navigation->pushViewController(answer, false);
}

// ---- Module screens -------------------------------------------------------------------------

plat::ViewControllerPtr& ZUQStudyVC::screenOf(Module module) {
  // The member itself is returned by reference, so showModule() can fill or clear the slot through
  // it. Recommendation leaves the switch for the return at the end.
  switch (module) {
    case Module::SingleCourse:
      return singleCourseVC_;
    case Module::TrainAuth:
      return trainListVC_;
    case Module::FAQ:
      return FAQViewController_;
    case Module::MyLearning:
      return myLearningVC_;
    case Module::JobList:
      return jobListVC_;
    case Module::Recommendation:
      break;
  }
  return recommendationVC_;
}

void ZUQStudyVC::showModule(Module module, const std::optional<Value>& freshCode) {
  const auto& row = kModules[static_cast<int>(module)];
  if (module == Module::MyLearning)
    KQPWendel::instance()->triggerEvent(
        Value(), kAnalyticsEvent,
        Value::dictionary({{"operate_name", Value("ele_my")}, {"operate_param", Value("我的学习")}}));
  const auto defaults = plat::UserDefaults::standard();
  // The title is recorded even when the module is already on show and the method returns just
  // below.
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value(row.title), kNowOpenKey));

  auto& screen = screenOf(module);
  // A module already on show needs nothing, except that the training list runs through the rest
  // again. A code always gets past this line, because it calls for a new screen.
  if (!freshCode && visible(screen) && module != Module::TrainAuth) return;
  // Noted before the screen may be made below, so that the reset of the FAQ further down applies
  // only to one that was there before.
  const bool existed = screen != nullptr;
  const auto frame = view()->frame();
  // With a code the kept screen is thrown away and built again, since the code is handed over only
  // at creation. As screen is a reference, this also clears the member.
  if (freshCode && screen) {
    screen->view()->removeFromSuperview();
    screen->removeFromParentViewController();
    screen = nullptr;
  }
  if (!screen) {
    screen = ZUQScreenCall::make(row.className, row.fromNib);
    // The code is set before screen->view() is first asked for, so that the screen already has it
    // when its view loads.
    if (freshCode) ZUQScreenCall::setKey(screen, "chooseCode", *freshCode);
    addChildViewController(screen);
    if (module == Module::FAQ) {
      ZUQScreenCall::setKey(screen, "delegate", Value(shared_from_this()));
      screen->view()->setFrame({{0, -64}, {frame.size.width, frame.size.height}});
    } else {
      screen->view()->setFrame({{0, 0}, frame.size});
    }
    screen->didMoveToParentViewController(this);
  }
  // A kept screen normally still hangs in the home's view and is added only if it does not.
  if (screen->view()->superview().get() != view().get()) view()->addSubview(screen->view());
  // Coming back to a kept FAQ drops the earlier course filter: the home returns to all courses
  // with id 0, then the screen resets its choice and loads again. A new FAQ needs none of this.
  if (module == Module::FAQ && existed && !freshCode) {
    selectCurrentTheme(localStringByKey("lk_all_courses"), Value(0));
    ZUQScreenCall::perform(screen, "resetCourseChoose");
    ZUQScreenCall::perform(screen, "updateData");
  }

  screen->view()->setHidden(false);
  // Hiding every other module that exists keeps at most one module screen visible. Slots not yet
  // used are null and are skipped.
  for (const auto module2 : {Module::SingleCourse, Module::TrainAuth, Module::FAQ, Module::MyLearning,
                             Module::JobList, Module::Recommendation})
    if (module2 != module)
      if (const auto& other = screenOf(module2)) other->view()->setHidden(true);
  // A screen just added lies on top of its siblings, so the chooser is lifted above it again.
  if (chooseView_) view()->bringSubviewToFront(chooseView_);

  const double width = screenWidth();
  if (leftBtn_) {
    const std::string title = localStringByKey(row.titleKey);
    leftBtn_->setTitle(title);
    const double titleWidth = plat::TextMetrics::width(title, leftBtn_->titleLabel()->font());
    // Puts the arrow 30 points past the end of a centred title. On 320 points a title 56 wide
    // gives 28 + 160 + 30 = 218. The FAQ uses a fixed 60 points from the middle instead, here 220.
    double arrowX = titleWidth / 2 + width / 2 + 30;
    if (module == Module::FAQ) {
      auto label = leftBtn_->titleLabel();
      label->setCenter({width / 2, label->center().y});
      arrowX = width / 2 + 60;
    }
    if (chooseDownView_) {
      auto arrow = chooseDownView_->frame();
      arrow.origin.x = arrowX;
      chooseDownView_->setFrame(arrow);
    }
  }
  if (module == Module::FAQ) {
    // A new button is made on each pass, and setting it as the right item replaces the one before.
    auto filter = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {30, 30}});
    filter->setImage(imageFrombundle("faq_select_normal"));
    filter->setImage(imageFrombundle("faq_select_click"), plat::kStateHighlighted);
    filter->addTarget(self(), &ZUQStudyVC::filterButtonPressed, plat::kTouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(filter));
  }
}

void ZUQStudyVC::showSingleViewController() {
  showModule(Module::SingleCourse);
}
void ZUQStudyVC::showTrainAuthViewController() {
  showModule(Module::TrainAuth);
}
void ZUQStudyVC::showFAQViewController() {
  showModule(Module::FAQ);
}
void ZUQStudyVC::showMyLearningViewController() {
  showModule(Module::MyLearning);
}
void ZUQStudyVC::showJobListViewController() {
  showModule(Module::JobList);
}
void ZUQStudyVC::showRecommendationViewController() {
  showModule(Module::Recommendation);
}
void ZUQStudyVC::showSingleViewControllerWithCode(const Value& code) {
  showModule(Module::SingleCourse, code);
}
void ZUQStudyVC::showTrainAuthViewControllerWithCode(const Value& code) {
  showModule(Module::TrainAuth, code);
}

void ZUQStudyVC::pushDownloads() {
  // Each call pushes a new downloads page. Without a navigation controller nothing happens.
  if (const auto navigation = navigationController())
    navigation->pushViewController(ZUQScreenCall::make("DownloadViewController", true), true);
}

void ZUQStudyVC::showModuleByType(const std::string& type, const std::optional<Value>& code) {
  if (type == kDownloadType) {
    pushDownloads();
    return;
  }
  for (int i = 0; i < static_cast<int>(std::size(kModules)); ++i) {
    if (type != kModules[i].type) continue;
    const auto module = static_cast<Module>(i);
    // Only these two modules take a code. For the others it is dropped, so their kept screen is
    // reused and not built again. An unknown type falls out of the loop and changes nothing.
    const bool coded = code && (module == Module::SingleCourse || module == Module::TrainAuth);
    showModule(module, coded ? code : std::nullopt);
    return;
  }
}

void ZUQStudyVC::resetChooser() {
  if (chooseView_) chooseView_->setHidden(true);
  if (chooseDownView_) chooseDownView_->setImage(imageFrombundle(kArrowDownImage));
}

void ZUQStudyVC::moduleChooseTableView(ModuleChooseTableView& chooser, long index) {
  // The index must be a valid row of the chooser, as it is used unchecked. An item without a
  // TypeEntity opens nothing, but the chooser still closes.
  const auto type = chooser.itemArray()[static_cast<std::size_t>(index)]["ItemName"].as<TypeEntity>();
  if (type) showModuleByType(type->type(), std::nullopt);
  resetChooser();
}

void ZUQStudyVC::hideChooseView() {
  resetChooser();
}

void ZUQStudyVC::updataCurrentViewControllerAccordTitle(const std::string& title, const Value& code) {
  if (title == kDownloadTitle) {
    pushDownloads();
  } else {
    for (const auto& row : kModules)
      if (title == row.title) {
        // The code becomes an engaged optional even when it is a null Value. A title of the open
        // courses or the training list therefore always builds that screen anew.
        showModuleByType(row.type, code);
        break;
      }
  }
  resetChooser();
}

Value ZUQStudyVC::titleSelector(const Value&, const Value& param) {
  updataCurrentViewControllerAccordTitle(param["title"].stringValue(), param["code"]);
  return {};
}

void ZUQStudyVC::selectCurrentTheme(const std::string& title, const Value& courseId) {
  // Only remembered here: the title is what filterButtonPressed() later shows in the course
  // chooser, and no screen is updated.
  courseTitle_ = title;
  courseId_ = courseId;
}

Value ZUQStudyVC::themeSelector(const Value&, const Value& param) {
  selectCurrentTheme(param["title"].stringValue(), param["courseId"]);
  return {};
}

void ZUQStudyVC::filterButtonPressed() {
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value("EL_my_QA1_filter")}, {"operate_param", Value("筛选")}}));
  const auto chooser = ZUQScreenCall::make("CourseChooseCtrl", false);
  ZUQScreenCall::setKey(chooser, "choosetype", Value(0));
  // The FAQ screen, not the home, is the chooser's delegate.
  ZUQScreenCall::setKey(chooser, "delegate", Value(FAQViewController_));
  ZUQScreenCall::setKey(chooser, "myType", Value("QA"));
  ZUQScreenCall::setKey(chooser, "targetId",
                        Value(CommonData::sharedInstance()->getLastStudyTargetId().longLongValue()));
  // When no course was picked, or its title is empty, the chooser starts with the text for all
  // courses.
  ZUQScreenCall::setKey(
      chooser, "course_Title",
      Value(courseTitle_ && !courseTitle_->empty() ? *courseTitle_ : localStringByKey("lk_all_courses")));
  // Loading comes after all keys are set, so that it can work with the target and type given
  // above; the push follows last.
  ZUQScreenCall::perform(chooser, "loadData");
  if (const auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}

void ZUQStudyVC::expFilterButtonPressed() {
  auto chooser = std::make_shared<ExpCourseViewController>();
  chooser->setMyType("Exp");
  // As with the FAQ filter, type and target are set before loadData(), but through setters since
  // the class is known here.
  chooser->setTargetId(CommonData::sharedInstance()->getLastStudyTargetId().longLongValue());
  chooser->loadData();
  if (const auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}
