/*
 * Runs the my-course screen: a course list under an hours header, with three tips that can take
 * its place. Board signals set the order: views are made first, then courses and progress are
 * loaded and the training is checked for its end. Setters called before the views exist only store
 * their values, which view creation or loading picks up; later calls act at once. Progress answers
 * come back through ApiRoutine into the totals, the title and the end check. Notifications trigger
 * reloads, and row taps open further screens.
 */
#include "elearning/course/mycourse/MyCourseViewController.h"

#include "appframework/TipCenter.h"
#include "elearning/course/mycourse/TrainingProgressViewController.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWBackgroundView.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

using plat::Value;

// Lets code that knows the screen only by name read and write these properties. Writes run through
// the setters, so they have the same effects as a direct call: writing targetId, for one, starts a
// reload once the list exists. The table is built on first use and then shared by all instances.
const plat::KeyTable& MyCourseViewController::classKeys() {
  using S = MyCourseViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<S>(
              "targetId", [](const S& s) { return Value(s.targetId_); },
              [](S& s, const Value& v) { s.setTargetId(v.integerValue()); })
          .add<S>(
              "courseName", [](const S& s) { return Value(s.courseName_); },
              [](S& s, const Value& v) { s.setCourseName(v.stringValue()); })
          .add<S>(
              "userTotalHour", [](const S& s) { return Value(s.userTotalHour_); },
              [](S& s, const Value& v) { s.setUserTotalHour(v.doubleValue()); })
          .add<S>(
              "totalhour", [](const S& s) { return Value(s.totalhour_); },
              [](S& s, const Value& v) { s.setTotalhour(v.integerValue()); })
          .add<S>(
              "currentTrainState", [](const S& s) { return Value(s.currentTrainState_); },
              [](S& s, const Value& v) { s.setCurrentTrainState(v.integerValue()); })
          .add<S>(
              "notTrainUIHidden", [](const S& s) { return Value(s.notTrainUIHidden_); },
              [](S& s, const Value& v) { s.setNotTrainUIHidden(v.boolValue()); })
          .add<S>(
              "trainListFailed", [](const S& s) { return Value(s.trainListFailed_); },
              [](S& s, const Value& v) { s.setTrainListFailed(v.boolValue()); });
  return table;
}

// Maps selector names to methods for callers that hold the screen as a plain object. Names ending
// in a colon hand on the one parameter; the others ignore it. Each entry answers an empty Value,
// as the methods return nothing.
const plat::SelectorTable& MyCourseViewController::classSelectors() {
  using S = MyCourseViewController;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors(nullptr);
    selectors.add("openTrainListView:", [](plat::Object& self, const Value&, const Value& param) {
      // The cast is unchecked, so the table may only be used with an object that really is of this
      // class.
      static_cast<S&>(self).openTrainListView(static_cast<int>(param.integerValue()));
      return Value();
    });
    selectors.add("freshTableData", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).freshTableData();
      return Value();
    });
    selectors.add("mainViewNotification:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).mainViewNotification(param);
      return Value();
    });
    selectors.add("offlineDataChange", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).offlineDataChange();
      return Value();
    });
    selectors.add("fromveskuLinkIn", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).fromveskuLinkIn();
      return Value();
    });
    return selectors;
  }();
  return table;
}

// The list and each tip take their top from this one height, so they cover the same area.
double MyCourseViewController::barHeight() const {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

// ---- Signals -------------------------------------------------------------------------------

void MyCourseViewController::handleBoardSignal(appfw::BoardSignal signal) {
  // The base class sees each signal first, ahead of what this screen adds.
  CenterDrawerViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      // These calls use the list and the end tip without a null check, so CREATE_VIEWS must have
      // run before. Cached progress is shown first and the network's answer then replaces it.
      tableViewMyCourse_->loadThemeListData();
      loadData_TargetProcess_FromCache();
      loadData_TargetProcess_FromUrl();
      checkIsTrainEndUI();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // The flag is raised by mainViewNotification and lowered here, so a drawer command causes
      // one reload at the next appearance, not one at each.
      if (isFreshTableData_) {
        plat::NotificationCenter::defaultCenter()->post(kChangeUserLogin);
        freshTableData();
        isFreshTableData_ = false;
      }
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      // Drops together the observers that createViews registered under this screen.
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    default:
      break;
  }
}

