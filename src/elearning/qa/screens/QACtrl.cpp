/*
 * Keeps one course filter and one current tab over three question lists, and decides when each
 * list asks for its data. A tab change goes from the segment bar to jwSegmentSelectBtn, which
 * scrolls at once and calls reloadTab after a delay; showing the screen or calling "updateData"
 * reloads the current list alone. The lists don't read the filter themselves: courseId_ is copied
 * into a list just before it loads. The course choice screen answers both the filter button and
 * the ask panel through changeQACoueseTitle, which tells them apart by whether the panel is
 * recalled. createViews must have run before a list can load, since listView answers null until
 * then.
 */
#include "elearning/qa/screens/QACtrl.h"

#include <chrono>
#include <cmath>

#include "appframework/FloatingPanel.h"
#include "elearning/qa/model/QAPath.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

namespace {

// One tab of the bar. Three numberings meet here: the tab number counts from 1, itemId is that
// number plus 200, and listType follows its own order, so the second tab has type 3 and the third
// type 2.
struct Tab {
  long long itemId;
  const char* titleKey;
  long long listType;  // the list's quiz type, also the value kept in LastQaType
  const char* analyticsName;
  const char* analyticsParam;
};

// The order is part of the contract: tabOf and createViews index by position, so the entry for tab
// n must stand at n - 1 and carry itemId 200 + n.
constexpr Tab kTabs[] = {
    {201, "lk_my_FAQ", 1, "EL_my_QA1_my", "我的问答"},
    {202, "lk_All_FAQ", 3, "EL_my_QA1_all", "全部问题"},
    {203, "lk_Pop_FAQ", 2, "EL_my_QA1_all", "全部问题"},
};

// Answers null outside 1 to 3, which lets callers pass an unchecked number: item 203 gives tab 3
// and kTabs[2], while item 200 gives tab 0 and null.
const Tab* tabOf(long long tab) {
  return tab >= 1 && tab <= 3 ? &kTabs[tab - 1] : nullptr;
}

std::shared_ptr<plat::Button> barButton(double side, const char* normal, const char* pressed) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {side, side}});
  button->setImage(imageFrombundle(normal));
  button->setImage(imageFrombundle(pressed), plat::kStateHighlighted);
  return button;
}

}  // namespace

QACtrl::QACtrl() : targetId_(qa::currentTargetText()) {}

// Built once, on first use, and chained to the base class's table so that the inherited keys still
// resolve. Writing "targetId" only stores the text; it reloads nothing.
const plat::KeyTable& QACtrl::classKeys() {
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&CenterDrawerViewController::classKeys());
    keys.add<QACtrl>(
        "targetId", [](const QACtrl& s) { return plat::Value(s.targetId_); },
        [](QACtrl& s, const plat::Value& v) { s.targetId_ = v.stringValue(); });
    return keys;
  }();
  return table;
}

// The static_cast relies on this table being handed out by QACtrl objects alone, through
// selectorTable. Both entries ignore their arguments and answer an empty value.
const plat::SelectorTable& QACtrl::classSelectors() {
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors;
    selectors.add("updateData", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<QACtrl&>(self).updateData();
      return plat::Value();
    });
    selectors.add("resetCourseChoose", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<QACtrl&>(self).resetCourseChoose();
      return plat::Value();
    });
    return selectors;
  }();
  return table;
}

// Besides an unknown number, a known tab also gives null before createViews has filled the
// members, so callers check the result.
std::shared_ptr<MyQAQuestionView> QACtrl::listView(long long tab) const {
  switch (tab) {
    case 1:
      return myQuestions_;
    case 2:
      return allQuestions_;
    case 3:
      return goodQuestions_;
    default:
      return nullptr;
  }
}

