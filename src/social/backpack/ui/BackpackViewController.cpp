/*
 * Shows the user's items and the gift box as two pages side by side in a paging scroll view, with
 * a segmented control as the navigation title. Dragging, tapping a segment and the preset first
 * index all change the page, and each ends in showContentForScollView, which creates the page's
 * controller on first use. The indicator follows the scroll offset, while the selected segment and
 * the label are set separately. viewDidLoad builds the title controls before the scroll view,
 * because the scroll callbacks use them without a null check.
 */
#include "social/backpack/ui/BackpackViewController.h"

#include <cmath>

#include "container/KQPSkin.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

// Space kept free above the pages. It is both the scroll view's y and taken off its height: a view
// 568 high leaves 504.
constexpr double kTop = 64;

}  // namespace

std::string BackpackViewController::titleAt(long index) const {
  const auto& titles = segmentedControl_->titleArray();
  // An index outside the titles gives empty text, so callers can pass a computed page number
  // unchecked.
  return index >= 0 && static_cast<std::size_t>(index) < titles.size()
             ? titles[static_cast<std::size_t>(index)]
             : "";
}

void BackpackViewController::viewDidLoad() {
  setTitle(BackpackUtil::localizedString("BPMyBackpackViewController_Title"));
  const auto page = view();
  auto background = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("backpack_bg.png"));
  background->setFrame(page->bounds());
  background->setAutoresizingMask(plat::kFlexibleSize);
  page->addSubview(background);

  const auto navigation = navigationController();
  // A back button is set only when there is a screen below this one to return to.
  if (navigation && navigation->viewControllers().size() > 1)
    qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                      plat::Image());

  segmentedControl_ =
      std::make_shared<QYVSegmentedControl>(plat::Rect{0, 0, kControlWidth, kControlHeight}, 2);
  segmentedControl_->setTitleArray(
      {BackpackUtil::localizedString("BackpackViewController_Segment_Title_Myback"),
       BackpackUtil::localizedString("BackpackViewController_Segment_Title_Giftbox")});
  // shared_from_this needs the controller to be owned by a shared_ptr already, so it must be made
  // with make_shared and not on the stack.
  segmentedControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(
      std::static_pointer_cast<BackpackViewController>(shared_from_this())));
  segmentedControl_->backgroundImageView()->setImage(BackpackUtil::imageNamed("backpack_title_bg.png"));
  // A colour the skin lacks is left unset, so the control keeps its own.
  if (const auto color = BackpackUtil::colorWithKey("backpack_segmentedControl_normalTitle"))
    segmentedControl_->setNormalTitleColor(*color);
  if (const auto color = BackpackUtil::colorWithKey("backpack_segmentedControl_selectTitle"))
    segmentedControl_->setSelectTitleColor(*color);
  segmentedControl_->setNormalTextFont(plat::Font::systemFont(12));
  segmentedControl_->setSelectTextFont(plat::Font::systemFont(12));
  const auto indicator = segmentedControl_->scrollImageView();
  indicator->setImage(BackpackUtil::imageNamed("backpack_tab_selected.png"));
  indicator->setFrame({0, 0, 80, kControlHeight});

  selectedLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 0, 80, kControlHeight});
  selectedLabel_->setBackgroundColor(plat::Color::clearColor());
  selectedLabel_->setFont(plat::Font::systemFont(12));
  selectedLabel_->setTextAlignment(plat::TextAlignment::Center);
  if (const auto color = BackpackUtil::colorWithKey("backpack_nav_selectLabel_text"))
    selectedLabel_->setTextColor(*color);
  selectedLabel_->setText(titleAt(0));
  // As a child of the indicator, the label moves with it and needs no positioning of its own; both
  // are 80 wide.
  indicator->addSubview(selectedLabel_);
  navigationItem().setTitleView(segmentedControl_);

  // Comes after the title controls, since opening on the gift box sets the segment and the label
  // from inside this call.
  drawContentView();
  backupNavigationData();
}

void BackpackViewController::viewWillAppear(bool) {
  switchNavigationBarForViewAppear();
}

void BackpackViewController::viewDidDisappear(bool) {
  switchNavigationBarForViewDisappear();
}

void BackpackViewController::viewDidLayoutSubviews() {
  // Layout can be asked for before drawContentView has made the scroll view.
  if (!mainScrollView_) return;
  const plat::Size size = view()->bounds().size;
  mainScrollView_->setFrame({0, kTop, size.width, std::max(0.0, size.height - kTop)});
  // Two pages wide, and zero high so that it does not scroll vertically: a width of 320 gives 640.
  mainScrollView_->setContentSize({2 * size.width, 0});
}

std::shared_ptr<plat::GestureRecognizer> BackpackViewController::screenEdgePanGestureRecognizer() const {
  const auto navigation = navigationController();
  if (!navigation) return nullptr;
  // The first edge recognizer on the navigation view is taken; null when there is none.
  for (const auto& recognizer : navigation->view()->gestureRecognizers())
    if (std::dynamic_pointer_cast<plat::ScreenEdgePanGestureRecognizer>(recognizer)) return recognizer;
  return nullptr;
}