// Builds the list, then the tips over it, and last applies a failure reported earlier. The
// observers are registered only once the list exists, as their handlers reload or scroll it.
void MyCourseViewController::createViews() {
  if (!systemVersionLowerThan("7.0")) {
    setEdgesForExtendedLayout(kRectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(false);
  }
  setTitle(localStringByKey("lk_courses"));
  if (const auto& bar = navigationView()) {
    bar->setTitle(localStringByKey("lk_courses"), std::nullopt);
    bar->setAlpha(0.9999);
    // The tag comes back in defaultMsgCenter, where it opens the train list.
    bar->setRightBtnTitle("", "nav_more", "nav_more_hover", kTrainListTag);
  }
  const double width = view()->frame().size.width;
  // Below the screen's own bar, above the tab bar.
  tableViewMyCourse_ = MyCourseTableView::create(
      {{0, barHeight()}, {width, view()->frame().size.height - barHeight() - kTabBarHeight}});
  // The host lays the screen out after it is made: the list keeps its distance to the tab bar.
  tableViewMyCourse_->setAutoresizingMask(plat::kFlexibleHeight);
  tableViewMyCourse_->setBackgroundColor(plat::Color::rgb255(0xF0, 0xF0, 0xF0));
  tableViewMyCourse_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // shared_from_this needs a shared owner, so this method cannot be run from a constructor.
  const auto me = std::dynamic_pointer_cast<MyCourseViewController>(shared_from_this());
  tableViewMyCourse_->setDelegate_RefreshCtrl(me);
  tableViewMyCourse_->myCourseTableViewDelegate = me;
  tableViewMyCourse_->setAutoRefreshHeader(true, false);
  // Passes on a target that setTargetId stored while there was no list.
  tableViewMyCourse_->targetId = targetId_;
  // The current training's hours head the list.
  headerView_ = std::make_shared<MyCourseHeaderView>(plat::Rect{{0, 0}, {width, kHoursHeaderHeight}});
  // Its chevron promises the train's progress: a tap opens it, as the list's own header row does.
  headerView_->setUserInteractionEnabled(true);
  // The screen owns the header and the header its recognizer; a strong pointer in the handler
  // would close that ring and keep the screen alive.
  const std::weak_ptr<MyCourseViewController> weakHeader = me;
  headerView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakHeader](plat::GestureRecognizer&) {
        if (const auto screen = weakHeader.lock()) screen->headerTap();
      }));
  tableViewMyCourse_->setTableHeaderView(headerView_);
  view()->addSubview(tableViewMyCourse_);

  const std::weak_ptr<MyCourseViewController> weakMe = me;
  // Each observer is registered under me, which lets DELETE_VIEWS remove them in one call, and
  // captures the screen weakly, so a late notification finds nothing to call.
  plat::NotificationCenter::defaultCenter()->addObserver(me, kExamChangedNotification,
                                                         [weakMe](const plat::Notification&) {
                                                           if (const auto screen = weakMe.lock())
                                                             screen->reloadDataWhenExamViewPop();
                                                         });
  plat::NotificationCenter::defaultCenter()->addObserver(
      me, kToTopNotification, [weakMe](const plat::Notification&) {
        const auto screen = weakMe.lock();
        // The top of the content lies at minus the inset: with an inset of 20 the offset has to be
        // -20, as 0 would push the first rows up into the inset area.
        if (screen && screen->tableViewMyCourse())
          screen->tableViewMyCourse()->setContentOffset({0, -screen->tableViewMyCourse()->contentInset().top},
                                                        false);
      });
  plat::NotificationCenter::defaultCenter()->addObserver(me, kPagerClosedNotification,
                                                         [weakMe](const plat::Notification&) {
                                                           if (const auto screen = weakMe.lock())
                                                             screen->reloadAfterCoursePager();
                                                         });
  // A settled study report moves the courses' progress, 最近学习 and the training's hours.
  plat::NotificationCenter::defaultCenter()->addObserver(me, BaseModel::kStudyProgressChanged,
                                                         [weakMe](const plat::Notification&) {
                                                           if (const auto screen = weakMe.lock())
                                                             screen->reloadAfterCoursePager();
                                                         });
  plat::NotificationCenter::defaultCenter()->addObserver(me, kDrawerCommandNotification,
                                                         [weakMe](const plat::Notification& note) {
                                                           if (const auto screen = weakMe.lock())
                                                             screen->mainViewNotification(note.userInfo);
                                                         });
  setLeftPanPopCtrlEnabled(false);
  createNotAnyTrainView();
  createTrainEndTipView();
  // Called with its own stored value: a failure set before the views existed returned early and
  // gets its panel now.
  setTrainListFailed(trainListFailed_);
}