void QACtrl::handleBoardSignal(appfw::BoardSignal signal) {
  CenterDrawerViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      targetId_ = qa::currentTargetText();
      break;
    case appfw::BoardSignal::WILL_APPEAR: {
      // The model is made anew on each appearance, so the cached trains are read again. With none
      // cached, trainsUnknown_ holds the reload back until the train list notice registered in
      // createViews arrives.
      trainListModle_ = appfw::Model::create<TrainListModel>();
      trainListModle_->loadCache();
      trainsUnknown_ = trainListModle_->contentArray().empty();
      if (!trainsUnknown_) updateData();
      // The bar names the page whether or not the learner has trainings, and a course filter
      // leaves it so: a bar with no title says nothing of where the learner is.
      navigationView()->setTitle(localStringByKey("ls_answer"), std::nullopt);
      // Pushed over a tab, the screen takes the whole height; as a tab of its own, the bar stays
      // so the learner can leave it.
      if (const auto tabs = tabBarController(); tabs && parentViewController() != tabs.get())
        tabs->tabBar()->setHidden(true);
      const auto nav = navigationController();
      // Pushed, the navigation bar above shows this screen's own items, its filter among them:
      // the screen's bar below it offers the filter only where it is the one bar of the screen.
      // Pushed, its own bar would only stand under the navigation bar, title over title. As a tab
      // of the learning shell its own bar is the one bar, and leads back to the shell's host.
      const bool pushed = nav && nav->topViewController().get() == this;
      if (pushed) nav->setNavigationBarHidden(false, false);
      if (const auto own = navigationView() ? navigationView()->m_rightBtn() : nullptr)
        own->setHidden(pushed);
      if (const auto& bar = navigationView()) bar->setHidden(pushed);
      setTitle(localStringByKey("lk_my_FAQ"));
      break;
    }
    case appfw::BoardSignal::DID_APPEAR:
      // courseId_ is unset only after resetCourseChoose. The filter then becomes "0" under the
      // all-courses title; no list is reloaded by this, the new id reaches one at its next load.
      if (!courseId_) selectCurrentTheme(localStringByKey("lk_all_courses"), plat::Value(0));
      break;
    case appfw::BoardSignal::FREE_DATAS:
      for (long long tab = 1; tab <= 3; ++tab)
        if (const auto list = listView(tab)) list->removeModelObserver();
      break;
    default:
      break;
  }
}