void BackpackViewController::drawContentView() {
  const plat::Size size = view()->bounds().size;
  mainScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{0, kTop, size.width, std::max(0.0, size.height - kTop)});
  mainScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(
      std::static_pointer_cast<BackpackViewController>(shared_from_this())));
  mainScrollView_->setContentSize({2 * size.width, 0});
  mainScrollView_->setPagingEnabled(true);
  mainScrollView_->setShowsHorizontalScrollIndicator(false);
  mainScrollView_->setBounces(false);
  // Paging waits until the edge swipe has failed, so a swipe from the screen edge is not taken as
  // a page drag.
  if (const auto edge = screenEdgePanGestureRecognizer())
    mainScrollView_->panGestureRecognizer()->requireGestureRecognizerToFail(edge);
  view()->addSubview(mainScrollView_);
  showContentForScollView(0);
  // The first index is read here, while the view loads, so setFirstIndex has to be called before
  // that. The first page has already been created above. The segment and label are set by hand
  // because scrollViewDidScroll changes them only during a drag.
  if (firstIndex_ == 1) {
    mainScrollView_->setContentOffset({size.width, 0}, false);
    segmentedControl_->setSelectIndex(1);
    selectedLabel_->setText(titleAt(1));
    showContentForScollView(1);
  }
}

void BackpackViewController::createMyBackPackViewController() {
  myBackPackController_ = std::make_shared<BPMyBackpackViewController>();
  // Containment runs in a fixed order: add the child, add its view, then tell it that the move is
  // complete.
  addChildViewController(myBackPackController_);
  const plat::Size size = mainScrollView_->bounds().size;
  const auto page = myBackPackController_->view();
  page->setFrame({0, 0, size.width, size.height});
  page->setAutoresizingMask(plat::kFlexibleSize);
  mainScrollView_->addSubview(page);
  myBackPackController_->didMoveToParentViewController(this);
}

void BackpackViewController::createBPGiftBoxViewController() {
  giftBoxController_ = std::make_shared<BPGiftBoxViewController>();
  addChildViewController(giftBoxController_);
  const plat::Size size = mainScrollView_->bounds().size;
  const auto page = giftBoxController_->view();
  // Placed one page width to the right, where the offset for index 1 lands.
  page->setFrame({size.width, 0, size.width, size.height});
  page->setAutoresizingMask(plat::kFlexibleSize);
  mainScrollView_->addSubview(page);
  giftBoxController_->didMoveToParentViewController(this);
}

void BackpackViewController::showContentForScollView(long index) {
  const auto navigation = navigationController();
  const auto backSwipe = navigation ? navigation->interactivePopGestureRecognizer() : nullptr;
  if (index == 0) {
    if (!myBackPackController_) createMyBackPackViewController();
    // Leaving the gift box stops its audio and clears the play item, as its controller lives on
    // off screen.
    if (giftBoxController_) {
      giftBoxController_->stopPlayAudio();
      giftBoxController_->setPlayItem(nullptr);
    }
    if (backSwipe) backSwipe->setEnabled(true);
  } else {
    if (!giftBoxController_) createBPGiftBoxViewController();
    // With the back swipe off, a swipe to the right returns to the first page instead of leaving
    // the screen.
    if (backSwipe) backSwipe->setEnabled(false);
  }
}

void BackpackViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != mainScrollView_.get()) return;
  const double contentWidth = scrollView.contentSize().width;
  const double ratio = contentWidth > 0 ? scrollView.contentOffset().x / contentWidth : 0;
  const auto indicator = segmentedControl_->scrollImageView();
  plat::Rect frame = indicator->frame();
  const double controlWidth = segmentedControl_->frame().size.width;
  const auto titles = static_cast<double>(std::max<std::size_t>(1, segmentedControl_->titleArray().size()));
  // Centres the indicator on its segment. With pages 320 wide, a control 160 wide and an indicator
  // of 80, offset 0 gives 0 + 40 - 40 = 0 and offset 320 gives 80 + 40 - 40 = 80.
  frame.origin.x = ratio * controlWidth + (controlWidth / titles) * 0.5 - frame.size.width * 0.5;
  indicator->setFrame(frame);
  // Past this point only a finger's drag counts. In the animated scroll after a tap, the segment
  // and label are already at the target and would otherwise jump back midway.
  if (!scrollView.isDragging()) return;
  const double width = scrollView.frame().size.width;
  if (width <= 0) return;
  // Rounds to the nearer page, so the title changes at the halfway point: 150 of 320 gives 0, 170
  // gives 1.
  const long index = std::lround(static_cast<float>(scrollView.contentOffset().x / width));
  segmentedControl_->setSelectIndex(index);
  selectedLabel_->setText(titleAt(index));
}

void BackpackViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != mainScrollView_.get()) return;
  const double width = scrollView.frame().size.width;
  // Drops the fraction, which suits a scroll view at rest on a page: 320 / 320 gives 1.
  const long index = width > 0 ? static_cast<long>(std::fabs(scrollView.contentOffset().x / width)) : 0;
  segmentedControl_->setSelectIndex(index);
  showContentForScollView(index);
}

void BackpackViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  // The scroll is animated and not a drag, so the content and the label are updated here directly.
  // Index 1 on a view 320 wide scrolls to 320.
  mainScrollView_->setContentOffset({static_cast<double>(index) * view()->bounds().size.width, 0}, true);
  showContentForScollView(static_cast<long>(index));
  selectedLabel_->setText(titleAt(static_cast<long>(index)));
}