void MyCourseViewController::createNotAnyTrainView() {
  const double width = plat::Screen::main().bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height - barHeight() - kTabBarHeight;
  // Made by class name. If the name yields nothing, or something that is not a view, the cast
  // gives null and a plain view takes its place, so the code below always has one to work on.
  notApplyTrainTipView_ =
      std::dynamic_pointer_cast<plat::View>(plat::ClassFactory::shared().create(kNotApplyTipClass));
  if (!notApplyTrainTipView_) notApplyTrainTipView_ = std::make_shared<plat::View>();
  notApplyTrainTipView_->setFrame({{0, barHeight()}, {width, height}});
  // The tip's label sits a little lower on this screen.
  if (!notApplyTrainTipView_->subviews().empty()) {
    const auto& tip = notApplyTrainTipView_->subviews().front();
    plat::Rect frame = tip->frame();
    frame.origin.y += 20;
    tip->setFrame(frame);
  }
  // Takes the state that setNotTrainUIHidden may have stored before this view was made.
  notApplyTrainTipView_->setHidden(notTrainUIHidden_);
  view()->addSubview(notApplyTrainTipView_);
}

void MyCourseViewController::createTrainEndTipView() {
  const double width = plat::Screen::main().bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height - barHeight() - kTabBarHeight;
  trainEndTipView_ = std::make_shared<plat::View>(plat::Rect{{0, barHeight()}, {width, height}});
  trainEndTipView_->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  // Starts hidden; checkIsTrainEndUI shows it and picks its words.
  trainEndTipView_->setHidden(true);
  trainEndTipLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 50}, {width, 70}});
  trainEndTipLabel_->setText(localStringByKey("ls_train_over_repeat_by_answer"));
  trainEndTipLabel_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  trainEndTipLabel_->setTextAlignment(plat::TextAlignment::Center);
  trainEndTipLabel_->setFont(plat::Font::systemFont(18));
  // Zero means no limit on lines, so a long translation wraps.
  trainEndTipLabel_->setNumberOfLines(0);
  trainEndTipLabel_->setBackgroundColor(plat::Color::clearColor());
  trainEndTipView_->addSubview(trainEndTipLabel_);
  view()->addSubview(trainEndTipView_);
}

// ---- Host operations -------------------------------------------------------------------------

void MyCourseViewController::setTargetId(std::int64_t targetId) {
  // Stored before anything else, since the loads below read it.
  targetId_ = targetId;
  // A train handed over is one the learner is in: the no-train tip no longer holds.
  if (targetId > 0) setNotTrainUIHidden(true);
  // Before the views exist the id is only kept: createViews hands it to the list and LOAD_DATAS
  // loads for it. Afterwards the same four steps as at LOAD_DATAS run here, so list, header and
  // end tip change target together.
  if (!tableViewMyCourse_) return;
  tableViewMyCourse_->targetId = targetId;
  tableViewMyCourse_->loadThemeListData();
  loadData_TargetProcess_FromCache();
  loadData_TargetProcess_FromUrl();
  checkIsTrainEndUI();
}

void MyCourseViewController::setCourseName(const std::string& name) {
  courseName_ = name;
  // The debug suffix goes into the shown title only; courseName_ keeps the plain name.
  const std::string title =
      plat::formatText("%@%@", {name, AppConfig::shareInstance()->enviIsDebug ? kDebugSuffix : ""});
  setTitle(title);
  if (const auto& bar = navigationView()) bar->setTitle(title, std::nullopt);
}

void MyCourseViewController::setNotTrainUIHidden(bool hidden) {
  // Kept even without the view, because createNotAnyTrainView reads it.
  notTrainUIHidden_ = hidden;
  if (!notApplyTrainTipView_) return;
  notApplyTrainTipView_->setHidden(hidden);
  view()->bringSubviewToFront(notApplyTrainTipView_);
  // Comes after the tip's own change, as it reads the tip's visibility.
  hideListUnderTips();
}

