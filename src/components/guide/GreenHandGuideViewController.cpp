/*
 * Builds the guide's pages side by side in a scroll view and keeps the page control in step with
 * it in both directions. The controller creates the view early so that its settings can be filled
 * in, then viewDidLoad() sizes it and calls setImgArray(), which does the building. Settings and
 * size are read at that moment, so later changes to them do not alter pages already built. Button
 * taps go through goStartUse() and toolBtnClick() to the callbacks, which may be empty.
 */
#include "components/guide/GreenHandGuideViewController.h"

#include <cmath>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"

GreenHandGuideView::GreenHandGuideView(plat::Rect frame)
    : plat::View(frame),
      scrollView_(std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, frame.size})),
      pageControl_(std::make_shared<plat::PageControl>()) {
  scrollView_->setPagingEnabled(true);
  scrollView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBounces(false);
  addSubview(scrollView_);
}

void GreenHandGuideView::setImgArray(std::vector<plat::Image> images) {
  imgArray_ = std::move(images);
  // Done here and not in the constructor, because no shared pointer to this view exists while it
  // is being constructed.
  scrollView_->setDelegate(std::dynamic_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  const double width = bounds().width(), height = bounds().height();
  scrollView_->setFrame({{0, 0}, bounds().size});
  for (const auto& view : scrollView_->subviews())
    view->removeFromSuperview();
  finishButtons_.clear();
  toolButtons_.clear();
  const std::size_t count = imgArray_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // At a width of 320, three images start at 0, 320 and 640. An empty image still takes its
    // place as a white page, so positions and page numbers keep matching.
    auto imageView =
        std::make_shared<plat::ImageView>(plat::Rect{static_cast<double>(i) * width, 0, width, height});
    if (imgArray_[i].isEmpty()) {
      imageView->setBackgroundColor(plat::Color::whiteColor());
    } else {
      imageView->setImage(imgArray_[i]);
    }
    // The buttons are subviews of the image view, so it must accept touches for them to receive
    // any.
    imageView->setUserInteractionEnabled(true);
    if (i + 1 == count || buttonShowAllPage) addButtonsToImageView(imageView);
    scrollView_->addSubview(imageView);
  }
  // A content height of 0 leaves nothing to scroll vertically; three pages of 320 give a width of
  // 960.
  scrollView_->setContentSize({static_cast<double>(count) * width, 0});

  // With a height of 800 and a blank of 0.1, the control starts at 800 * 0.9 - 20 = 700 and ends
  // at 720, leaving 80 below it.
  pageControl_->setFrame({0, height * (1 - pageControlBelowBlankPercent) - 20, width, 20});
  pageControl_->setNumberOfPages(static_cast<long>(count));
  pageControl_->setHidesForSinglePage(false);
  pageControl_->setHidden(count <= 1);
  pageControl_->setPageIndicatorTintColor(pageIndicatorTintColor.value_or(plat::Color::rgba(0, 0, 1)));
  pageControl_->setCurrentPageIndicatorTintColor(
      currentPageIndicatorTintColor.value_or(plat::Color::rgba(1, 0, 0)));
  pageControl_->addTarget(std::static_pointer_cast<GreenHandGuideView>(plat::shared(this)),
                          &GreenHandGuideView::goPage, plat::kValueChanged);
  // Added after the scroll view, so it is drawn over the pages.
  addSubview(pageControl_);
}

void GreenHandGuideView::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const double width = scrollView.frame().width();
  // Guards the division below against a scroll view that has no size yet. With a width of 320, an
  // offset of 640 gives page 2, counted from 0.
  if (width <= 0) return;
  pageControl_->setCurrentPage(static_cast<long>(std::floor(scrollView.contentOffset().x / width)));
}

// The reverse of scrollViewDidEndDecelerating(): page 2 at a width of 320 moves the offset to 640,
// without animation.
void GreenHandGuideView::goPage() {
  scrollView_->setContentOffset(
      {static_cast<double>(pageControl_->currentPage()) * scrollView_->frame().width(), 0}, false);
}

void GreenHandGuideView::goStartUse() {
  if (guideCompleteBlock) guideCompleteBlock();
}

void GreenHandGuideView::toolBtnClick() {
  if (toolClickBlock) toolClickBlock();
}

std::shared_ptr<plat::Button> GreenHandGuideView::addButton(const std::shared_ptr<plat::ImageView>& imageView,
                                                            const plat::Image& image,
                                                            void (GreenHandGuideView::*action)()) {
  auto button = std::make_shared<plat::Button>(plat::Rect{}, plat::Button::Type::Custom);
  const double viewWidth = imageView->frame().width();
  const double w = viewWidth * finishButtonWidthPercent;
  double h = w / 3;
  if (!image.isEmpty() && image.width() > 0) {
    // The height follows the image's proportions. At a page width of 320 and a fraction of 0.2 the
    // button is 64 wide, so a 200 by 100 image makes it 32 high. Without a usable image it is a
    // white box a third as high as wide, and the width test above avoids a division by zero.
    h = w * image.height() / image.width();
    button->setBackgroundColor(plat::Color::clearColor());
    button->setImage(image, plat::kStateNormal);
  } else {
    button->setBackgroundColor(plat::Color::whiteColor());
  }
  const double bottom = bounds().height() * (1 - finishButtonBelowBlankPercent);
  button->setFrame({(viewWidth - w) / 2, bottom - h, w, h});
  button->addTarget(std::static_pointer_cast<GreenHandGuideView>(plat::shared(this)), action,
                    plat::kTouchUpInside);
  imageView->addSubview(button);
  return button;
}

void GreenHandGuideView::addButtonsToImageView(const std::shared_ptr<plat::ImageView>& imageView) {
  auto finish = addButton(imageView, finishButtonImage, &GreenHandGuideView::goStartUse);
  finishButtons_.push_back(finish);
  if (toolBtnHide) return;
  // The tool button shares the finish button's width and bottom settings, so both start out
  // centred in the same spot and are moved apart below.
  auto tool = addButton(imageView, toolButtonImage, &GreenHandGuideView::toolBtnClick);
  toolButtons_.push_back(tool);
  const double width = imageView->frame().width();
  // The free width is split into three equal gaps. For a page of 320 and two buttons of 64, the
  // gap is (320 - 128) / 3 = 64, which puts the buttons at 64 and 192.
  const double gap = (width - finish->frame().width() - tool->frame().width()) / 3;
  finish->setFrame({gap, finish->frame().y(), finish->frame().width(), finish->frame().height()});
  tool->setFrame(
      {finish->frame().maxX() + gap, tool->frame().y(), tool->frame().width(), tool->frame().height()});
}

GreenHandGuideViewController::GreenHandGuideViewController()
    : guideViews_(std::make_shared<GreenHandGuideView>()) {}

void GreenHandGuideViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  // The frame and colours come before setImgArray(), which lays the pages out from the current
  // bounds; with the default empty frame every page would have zero size.
  guideViews_->setFrame(plat::Screen::main().bounds());
  guideViews_->pageIndicatorTintColor = plat::Color::whiteColor();
  guideViews_->currentPageIndicatorTintColor = plat::Color::rgba(0.5, 0.5, 0.5);
  guideViews_->setImgArray(arrayUIImage);
  view()->addSubview(guideViews_);
}
