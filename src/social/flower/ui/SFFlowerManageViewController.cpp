/*
 * Builds the segmented control and the paged scroll view, then fills the pages on demand. A
 * segment tap and the end of a swipe both lead to showContentForScollView, which records the tab,
 * sets the bar button and the back swipe, and makes the page if it is missing. While the view
 * scrolls, scrollViewDidScroll moves the indicator in step and, during a drag, selects the nearest
 * segment. Pages are kept once made, and the destructor detaches them.
 */
#include "social/flower/ui/SFFlowerManageViewController.h"

#include <cmath>
#include <mutex>

#include "container/KQPSkin.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "social/flower/ui/SFFlowerInfoListViewController.h"
#include "social/flower/ui/SFFlowerMessageViewController.h"
#include "social/flower/ui/SFReceiveFlowerRankViewController.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

// The factory is shared by all managers; the mutex covers both setting and copying it.
struct Factory {
  std::mutex mutex;
  SFFlowerManageViewController::MessagePageFactory make;
};
Factory& factory() {
  // A function-local static is built on first use, so setting the factory during static
  // initialization works too.
  static Factory f;
  return f;
}
// Clearing the factory brings back the built-in message page.
void resetFactory() {
  SFFlowerManageViewController::setMessagePageFactory(nullptr);
}

std::string text(const std::string& key) {
  return SFUtil::localizedString(key);
}

}  // namespace

void SFFlowerManageViewController::setMessagePageFactory(MessagePageFactory make) {
  plat::ResetRegistry::addOnce<&resetFactory>();
  std::lock_guard lock(factory().mutex);
  factory().make = std::move(make);
}

// A page destroyed before its view loaded has no scroll view. Otherwise the delegate is cleared,
// so a scroll view that lives longer does not call back into this object.
SFFlowerManageViewController::~SFFlowerManageViewController() {
  removeSubViewController();
  if (mainScrollView_) mainScrollView_->setDelegate({});
}

void SFFlowerManageViewController::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(plat::Color(234 / 255.0, 233 / 255.0, 231 / 255.0));
  navigationItem().setTitle(text("SFFlowerManageViewController_Title"));
  // The back button appears only when there is a page below this one in the stack.
  if (const auto navigation = navigationController(); navigation && navigation->viewControllers().size() >= 2)
    qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"), {},
                                      nullptr);

  switchButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 44, 30});
  switchButton_->titleLabel()->setFont(plat::Font::systemFont(14));
  switchButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  // Lets a long title shrink from 14 to 8 points (14 * 0.5714).
  switchButton_->titleLabel()->setMinimumScaleFactor(0.5714285714285714);
  if (auto color = SFUtil::colorWithKey("sendflower_topnav_right_btn_title"))
    switchButton_->setTitleColor(*color);
  switchButton_->setTitle(text("SFFlowerManageViewController_Most"));
  switchButton_->setBackgroundImage(SFUtil::imageNamed("sendflower_topnav_btn_bg.png"));
  // The page owns the button and the button keeps the handler, so a strong capture would be a
  // cycle.
  std::weak_ptr<SFFlowerManageViewController> weak =
      std::static_pointer_cast<SFFlowerManageViewController>(shared_from_this());
  switchButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->onSwitchMostOrNewest();
      },
      plat::kTouchUpInside);

  drawTabBarView();
  drawContentView();
  // The local copy keeps the preset tab even if the calls below come back through the delegate
  // methods.
  const std::int64_t index = currentSelectedIndex_;
  segmentedControl_->setSelectIndex(index);
  // Brings the preset tab into view without animation: tab 2 at a width of 320 gives an offset of
  // 640.
  mainScrollView_->setContentOffset({static_cast<double>(index) * mainScrollView_->bounds().size.width, 0});
  showContentForScollView(index);
}

// The view fills the navigation controller, bar included: the tabs start below the bar.
double SFFlowerManageViewController::barBottom() {
  const auto navigation = navigationController();
  if (!navigation || navigation->isNavigationBarHidden()) return 0;
  // With the status bar hidden only the height of the navigation bar counts.
  const double statusBar =
      plat::Application::shared().isStatusBarHidden() ? 0 : plat::Application::kStatusBarHeight;
  return statusBar + navigation->navigationBar()->barHeight();
}