// The list shows only while none of the three tips does. Whatever shows or hides a tip has to call
// this afterwards, or the list keeps its former state. If the end tip goes away while the failure
// panel is up, for example, the list stays hidden. A tip not made yet counts as not shown.
void MyCourseViewController::hideListUnderTips() {
  if (!tableViewMyCourse_) return;
  const auto shows = [](const std::shared_ptr<plat::View>& tip) { return tip && !tip->isHidden(); };
  tableViewMyCourse_->setHidden(shows(notApplyTrainTipView_) || shows(trainEndTipView_) ||
                                shows(trainListFailedView_));
}

void MyCourseViewController::setTrainListFailed(bool failed) {
  trainListFailed_ = failed;
  // The end tip is the last view createViews makes before it calls this method, so its presence
  // stands for the others too.
  if (!trainEndTipView_) return;  // the views are not made yet: they take the state when they are
  // The panel is made at the first failure and then kept: later failures show it again and a
  // success hides it.
  if (!trainListFailedView_ && failed) {
    const double width = plat::Screen::main().bounds().size.width;
    const double height = plat::Screen::main().bounds().size.height - barHeight() - kTabBarHeight;
    trainListFailedView_ = std::make_shared<EmptyView>(plat::Rect{{0, barHeight()}, {width, height}});
    trainListFailedView_->setBackgroundColor(plat::Color::whiteColor());
    trainListFailedView_->setEmptyImg("course_empty", localStringByKey("ls_train_list_failed_try_again"));
    const std::weak_ptr<MyCourseViewController> weakMe =
        std::dynamic_pointer_cast<MyCourseViewController>(shared_from_this());
    trainListFailedView_->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weakMe](plat::GestureRecognizer&) {
          if (const auto screen = weakMe.lock()) screen->trainListFailedTap();
        }));
    view()->addSubview(trainListFailedView_);
  }
  if (trainListFailedView_) {
    trainListFailedView_->setHidden(!failed);
    // Raised on each failure, so it covers the other two tips if they are up.
    if (failed) view()->bringSubviewToFront(trainListFailedView_);
  }
  hideListUnderTips();
}

void MyCourseViewController::trainListFailedTap() {
  // A tap made offline, or after the failure is over, is ignored. Otherwise the reload is only
  // asked for: the panel stays until setTrainListFailed(false) is called.
  if (!trainListFailed_ || !RZPubFunction::isConnectNetWork()) return;
  plat::NotificationCenter::defaultCenter()->post(
      kDrawerCommandNotification, Value(),
      Value::dictionary({{"MsgCenter_Key", Value(kReloadTrainListCommand)}}));
}