// Runs once per view creation, in an order that matters: curListTag_ is set before the segment bar
// and the scroll offset are derived from it, and the lists exist before the first load at the end.
// The notification handlers hold the screen weakly, so they don't keep it alive.
void QACtrl::createViews() {
  const auto me = self<QACtrl>();
  const std::weak_ptr<QACtrl> weakSelf = me;
  plat::NotificationCenter::defaultCenter()->addObserver(me, qa::kAskChooseThemePressed,
                                                         [weakSelf](const plat::Notification& n) {
                                                           if (const auto s = weakSelf.lock())
                                                             s->onChooseScemeButtonPressed(n);
                                                         });
  // Shown before the shell had the trains (a first start), the screen asked for nothing.
  plat::NotificationCenter::defaultCenter()->addObserver(
      me, qa::kTrainListLoaded, [weakSelf](const plat::Notification&) {
        // Acts only while the screen is waiting for trains. A notice that finds the cache still
        // empty leaves the flag set for the next one; the first that finds trains clears it, so
        // later notices don't reload the list again.
        const auto s = weakSelf.lock();
        if (!s || !s->trainsUnknown_ || !s->trainListModle_) return;
        s->trainListModle_->loadCache();
        if (s->trainListModle_->contentArray().empty()) return;
        s->trainsUnknown_ = false;
        s->updateData();
      });
  curListTag_ = 1;

  auto back = barButton(40, "faq_bak_normal", "faq_bak_click");
  back->addTarget(me, &QACtrl::leftButtonPress, plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
  navigationItem().setTitle(localStringByKey("lk_my_study"));
  auto filter = barButton(30, "faq_select_normal", "faq_select_click");
  filter->addTarget(me, &QACtrl::filterButtonPressed, plat::kTouchUpInside);
  navigationItem().setRightBarButtonItems({std::make_shared<plat::BarButtonItem>(filter)});
  // As a tab of the learning shell no navigation bar shows the items above: the screen's own bar
  // is what the learner sees there, so it offers the filter too (pushed, the navigation bar
  // covers it).
  navigationView()->setRightBtnTitle("", "faq_select_normal", "faq_select_click", kFilterButtonTag);
  setLeftPanPopCtrlEnabled(false);

  const bool before7 = systemVersionLowerThan("7.0");
  const double width = view()->frame().size.width;
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  JWSegmentView::Config config;
  config.m_position = 1;
  config.m_bgColor = colours.segbackgroundColor;
  config.m_btnSlideBgName = "segment_bg2.png";
  config.m_btnSlideColor = colours.segselectedColor;
  config.m_btnSlideSize = {width / 3, 2};
  config.m_btnTitleColor = colours.segunselectedColor;
  config.m_btnSpace = 0;
  config.m_btnSize = {width / 3, 30};
  config.m_btnPoint = {0, 0};
  // The slider is 2 points high and starts at 42, so it ends on the lower edge of the 44-point
  // bar.
  config.m_btnBgPoint = {0, 42};
  segmentView_ = std::make_shared<JWSegmentView>(plat::Rect{{0, before7 ? 44.0 : 64.0}, {width, 44}}, config);
  std::vector<CBank> items;
  for (const auto& tab : kTabs)
    items.push_back({tab.itemId, localStringByKey(tab.titleKey)});
  segmentView_->setBtnMsgArray(std::move(items));
  segmentView_->setBackgroundColor(plat::Color::clearColor());
  segmentView_->setSegmentSelectDelegate(me);
  view()->addSubview(segmentView_);
  segmentView_->showJWSegment();
  // Selects item 201 for tab 1. If the bar reports this back, jwSegmentSelectBtn drops it because
  // the tab is already current, so no analytics or reload result while the scroll view is still
  // missing.
  segmentView_->setBtnSelect(curListTag_ + 200);
  segmentView_->setBtnTitleColor(colours.segselectedColor, plat::kStateSelected);

  // The paged area starts 2 points above the segment bar's lower edge (64 + 44 = 108, against
  // 106), and the + 2 in the height makes up for it: 106 + (H - 64 - 44 + 2) = H, the bottom of
  // the view. The older layout works out the same from 86. Change both numbers together.
  const double top = before7 ? 86 : 106;
  const double height = view()->frame().size.height - (before7 ? 44 : 64) - 44 + 2;
  scrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, top}, {width, height}});
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>(me));
  scrollView_->setContentSize({3 * width, height});
  scrollView_->setContentOffset({(curListTag_ - 1) * width, 0}, false);
  view()->addSubview(scrollView_);

  // The pointers follow the order of kTabs, so list i lies at i * width and belongs to tab i + 1.
  // Reordering one without the other would show a list under the wrong tab.
  std::shared_ptr<MyQAQuestionView>* lists[] = {&myQuestions_, &allQuestions_, &goodQuestions_};
  for (int i = 0; i < 3; ++i) {
    auto list = MyQAQuestionView::initWithFrame({{i * width, 0}, {width, height}}, kTabs[i].listType);
    list->delegate = me;
    list->courseId = courseId_;
    scrollView_->addSubview(list);
    *lists[i] = list;
  }
  myQuestions_->type = 0;
  allQuestions_->type = 1;

  myLastQaType_ = std::make_shared<LastQaType>();
  // Replaces a target set by key before the views were made. reloadTab later stores the last tab
  // under this id.
  targetId_ = qa::currentTargetText();
  myQuestions_->needToloadQaListData();
}