void SFFlowerManageViewController::drawTabBarView() {
  segmentedControl_ = std::make_shared<QYVSegmentedControl>(
      plat::Rect{0, barBottom(), view()->bounds().size.width, kTabBarHeight}, 3);
  segmentedControl_->setTitleArray({text("SFFlowerManageViewController_WhoSendMe"),
                                    text("SFFlowerManageViewController_ISendWho"),
                                    text("SFFlowerManageViewController_Other")});
  if (auto color = SFUtil::colorWithKey("flowerManager_segmentedControl_normalTitle"))
    segmentedControl_->setNormalTitleColor(*color);
  if (auto color = SFUtil::colorWithKey("flowerManager_segmentedControl_selectTitle"))
    segmentedControl_->setSelectTitleColor(*color);
  segmentedControl_->setNormalTextFont(plat::Font::boldSystemFont(14));
  segmentedControl_->setSelectTextFont(plat::Font::boldSystemFont(14));
  segmentedControl_->setDelegate(std::static_pointer_cast<SFFlowerManageViewController>(shared_from_this()));
  for (const auto& button : segmentedControl_->segmentArray()) {
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // Here the lower limit is 10 points (14 * 0.7143).
    button->titleLabel()->setMinimumScaleFactor(0.7142857142857143);
  }
  view()->addSubview(segmentedControl_);
}

void SFFlowerManageViewController::drawContentView() {
  const plat::Rect box = view()->bounds();
  // Takes what is left below the tabs: with a bar bottom of 64 and a view height of 568 it starts
  // at 101 and is 467 high.
  mainScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{
      0, barBottom() + kTabBarHeight, box.size.width, box.size.height - barBottom() - kTabBarHeight});
  mainScrollView_->setAutoresizingMask(plat::kFlexibleSize);
  mainScrollView_->setPagingEnabled(true);
  mainScrollView_->setBounces(false);
  mainScrollView_->setShowsHorizontalScrollIndicator(false);
  // A content height of 0 leaves nothing to scroll vertically, so paging is horizontal only.
  mainScrollView_->setContentSize({plat::Screen::main().bounds().size.width * 3, 0});
  mainScrollView_->setDelegate(std::static_pointer_cast<SFFlowerManageViewController>(shared_from_this()));
  // The paging pan waits until the edge swipe has failed; otherwise both would compete for a drag
  // from the screen edge.
  if (const auto navigation = navigationController())
    if (const auto edge = navigation->interactivePopGestureRecognizer())
      mainScrollView_->panGestureRecognizer()->requireGestureRecognizerToFail(edge);
  view()->addSubview(mainScrollView_);
}

// Needs the scroll view, whose bounds give the frame: page 2 at a width of 320 starts at x = 640.
// The child is added before its view and told last that the move is done, the order that view
// controller containment expects.
void SFFlowerManageViewController::place(const plat::ViewControllerPtr& child, int page) {
  addChildViewController(child);
  const plat::Size size = mainScrollView_->bounds().size;
  child->view()->setFrame({page * size.width, 0, size.width, size.height});
  mainScrollView_->addSubview(child->view());
  child->didMoveToParentViewController(this);
}

void SFFlowerManageViewController::createReceiveFlowerNewestController() {
  receivedList_ = std::make_shared<SFFlowerInfoListViewController>();
  // Must come before place, which asks for the child's view and so can start its first load.
  receivedList_->flowerInfoType = 0;
  place(receivedList_, 0);
}

void SFFlowerManageViewController::createReceiveFlowerMostController() {
  ranking_ = std::make_shared<SFReceiveFlowerRankViewController>();
  place(ranking_, 0);
}

void SFFlowerManageViewController::createSendFlowerNewestController() {
  sentList_ = std::make_shared<SFFlowerInfoListViewController>();
  sentList_->flowerInfoType = 1;
  place(sentList_, 1);
}

void SFFlowerManageViewController::createFlowerMessageViewController() {
  // The factory is copied under the lock and called outside it, so a factory that itself calls
  // setMessagePageFactory does not deadlock.
  MessagePageFactory make;
  {
    std::lock_guard lock(factory().mutex);
    make = factory().make;
  }
  messages_ = make ? make() : nullptr;
  // Also covers a factory that returns null.
  if (!messages_) messages_ = std::make_shared<SFFlowerMessageViewController>();
  place(messages_, 2);
}