void MyCourseViewController::openTrainListView(int state) {
  const auto screen = ZUQScreenFactory::screenNamed(kTrainListClass, {{"trainState", Value(state)}});
  if (!screen) return;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MyCourseViewController::freshTableData() {
  // Offline, the rows already shown are left as they are.
  if (RZPubFunction::isConnectNetWork() && tableViewMyCourse_) tableViewMyCourse_->loadThemeListData();
}

void MyCourseViewController::reloadDataWhenExamViewPop() {
  freshTableData();
}

void MyCourseViewController::reloadAfterCoursePager() {
  // What the learner studied in the pager moves the courses' progress and the training's hours.
  freshTableData();
  loadData_TargetProcess_FromUrl();
}

void MyCourseViewController::defaultMsgCenter(long long tag) {
  // The tag given to the right button in createViews. currentTrainState_ tells the train list
  // which state to open with.
  if (tag == kTrainListTag) {
    openTrainListView(static_cast<int>(currentTrainState_));
    return;
  }
  // The drawer button of the base screen, which the drawer container gives this bar too.
  CenterDrawerViewController::defaultMsgCenter(tag);
}

// ---- The list's taps -------------------------------------------------------------------------

std::shared_ptr<plat::NavigationController> MyCourseViewController::holdingNavigation() {
  // The screen's own navigation comes first. Otherwise the climb starts at the superview, and the
  // first enclosing screen that has a navigation wins.
  if (auto nav = navigationController()) return nav;
  // Embedded in another screen's view: the nearest enclosing screen's.
  for (auto superview = view()->superview(); superview; superview = superview->superview())
    if (const auto owner = superview->viewController())
      if (auto nav = owner->navigationController()) return nav;
  return nullptr;
}

// A missing screen and a missing navigation both end quietly here, so callers can pass a factory
// result unchecked.
void MyCourseViewController::push(const plat::ViewControllerPtr& screen) {
  if (!screen) return;
  if (const auto nav = holdingNavigation()) nav->pushViewController(screen, true);
}

void MyCourseViewController::headerTap() {
  auto progress = std::make_shared<TrainingProgressViewController>();
  // Before a row was chosen the list has selected no target: the header's is the current train.
  const std::int64_t selected = tableViewMyCourse_->targetIdSelect();
  // With nothing selected and a targetId_ of 12, the progress of target 12 is opened.
  progress->setTargetId(selected != 0 ? selected : targetId_);
  push(progress);
}

// The index is zero-based and counts within arrSelect, unlike the number of startStudyTap, which
// is one-based and counts within arrData.
void MyCourseViewController::didSelectRowAtIndexPath(long long courseIndex) {
  const auto& courses = tableViewMyCourse_->arrSelect();
  // With three courses 0 to 2 pass. An index outdated by a reload ends here instead of reading
  // past the list.
  if (courseIndex < 0 || static_cast<std::size_t>(courseIndex) >= courses.size()) return;
  const auto& course = courses[static_cast<std::size_t>(courseIndex)];
  // Every target of the list is a train: the course home is a train's course, which it shares
  // under the train's name as the train's own course list opens it.
  const std::int64_t target = tableViewMyCourse_->targetIdSelect();
  // Stays empty if the themes are not loaded or none of them has this target.
  std::string trainTitle;
  if (const auto& themes = tableViewMyCourse_->themeListModle())
    for (const auto& theme : themes->contentArray())
      if (theme && theme->TargetId().integerValue() == target) trainTitle = theme->Title();
  // The screen is made by name and gets its properties by key. A null course is passed as an empty
  // entity with course id 0.
  vcCourseMain_ = ZUQScreenFactory::screenNamed(
      kCourseMainClass, {{"entity", course ? Value(std::static_pointer_cast<plat::Object>(course)) : Value()},
                         {"targetId", Value(target)},
                         {"courseId", Value(course ? course->Id().integerValue() : 0)},
                         {"parentType", Value(2)},
                         {"jobTitle", Value(trainTitle)}});
  push(vcCourseMain_);
}

void MyCourseViewController::startStudyTap(long long number) {
  pushToCourseScrollViewController(number);
}

void MyCourseViewController::goToStudyRecordViewWithCourseId(const std::string& courseId,
                                                             const std::string& courseName) {
  auto record = std::make_shared<StudyRecordViewController>();
  record->setIsFromThird(false);
  record->setCourseId(courseId);
  record->setCourseName(courseName);
  // The record opened is that of the signed-in user.
  record->setUid(std::to_string(CommonData::signedInUserID()));
  push(record);
}

void MyCourseViewController::goToExam(const plat::ViewControllerPtr& examScreen) {
  push(examScreen);
}

void MyCourseViewController::showTaskRemindView() {
  const auto link = ZUQLinkinInfo::shareInstance();
  if (link->taskId.empty()) return;
  // One reminder per key: an entry in the user defaults means that this one has had its turn.
  const std::string key = link->taskRemindKey();
  const auto defaults = plat::UserDefaults::standard();
  if (!defaults->objectForKey(key).isNull()) return;
  // Written before the screen is made, so a later call with this key finds the entry even if the
  // factory gives nothing now.
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value("1"), key));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  taskRemindView_ = ZUQScreenFactory::screenNamed(
      kTaskRemindClass, {{"taskName", Value(link->taskName)}, {"taskEndTime", Value(link->endtime)}});
  if (!taskRemindView_) return;
  // The reminder's view is placed on this one without a push, so the member has to keep its
  // controller alive.
  view()->addSubview(taskRemindView_->view());
  view()->bringSubviewToFront(taskRemindView_->view());
  // A screen made by name may lack this method, so it is asked first.
  if (taskRemindView_->respondsToSelector("refreshUI"))
    taskRemindView_->performSelector("refreshUI", Value(), Value());
}

// ---- Pull-down and the pager ---------------------------------------------------------------------