// Ignores unknown items and the tab already shown, so selecting the current one again has no
// effect. curListTag_ changes at once, before the delayed reload, so an updateData in between
// already addresses the new tab.
void QACtrl::jwSegmentSelectBtn(long long itemId) {
  const long long tab = itemId - 200;
  const Tab* info = tabOf(tab);
  if (!info || tab == curListTag_) return;
  curListTag_ = tab;
  qa::sendAnalytics(info->analyticsName, info->analyticsParam);
  if (scrollView_) scrollView_->setContentOffset({(tab - 1) * scrollView_->frame().size.width, 0}, true);
  const std::weak_ptr<QACtrl> weakSelf = self<QACtrl>();
  // The tab is captured by value: two quick switches reload both lists, each under its own number.
  // The weak pointer lets the screen go away during the wait.
  plat::DispatchQueue::main()->after(qa::seconds(kReloadDelaySeconds), [weakSelf, tab] {
    if (const auto me = weakSelf.lock()) me->reloadTab(tab);
  });
}

void QACtrl::reloadTab(long long tab) {
  const Tab* info = tabOf(tab);
  const auto list = listView(tab);
  if (!info || !list) return;
  // Offline the list says in its own empty state, once, what it lacks, and loads by itself when
  // the network returns.
  list->courseId = courseId_;
  list->needToloadQaListData();
  if (!myLastQaType_) myLastQaType_ = std::make_shared<LastQaType>();
  // What is stored is the list type, not the tab number: tab 2 stores 3.
  myLastQaType_->setLastQaType(targetId_, plat::Value(info->listType));
}

void QACtrl::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != scrollView_.get()) return;
  const double width = scrollView.frame().size.width;
  if (width <= 0) return;
  // Rounds the offset to the nearest page, counted from 0. With a width of 320, an offset of 320
  // gives floor(0.5) + 1 = 1 and item 202; an offset of 0 gives floor(-0.5) + 1 = 0 and item 201.
  // The width check above keeps the division from meeting zero.
  const long long page =
      static_cast<long long>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
  if (page != 3 && segmentView_) segmentView_->setBtnSelect(kFirstItemId + page);
}

void QACtrl::updateData() {
  const auto list = listView(curListTag_);
  if (!list) return;
  list->courseId = courseId_;
  list->needToloadQaListData();
}

// Clears the filter and the course remembered for asking, but loads nothing: the caller follows
// with "updateData" or the next appearance does it.
void QACtrl::resetCourseChoose() {
  courseId_.reset();
  qaChooseThemeId_ = plat::Value();
  qaChooseThemeTitle_.reset();
  for (long long tab = 1; tab <= 3; ++tab)
    if (const auto list = listView(tab)) list->courseId.reset();
}

void QACtrl::showQAdetail(const std::shared_ptr<MyQADetailView>& detail) {
  if (const auto nav = nearestNavigationController()) nav->pushViewController(detail, true);
}

std::shared_ptr<plat::NavigationController> QACtrl::nearestNavigationController() {
  if (auto nav = navigationController()) return nav;
  // Embedded in the study home: the navigation of the screen whose view holds this one.
  for (auto v = isViewLoaded() ? view()->superview() : nullptr; v; v = v->superview())
    if (const auto owner = v->viewController())
      if (auto nav = owner->navigationController()) return nav;
  return nullptr;
}

void QACtrl::selectCurrentTheme(const std::string& title, const plat::Value& courseId) {
  courseId_ = std::to_string(courseId.integerValue());
  coueseTitle_ = title;
}