// Meant for the end of the page's life: the member pointers stay set, so after a call
// showContentForScollView would not make these pages again.
void SFFlowerManageViewController::removeSubViewController() {
  for (const auto& child :
       std::vector<plat::ViewControllerPtr>{receivedList_, ranking_, sentList_, messages_}) {
    if (!child) continue;
    child->willMoveToParentViewController(nullptr);
    // Asking for the view of a child that never loaded it would create it just to remove it.
    if (child->isViewLoaded()) child->view()->removeFromSuperview();
    child->removeFromParentViewController();
  }
}

// May be called repeatedly for the same tab, since a page is made only while its pointer is null.
// An index outside 0-2 is recorded but changes nothing else.
void SFFlowerManageViewController::showContentForScollView(std::int64_t index) {
  currentSelectedIndex_ = index;
  const auto navigation = navigationController();
  const auto pop = navigation ? navigation->interactivePopGestureRecognizer() : nullptr;
  switch (index) {
    case 0:
      navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(switchButton_));
      // Only the view chosen by the list type is made; the other waits for the switch button.
      if (receiveFlowerListType_ == 0 && !receivedList_) createReceiveFlowerNewestController();
      if (receiveFlowerListType_ == 1 && !ranking_) createReceiveFlowerMostController();
      if (pop) pop->setEnabled(true);
      break;
    case 1:
      navigationItem().setRightBarButtonItem(nullptr);
      if (!sentList_) createSendFlowerNewestController();
      if (pop) pop->setEnabled(false);
      break;
    case 2:
      navigationItem().setRightBarButtonItem(nullptr);
      if (!messages_) createFlowerMessageViewController();
      if (pop) pop->setEnabled(false);
      break;
    default:
      break;
  }
}

// Hides one list and shows the other without destroying either, so switching back finds its rows
// still there. The missing page is made before setHidden, which would otherwise go through a null
// pointer.
void SFFlowerManageViewController::onSwitchMostOrNewest() {
  if (currentSelectedIndex_ != 0) return;
  if (receiveFlowerListType_ == 1) {
    receiveFlowerListType_ = 0;
    switchButton_->setTitle(text("SFFlowerManageViewController_Most"));
    if (ranking_) ranking_->view()->setHidden(true);
    if (!receivedList_) createReceiveFlowerNewestController();
    receivedList_->view()->setHidden(false);
  } else {
    receiveFlowerListType_ = 1;
    switchButton_->setTitle(text("SFFlowerManageViewController_Newest"));
    if (receivedList_) receivedList_->view()->setHidden(true);
    if (!ranking_) createReceiveFlowerMostController();
    ranking_->view()->setHidden(false);
  }
}

void SFFlowerManageViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  const double contentWidth = scrollView.contentSize().width;
  const double controlWidth = segmentedControl_->bounds().size.width;
  const auto& indicator = segmentedControl_->scrollImageView();
  if (indicator && contentWidth > 0) {
    plat::Rect frame = indicator->frame();
    // Maps the scroll offset to the control and centres the indicator on the tab. With a control
    // of 320, content of 960, an offset of 320 and an indicator of 60: 106.67 + 53.33 - 30 = 130,
    // so its centre is at 160, the middle of tab 1.
    frame.origin.x = scrollView.contentOffset().x / contentWidth * controlWidth +
                     controlWidth / static_cast<double>(kTabCount) * 0.5 - frame.size.width * 0.5;
    indicator->setFrame(frame);
  }
  const double pageWidth = scrollView.bounds().size.width;
  // Only a finger drag selects here. A tap from tab 0 to tab 2 scrolls across tab 1 without
  // selecting it. Rounding picks the nearer page: 170 / 320 = 0.53 gives tab 1.
  if (scrollView.isDragging() && pageWidth > 0)
    segmentedControl_->setSelectIndex(
        static_cast<long long>(std::round(scrollView.contentOffset().x / pageWidth)));
}

void SFFlowerManageViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const double pageWidth = scrollView.bounds().size.width;
  if (pageWidth <= 0) return;
  // Scrolling has stopped on a page, so the division gives its number: 640 / 320 = 2.
  const auto index = static_cast<std::int64_t>(std::fabs(scrollView.contentOffset().x / pageWidth));
  segmentedControl_->setSelectIndex(index);
  showContentForScollView(index);
}

// Moves to the tapped tab with animation but prepares its page at once, so the page is already in
// place while it slides in.
void SFFlowerManageViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  mainScrollView_->setContentOffset(
      {static_cast<double>(index) * view()->bounds().size.width, mainScrollView_->contentOffset().y}, true);
  showContentForScollView(index);
}