void MyCourseViewController::JWTableViewDelegate_beginLoadData_Header() {
  // Only the motion stops: the ended-training panel alone switches scrolling off.
  tableViewMyCourse_->setContentOffset(tableViewMyCourse_->contentOffset(), false);
  // Online, both the courses and the training's hours are fetched, since the pull-down stands for
  // the whole screen.
  if (RZPubFunction::isConnectNetWork()) {
    tableViewMyCourse_->loadThemeListData();
    loadData_TargetProcess_FromUrl();
    return;
  }
  // No load starts offline, so the pull-down is ended here by hand.
  tableViewMyCourse_->finishReloadingData();
  appfw::TipCenter::shared().presentMessageTips(localStringByKey("lk_network_failed_try_again"), view());
  if (const auto& themes = tableViewMyCourse_->themeListModle()) {
    themes->loadCache();
    // The list is redrawn only if the cache holds something.
    if (!themes->contentArray().empty()) tableViewMyCourse_->reloadData();
  }
}

void MyCourseViewController::pushToCourseScrollViewController(long long number) {
  const auto& courses = tableViewMyCourse_->arrData;
  // No courses yet is taken as still loading, and the learner is told so.
  if (courses.empty()) {
    appfw::TipCenter::shared().presentMessageTips(localStringByKey("ls_loading"), view());
    return;
  }
  // A number outside the list would open an empty pager.
  if (number < 1 || static_cast<std::size_t>(number) > courses.size()) return;
  // From the one-based number to the pager's zero-based index: course 3 is index 2.
  indexCourseMainCell_ = number - 1;
  // checkIsTrainEndUI reads this flag: once it is off, an ended training no longer posts the
  // timeout notification.
  ZUQLinkinInfo::shareInstance()->needNav = false;
  // The pages record study under the target the courses belong to, which is the current train's
  // only when the learner started from its section.
  const std::int64_t target = tableViewMyCourse_->targetId != 0 ? tableViewMyCourse_->targetId : targetId_;
  const auto pager = ZUQScreenFactory::screenNamed(kPagerClass, {{"targetId", Value(target)}});
  if (!pager) return;
  pager->setHidesBottomBarWhenPushed(true);
  if (courses.size() == 1) plat::NotificationCenter::defaultCenter()->post(kShowTaskRemind);
  // A null course keeps its slot as an empty value. Dropping it would shift the later ones, and
  // the index would point to another course.
  Value::Array list;
  for (const auto& course : courses)
    list.push_back(course ? Value(std::static_pointer_cast<plat::Object>(course)) : Value());
  // Handed over before the push, so the pager has its courses and its start page when it appears.
  pager->performSelector(
      "showCourseArr:atIndex:", Value(),
      Value::dictionary({{"courseArr", Value(std::move(list))}, {"index", Value(indexCourseMainCell_)}}));
  // The navigation around the tab bar comes first, which puts the pager above the tabs; the one
  // holdingNavigation finds is the fallback.
  std::shared_ptr<plat::NavigationController> nav;
  if (const auto tabs = tabBarController()) nav = tabs->navigationController();
  if (!nav) nav = holdingNavigation();
  if (nav) nav->pushViewController(pager, true);
}

// ---- Progress of the current training and the train-end check -------------------------------------