// Prepares what both uses share; choosetype is 0 for the list filter and 1 for the course of a new
// question. The screen must be a CourseChooseScreen and a view controller as well. Checking both
// here means the callers' later cast, made for the push, can't give null.
std::shared_ptr<CourseChooseScreen> QACtrl::makeCourseChoice(long long choosetype) {
  auto screen = plat::ClassFactory::shared().create(CourseChooseScreen::kClassName);
  auto choice = std::dynamic_pointer_cast<CourseChooseScreen>(screen);
  if (!choice || !std::dynamic_pointer_cast<plat::ViewController>(screen)) {
    writeDebugTrace("QACtrl: no course choice screen is registered");
    return nullptr;
  }
  choice->setChoosetype(choosetype);
  choice->setDelegate(self<QACtrl>());
  choice->setMyType("QA");
  choice->setTargetId(QAPath::currentStudyTarget());
  return choice;
}

void QACtrl::filterButtonPressed() {
  qa::sendAnalytics("EL_my_QA1_filter", "筛选");
  const auto choice = makeCourseChoice(0);
  if (!choice) return;
  choice->setCourse_Title(coueseTitle_.value_or(localStringByKey("lk_all_courses")));
  choice->loadData();
  if (const auto nav = navigationController())
    nav->pushViewController(std::dynamic_pointer_cast<plat::ViewController>(choice), true);
}

void QACtrl::onChooseScemeButtonPressed(const plat::Notification& notification) {
  // Only the Q&A screen the learner sees takes the panel's course step.
  if (!isViewLoaded() || !view()->window()) return;
  // The typed text is kept here because the ask screen is created anew on return. The panel is
  // dismissed for recall before the choice opens; that recalled state is how changeQACoueseTitle
  // knows the answer belongs to the question.
  askContent_ = notification.object.stringValue();
  appfw::FloatingPanel::shared()->dismissForRecall();
  const auto choice = makeCourseChoice(1);
  if (!choice) return;
  choice->setCourse_Title(qaChooseThemeTitle_.value_or(""));
  choice->setCourseId(qaChooseThemeId_);
  choice->setIsAskThemeChoose(true);
  choice->loadData();
  if (const auto nav = nearestNavigationController())
    nav->pushViewController(std::dynamic_pointer_cast<plat::ViewController>(choice), true);
}

// With the panel recalled, the choice goes to a new ask screen and is remembered to preselect it
// next time; the list filter stays untouched. Otherwise it becomes the filter, and the host is
// told first.
void QACtrl::changeQACoueseTitle(const std::string& title, const plat::Value& courseId) {
  const auto panel = appfw::FloatingPanel::shared();
  if (panel->isRecalled()) {
    panel->clearRecalled();
    auto screen = plat::ClassFactory::shared().create(RZFAQAskScreen::kClassName);
    qaChooseThemeId_ = courseId;
    qaChooseThemeTitle_ = title;
    const auto ask = std::dynamic_pointer_cast<RZFAQAskScreen>(screen);
    const auto controller = std::dynamic_pointer_cast<plat::ViewController>(screen);
    if (!ask || !controller) {
      writeDebugTrace("QACtrl: no FAQ ask screen is registered");
      return;
    }
    ask->setUsingIn(1);
    ask->setCourseId(courseId);
    ask->setCourseTitle(title);
    ask->setAskContent(askContent_.value_or(""));
    panel->present(controller, false);
    return;
  }
  if (const auto host = delegate.lock()) host->selectCurrentTheme(title, courseId);
  courseId_ = std::to_string(courseId.integerValue());
  coueseTitle_ = title;
  // Offline the choice is still kept in courseId_, and the list receives it at the next updateData
  // or reloadTab.
  if (const auto list = listView(curListTag_); list && RZPubFunction::isConnectNetWork()) {
    list->courseId = courseId_;
    list->needToloadQaListData();
  }
}

void QACtrl::defaultMsgCenter(long long tag) {
  // The filter's tag is taken here before the base class sees it; other tags keep the drawer's
  // handling.
  if (tag == kFilterButtonTag) {
    filterButtonPressed();
    return;
  }
  CenterDrawerViewController::defaultMsgCenter(tag);
}

void QACtrl::leftButtonPress() {
  if (const auto nav = nearestNavigationController()) nav->popViewController(true);
}
