/*
 * Couples the header's segmented control with a two-page scroll view. Choosing a segment scrolls
 * the content and makes that segment's child on first use, and the changing offset in turn moves
 * the indicator strip under the titles. The children stay cached in their members, so switching
 * back keeps their state. The navigation bar's state is recorded in initNavigationHeader and
 * consulted again whenever the page appears or disappears.
 */
#include "social/forum/sections/SectionListViewController.h"

#include <cstdlib>

#include "platform/app/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/ForumListPages.h"

SectionListViewController::~SectionListViewController() {
  if (contentScrollView_) contentScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>());
}

// atoi reports no error: text that does not start with a number gives 0, which selects the hot
// page's first tab.
int SectionListViewController::pageNumber() const {
  return std::atoi(pageId_.c_str());
}

void SectionListViewController::viewDidLoad() {
  ForumBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kViewBackgroundColorKey));
}

void SectionListViewController::initContentView() {
  ForumBaseViewController::initContentView();
  const double W = view()->frame().width();
  // With W = 375 the control is 281.25 wide and ends at y = 64, where the content begins.
  segmentControl_ = std::make_shared<QYVSegmentedControl>(plat::Rect{W / 7, 20, W * 3 / 4, 44}, 2);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  segmentControl_->backgroundImageView()->setImage(plat::Image());
  segmentControl_->setTitleArray({ForumComponentHelper::localizedString(kFirstTitleKey),
                                  ForumComponentHelper::localizedString(kSecondTitleKey)});
  if (const auto color = ForumComponentHelper::colorWithKey(kNormalTitleColorKey))
    segmentControl_->setNormalTitleColor(*color);
  // The strip is half the control wide, one segment, and sits flush with its bottom edge: 39 + 5 =
  // 44.
  segmentControl_->scrollImageView()->setFrame({0, 39, segmentControl_->frame().width() / 2, 5});
  segmentControl_->scrollImageView()->setImage(ForumComponentHelper::imageNamed(kIndicatorImage));
  navigationHeader()->addSubview(segmentControl_);

  if (std::atof(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str()) >= 7)
    setAutomaticallyAdjustsScrollViewInsets(false);
  const double top = segmentControl_->frame().maxY();
  // With a view 667 high and the tab bar showing, 667 - 64 - 49 leaves 554.
  const double H = view()->frame().height() - top - (hidesBottomBarWhenPushed() ? 0 : kTabBarHeight);
  contentScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{0, top, W, H});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * W, H});
  contentScrollView_->setPagingEnabled(true);
  // The user cannot swipe between the pages. The offset changes through
  // segmentedControlDidChangeToIndex, which also makes the child, so a swipe would reach a page
  // not yet made.
  contentScrollView_->setScrollEnabled(false);
  view()->addSubview(contentScrollView_);

  const long first = pageNumber() == 3 ? 1 : 0;
  segmentControl_->setSelectIndex(first);
  // Called directly so that the first child is made during loading. It uses contentScrollView_, so
  // it must stay after the scroll view is built. Running twice for one index makes no second
  // child.
  segmentedControlDidChangeToIndex(*segmentControl_, first);
}

void SectionListViewController::initNavigationHeader() {
  ForumBaseViewController::initNavigationHeader();
  const auto navigation = navigationController();
  // Must be read before the bar is hidden below, or it would record this page's own change and
  // viewWillDisappear would not bring the bar back.
  isBeforeNavHidden_ = navigation && navigation->isNavigationBarHidden();
  isNextNavHidden_ = true;
  if (navigation) navigation->setNavigationBarHidden(true, false);
  const auto header = navigationHeader();
  header->setupLeftButtonWithDefaultImage();
  const auto image = ForumComponentHelper::imageNamed(kRightButtonImage);
  header->setupRightButtonNormalStateImage(image, image);
}

void SectionListViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(static_cast<long>(index));
}

// A tap on the segment already chosen refreshes its page. It looks at the members, not the
// accessors, so it never makes a child. An unknown index, a child not yet made or one that is no
// ForumIndexedPage is ignored.
void SectionListViewController::segmentedControlDidClickCurrentIndex(QYVSegmentedControl&, long long index) {
  const plat::ViewControllerPtr* child = index == 0   ? &hotCommunityController_
                                         : index == 1 ? &myGroupViewController_
                                                      : nullptr;
  if (!child) return;
  if (auto* const page = dynamic_cast<ForumIndexedPage*>(child->get())) page->refreshTableView();
}