void MyCourseViewController::loadData_TargetProcess_FromCache() {
  // Each cache load starts a fresh model. Leaving the old one first keeps an answer still under
  // way for the former target from reaching this screen.
  if (coursePModel_) coursePModel_->removeObserver(this);
  coursePModel_ = appfw::Model::modelWithObserver<CourseProgressModel>(
      std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  coursePModel_->setTargetId(targetId_);
  coursePModel_->loadCache();
  if (const auto& cached = coursePModel_->courseProgressEntity()) {
    // The cached entity is wrapped as an answer under "Data", so RefreshData_TargetProcess reads
    // cache and network in the same way.
    coursePResp_ = std::make_shared<CourseProgressResponse>();
    coursePResp_->setValue("Data", Value(std::static_pointer_cast<plat::Object>(cached)));
    RefreshData_TargetProcess();
  }
}

void MyCourseViewController::loadData_TargetProcess_FromUrl() {
  // Makes the model if there is none yet, which also shows cached progress.
  if (!coursePModel_) loadData_TargetProcess_FromCache();
  // Set again because targetId_ can change without a new model, as in fromveskuLinkIn.
  coursePModel_->setTargetId(targetId_);
  // Without a target or a network no request goes out and the figures shown stay. An answer comes
  // back through ApiRoutine.
  if (targetId_ != 0 && RZPubFunction::isConnectNetWork()) coursePModel_->firstPage();
}

void MyCourseViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // The train list's model reports to this screen too, so only answers of the progress model's
  // class may pass.
  if (!routine || !coursePModel_ || !routine->isResClass(coursePModel_->entityClassLevel1())) return;
  // A failed request leaves the last figures and title in place.
  if (!routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<CourseProgressResponse>(routine->respone());
  if (!answer) return;
  coursePResp_ = answer;
  RefreshData_TargetProcess();
  // An answer without data leaves the title unchanged.
  if (const auto progress = answer->Data()) setCourseName(progress->Name());
  checkIsTrainEndUI();
}

void MyCourseViewController::RefreshData_TargetProcess() {
  const auto progress = coursePResp_ ? coursePResp_->Data() : nullptr;
  if (progress) {
    // Required, optional and exam hours are added up: 10 + 4.5 + 1 gives 15.5.
    userTotalHour_ = static_cast<float>(progress->UserRequiredHour().doubleValue()) +
                     static_cast<float>(progress->UserOptionalHour().doubleValue()) +
                     static_cast<float>(progress->UserExamHour().doubleValue());
    // Cut to whole hours, not rounded: 40.5 becomes 40.
    totalhour_ = static_cast<long long>(static_cast<float>(progress->TrainHour().doubleValue()));
  }
  // Runs without progress data too, and then sends on the totals held so far. List and header get
  // the same two numbers, so they agree.
  if (tableViewMyCourse_) {
    tableViewMyCourse_->userTotalHour = userTotalHour_;
    tableViewMyCourse_->totalhour = totalhour_;
    tableViewMyCourse_->reloadData();
  }
  if (headerView_)
    headerView_->RefreshData_CourseProcess_TotalHour(static_cast<double>(totalhour_), userTotalHour_);
}

// Decides from the cached train list alone, without a request. The list and the end tip must
// exist, so it may not be called before createViews.
void MyCourseViewController::checkIsTrainEndUI() {
  if (trainListModel_) trainListModel_->removeObserver(this);
  trainListModel_ = appfw::Model::modelWithObserver<TrainListModel>(
      std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  trainListModel_->loadCache();
  const auto train = trainListModel_->getTrain(Value(targetId_));
  // A target missing from the cache counts as not ended.
  if (train && train->isTrainEnd()) {
    // The second text, which also speaks of a change, is used when at least one training has not
    // ended.
    trainEndTipLabel_->setText(localStringByKey(trainListModel_->getNotEndtTrainCount() < 1
                                                    ? "ls_train_over_repeat_by_answer"
                                                    : "ls_train_over_repeat_by_answer_or_change"));
    // The other path below has to undo this, or the list would stay locked after a change to a
    // running training.
    tableViewMyCourse_->setScrollEnabled(false);
    trainEndTipView_->setHidden(false);
    view()->bringSubviewToFront(trainEndTipView_);
    hideListUnderTips();
    // Posted only while needNav is set; pushToCourseScrollViewController clears it.
    if (ZUQLinkinInfo::shareInstance()->needNav)
      plat::NotificationCenter::defaultCenter()->post(MyCourseTableView::kTrainTimeOutNotification);
    return;
  }
  tableViewMyCourse_->setScrollEnabled(true);
  trainEndTipView_->setHidden(true);
  hideListUnderTips();
}

// ---- Operations nothing in the module calls yet -----------------------------------------------------

void MyCourseViewController::offlineDataChange() {
  // Counts its calls up to notSynchroNums_. If that is 3, the first two calls only count and the
  // third sets the title.
  ++areadySynchroNums_;
  if (areadySynchroNums_ < notSynchroNums_) return;
  setTitle(courseName_);
  if (const auto& bar = navigationView()) bar->setTitle(courseName_, std::nullopt);
}

void MyCourseViewController::fromveskuLinkIn() {
  // Stores the id without the reload that setTargetId would start; the next load uses it.
  targetId_ = Value(ZUQLinkinInfo::shareInstance()->targetId).integerValue();
}

void MyCourseViewController::mainViewNotification(const Value& userInfo) {
  // Only marks the reload as due, and WILL_APPEAR carries it out. Other commands change nothing
  // here.
  if (userInfo["MsgCenter_Key"].stringValue() == "popDrawerCtrl") isFreshTableData_ = true;
}

void MyCourseViewController::emptyViewTap() {
  if (!tableViewMyCourse_) return;
  // The empty view gives way to the list before the load starts.
  if (const auto& empty = tableViewMyCourse_->emptyView()) empty->setHidden(true);
  tableViewMyCourse_->setHidden(false);
  loadTableData();
}
