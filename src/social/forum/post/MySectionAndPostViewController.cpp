/*
 * Shows two child pages side by side in a paging scroll view, with a segmented control in the
 * navigation bar to switch between them. Taps, swipes and the opening choice all end in
 * showViewAtIndex, which creates a child the first time it is needed. `pageId_` decides both which
 * child opens first and which inner tab that child starts on. The control exists only inside a
 * navigation controller, so code that uses it later tests for it first.
 */
#include "social/forum/post/MySectionAndPostViewController.h"

#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/ForumListPages.h"
#include "uikit/QYVNavigationExtensions.h"

// The header comes before the content, because initContentView picks the first segment on the
// control made there.
void MySectionAndPostViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  initNavigationHeader();
  initContentView();
}

void MySectionAndPostViewController::initNavigationHeader() {
  const auto navigation = navigationController();
  if (!navigation) return;
  navigation->setNavigationBarHidden(false, false);
  // The back button goes only to a page that hides the bottom bar; the closure holds the page
  // weakly because the page's own navigation item keeps the button.
  if (hidesBottomBarWhenPushed()) {
    std::weak_ptr<MySectionAndPostViewController> weak = plat::shared(this);
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                      ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                        if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                      });
  }
  const double W = view()->frame().width();
  segmentControl_ = std::make_shared<QYVSegmentedControl>(plat::Rect{W / 7, kTopHeight, W * 3 / 4, 44}, 2);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  segmentControl_->backgroundImageView()->setImage(plat::Image());
  segmentControl_->setTitleArray({ForumComponentHelper::localizedString(kSectionTitleKey),
                                  ForumComponentHelper::localizedString(kPostTitleKey)});
  if (const auto color = ForumComponentHelper::colorWithKey(kNormalTitleColorKey))
    segmentControl_->setNormalTitleColor(*color);
  // The indicator is half the control wide, one of two segments, and sits on its lower edge: 39 +
  // 5 makes the control's height of 44.
  segmentControl_->scrollImageView()->setFrame({0, 39, segmentControl_->frame().width() / 2, 5});
  segmentControl_->scrollImageView()->setImage(ForumComponentHelper::imageNamed(kIndicatorImage));
  navigationItem().setTitleView(segmentControl_);
}

void MySectionAndPostViewController::initContentView() {
  const double W = view()->frame().width();
  // The tab bar's height is taken off only when that bar stays on screen.
  const double H = view()->frame().height() - kTopHeight - (hidesBottomBarWhenPushed() ? 0 : kTabBarHeight);
  contentScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{0, kTopHeight, W, H});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * W, H});
  contentScrollView_->setPagingEnabled(true);
  view()->addSubview(contentScrollView_);

  // Page ids 2 and 3 open on the posts, all others on the sections. Id 3 also starts the posts
  // child on its second tab, as id 1 does for the sections child (see showViewAtIndex).
  const long first = pageId_ == 2 || pageId_ == 3 ? 1 : 0;
  if (segmentControl_) {
    segmentControl_->setSelectIndex(first);
    // Called directly so that the scroll position and the child follow the opening segment whether
    // or not setSelectIndex tells the delegate.
    segmentedControlDidChangeToIndex(*segmentControl_, first);
  } else {
    contentScrollView_->setContentOffset({first * W, 0}, false);
    showViewAtIndex(first);
  }
}

// The child is made as the animated scroll starts, so the page sliding in is not blank until the
// scroll ends.
void MySectionAndPostViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(static_cast<long>(index));
}

// A tap on the segment already selected refreshes its list. showViewAtIndex runs first, which
// gives a child that could not be created before another try; if there is still none, the cast
// gives null and nothing happens.
void MySectionAndPostViewController::segmentedControlDidClickCurrentIndex(QYVSegmentedControl&,
                                                                          long long index) {
  if (index != 0 && index != 1) return;
  showViewAtIndex(static_cast<long>(index));
  const auto& child = index == 0 ? myGroupViewController_ : postListViewController_;
  if (auto* const page = dynamic_cast<ForumIndexedPage*>(child.get())) page->refreshTableView();
}

// Returns null when the factory has no page to give; the caller's member then stays empty, and the
// next showing tries again.
plat::ViewControllerPtr MySectionAndPostViewController::makeChild(const char* className, double x,
                                                                  long firstTab) {
  auto child = ForumScreenFactory::create(className, plat::Value::dictionary());
  if (!child) return nullptr;
  child->setHidesBottomBarWhenPushed(hidesBottomBarWhenPushed());
  // Joined before its view is first asked for, so whatever the child does while making its view
  // already finds this page as its parent.
  addChildViewController(child);
  const auto bounds = contentScrollView_->frame();
  child->view()->setFrame({x, 0, bounds.width(), bounds.height()});
  if (auto* const page = dynamic_cast<ForumIndexedPage*>(child.get())) page->changeIndex(firstTab);
  contentScrollView_->addSubview(child->view());
  return child;
}

// Each child is created once and then kept. `firstTab` is used only at that moment, so later
// switches leave the child on the tab the person chose.
void MySectionAndPostViewController::showViewAtIndex(long index) {
  if (index == 0 && !myGroupViewController_) {
    myGroupViewController_ = makeChild(kSectionsClass, 0, pageId_ == 1 ? 1 : 0);
  } else if (index == 1 && !postListViewController_) {
    postListViewController_ = makeChild(kPostsClass, view()->frame().width(), pageId_ == 3 ? 1 : 0);
  }
}

void MySectionAndPostViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (!segmentControl_) return;
  const double contentWidth = scrollView.contentSize().width;
  if (contentWidth > 0) {
    auto frame = segmentControl_->scrollImageView()->frame();
    // Moves the indicator in step with the scroll. The content is two pages wide, so a full page
    // moves it half the control: with pages of 400 and a control of 300, an offset of 200 gives
    // 200 / 800 * 300 = 75.
    frame.origin.x = scrollView.contentOffset().x / contentWidth * segmentControl_->frame().width();
    segmentControl_->scrollImageView()->setFrame(frame);
  }
  // Only a finger drag changes the selected segment here, at the halfway point: 200 / 400 = 0.5
  // rounds to 1. During an animated scroll from a tap the segment is already right and must not
  // flip back on the way.
  if (scrollView.isDragging() && scrollView.frame().width() > 0)
    segmentControl_->setSelectIndex(
        static_cast<long long>(std::round(scrollView.contentOffset().x / scrollView.frame().width())));
}

// A swipe creates its child here, once the scroll has come to rest. Paging stops on whole pages,
// so cutting off the fraction gives the index: 400 / 400 = 1.
void MySectionAndPostViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (scrollView.bounds().width() <= 0) return;
  const auto index = static_cast<long>(scrollView.contentOffset().x / scrollView.bounds().width());
  if (segmentControl_) segmentControl_->setSelectIndex(index);
  showViewAtIndex(index);
}

void MySectionAndPostViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void MySectionAndPostViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // Hides the bar again for a previous page that had it hidden, as initNavigationHeader showed it.
  // Being covered by a pushed page is not leaving, so the bar is then left alone.
  if ((isBeingDismissed() || isMovingFromParentViewController()) && isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}