void SectionListViewController::showViewAtIndex(long index) {
  if (index == 0)
    hotCommunityController();
  else if (index == 1)
    myGroupViewController();
}

// Returns null when the factory has no page for the name. Otherwise it follows the platform's
// order for child controllers: add the child, insert its view, then tell it that the move is done.
plat::ViewControllerPtr SectionListViewController::makeChild(const char* className, double x) {
  auto child = ForumScreenFactory::create(className, plat::Value::dictionary());
  if (!child) return nullptr;
  addChildViewController(child);
  child->setHidesBottomBarWhenPushed(hidesBottomBarWhenPushed());
  const auto size = contentScrollView_->frame().size;
  child->view()->setFrame({x, 0, size.width, size.height});
  // Compared as a std::string because == on two char pointers would compare addresses. Only the
  // hot page has its inner tab chosen here: page 2 gives index 1, all others 0.
  if (className == std::string(kHotClassName))
    if (auto* const page = dynamic_cast<ForumIndexedPage*>(child.get()))
      page->changeIndex(pageNumber() == 2 ? 1 : 0);
  contentScrollView_->addSubview(child->view());
  child->didMoveToParentViewController(this);
  return child;
}

const plat::ViewControllerPtr& SectionListViewController::hotCommunityController() {
  // If makeChild fails the member stays null, so the next call tries again.
  if (!hotCommunityController_) hotCommunityController_ = makeChild(kHotClassName, 0);
  return hotCommunityController_;
}

// Sits one view width to the right, which is where the offset for index 1 lands.
const plat::ViewControllerPtr& SectionListViewController::myGroupViewController() {
  if (!myGroupViewController_)
    myGroupViewController_ = makeChild(kSubscriptionClassName, view()->frame().width());
  return myGroupViewController_;
}

void SectionListViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get() || !segmentControl_) return;
  const double contentWidth = scrollView.contentSize().width;
  if (contentWidth <= 0) return;
  auto frame = segmentControl_->scrollImageView()->frame();
  // Maps the offset to the control's width. With W = 375, an offset of 375 in 750 gives half of
  // 281.25, about 140.6, the start of the second segment. The checks above rule out other scroll
  // views and a division by zero.
  frame.origin.x = scrollView.contentOffset().x / contentWidth * segmentControl_->frame().width();
  segmentControl_->scrollImageView()->setFrame(frame);
}

void SectionListViewController::rightHeaderButtonClick(plat::Control&) {
  if (const auto container = drawer()) container->open();
}

void SectionListViewController::leftHeaderButtonClick(plat::Control&) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// The page ignores touches from here until the drawer has fully closed, so it stays inactive while
// the menu is open.
void SectionListViewController::drawerControllerWillOpen(BXWDrawerController&) {
  view()->setUserInteractionEnabled(false);
}

void SectionListViewController::drawerControllerDidClose(BXWDrawerController&) {
  view()->setUserInteractionEnabled(true);
}

void SectionListViewController::viewWillAppear(bool animated) {
  ForumBaseViewController::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // True means the bar was already hidden when this page arrived, so the branches below skip the
  // call or its animation.
  const bool both = isBeforeNavHidden_ && isNextNavHidden_;
  const auto back = navigationHeader()->leftButton();
  // A stack of one has nothing to pop, so the back button is hidden.
  if (navigation->viewControllers().size() <= 1) {
    if (!both) navigation->setNavigationBarHidden(true, false);
    if (back) back->setHidden(true);
    isShowBackButton_ = false;
  } else {
    navigation->setNavigationBarHidden(true, !both);
    if (back) back->setHidden(false);
    isShowBackButton_ = true;
  }
}

void SectionListViewController::viewWillDisappear(bool animated) {
  ForumBaseViewController::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // Separates being popped or dismissed from being covered by another page. On leaving, the bar
  // comes back only if it was showing at the start.
  const bool leaving = isBeingDismissed() || isMovingFromParentViewController();
  if ((leaving && !isBeforeNavHidden_) || (!leaving && hidesBottomBarWhenPushed() && !isNextNavHidden_))
    navigation->setNavigationBarHidden(false, true);
}
