/*
 * Builds a paged grid of titled picture buttons and reports taps by index. create constructs the
 * panel and then runs initSubViews, which sizes the scroll content, makes one button for each
 * title and sets up the page dots, in that order. A button's picture arrives through applyImage,
 * at once for a bundle name and from the loader's callback for an address. The tag links a tapped
 * button to its index, and the end of a scroll's deceleration moves the dots.
 */
#include "uikit/input/QYVMoreFunctionMainPanelView.h"

#include <cmath>

#include "foundation/categories/ZXUImageHelper.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVImageHelpers.h"

namespace {

// A function-local static is made on first use, so it depends on no start-up order. An empty
// function here means that pictures are loaded over the network.
QYVMoreFunctionMainPanelView::ImageLoader& loaderSlot() {
  static QYVMoreFunctionMainPanelView::ImageLoader loader;
  return loader;
}

void clearImageLoader() {
  loaderSlot() = nullptr;
}

void loadOverNetwork(const std::string& url, std::function<void(plat::Image)> done) {
  auto task = plat::URLSession::shared()->dataTask(
      plat::URLRequest::picture(url),
      [done = std::move(done)](plat::Data data, std::optional<plat::HTTPURLResponse> response,
                               plat::Error error) {
        plat::Image image;
        // Integer division accepts the statuses 200 to 299: 204 / 100 is 2, while 304 / 100 is 3
        // and leaves the image empty. An error or an absent response leaves it empty as well, and
        // done is still called.
        if (!error && response && response->statusCode / 100 == 2) image = plat::Image::decode(data);
        plat::DispatchQueue::main()->async([done, image] { done(image); });
      });
  task->resume();
}

bool isAddress(const std::string& name) {
  // Plain http stays for the addresses servers already hand out; https is taken as well.
  return name.rfind("http://", 0) == 0 || name.rfind("https://", 0) == 0;
}

// Rounds up to whole pages, 0.125 being one eighth: 8 gives 1, 9 gives 1.125 and so 2, and 0 gives
// 0. The factor has to change together with kButtonsPerPage.
long pagesFor(std::size_t count) {
  return static_cast<long>(std::ceil(static_cast<double>(count) * 0.125));
}

}  // namespace

void QYVMoreFunctionMainPanelView::setImageLoader(ImageLoader loader) {
  loaderSlot() = std::move(loader);
  // The registered function sets the slot back to null, which brings the network loader back.
  plat::ResetRegistry::addOnce<&clearImageLoader>();
}

QYVMoreFunctionMainPanelView::QYVMoreFunctionMainPanelView(plat::Rect frame,
                                                           std::vector<std::string> imgNameArray,
                                                           std::vector<std::string> titleArray)
    : plat::View(frame), imgNameArray_(std::move(imgNameArray)), titleArray_(std::move(titleArray)) {}

std::shared_ptr<QYVMoreFunctionMainPanelView> QYVMoreFunctionMainPanelView::create(
    plat::Rect frame, std::vector<std::string> imgNameArray, std::vector<std::string> titleArray) {
  auto panel =
      std::make_shared<QYVMoreFunctionMainPanelView>(frame, std::move(imgNameArray), std::move(titleArray));
  panel->initSubViews();
  return panel;
}

void QYVMoreFunctionMainPanelView::initSubViews() {
  const double gray = 0.9607843137254902;
  setBackgroundColor(plat::Color::rgba(gray, gray, gray));

  const plat::Rect b = bounds();
  scrollView_ = std::make_shared<plat::ScrollView>(b);
  scrollView_->setBackgroundColor(plat::Color::clearColor());
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  // shared_from_this needs a shared pointer that already owns the panel, which is why this work
  // cannot move into the constructor.
  scrollView_->setDelegate(std::static_pointer_cast<QYVMoreFunctionMainPanelView>(shared_from_this()));
  // One panel width for each page: 9 titles on a 320-point panel give 640. The height of 1 keeps
  // the content from scrolling vertically.
  scrollView_->setContentSize({static_cast<double>(pagesFor(titleArray_.size())) * b.width(), 1});
  addSubview(scrollView_);

  // The titles alone decide how many buttons there are; image names beyond them go unused.
  for (std::size_t i = 0; i < titleArray_.size(); ++i)
    createMoreFunctionButton(static_cast<long>(i));

  pageControl_ = std::make_shared<plat::PageControl>(plat::Rect{{0, b.height() - 30}, {b.width(), 30}});
  pageControl_->setHidesForSinglePage(true);
  pageControl_->setUserInteractionEnabled(false);
  pageControl_->setBackgroundColor(plat::Color::clearColor());
  // Counts the buttons already made, so it has to come after the loop above.
  pageControl_->setNumberOfPages(pagesFor(functionBtnArray_.size()));
  pageControl_->setCurrentPageIndicatorTintColor(plat::Color::rgba(0, 0, 1, 0.8));
  pageControl_->setPageIndicatorTintColor(plat::Color::white(0.7, 1));
  addSubview(pageControl_);
}

void QYVMoreFunctionMainPanelView::createMoreFunctionButton(long index) {
  const auto i = static_cast<std::size_t>(index);
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {60, 80}});
  // Carries the index to the tap handler: button 3 gets the tag 16003, and
  // onClickMoreFunctionButton takes the 16000 off again.
  button->setTag(kButtonTagBase + index);
  button->titleLabel()->setFont(plat::Font::systemFont(14));
  button->setTitleColor(plat::Color::rgba(0.4, 0.4, 0.4), plat::kStateNormal);
  button->setTitleColor(plat::Color::rgba(0.4, 0.4, 0.4), plat::kStateHighlighted);
  button->addTarget(std::static_pointer_cast<QYVMoreFunctionMainPanelView>(shared_from_this()),
                    &QYVMoreFunctionMainPanelView::onClickMoreFunctionButton, plat::kTouchUpInside);

  const std::string title = i < titleArray_.size() ? titleArray_[i] : "";
  if (i < imgNameArray_.size()) {
    const std::string& name = imgNameArray_[i];
    if (isAddress(name)) {
      // The callback holds panel and button weakly, so a slow load keeps neither alive, and a
      // result that comes after either has gone is dropped.
      std::weak_ptr<plat::Button> weakButton = button;
      std::weak_ptr<QYVMoreFunctionMainPanelView> weakSelf =
          std::static_pointer_cast<QYVMoreFunctionMainPanelView>(shared_from_this());
      auto done = [weakSelf, weakButton, title](plat::Image image) {
        auto self = weakSelf.lock();
        auto b = weakButton.lock();
        if (self && b) self->applyImage(b, title, image);
      };
      if (loaderSlot())
        loaderSlot()(name, done);
      else
        loadOverNetwork(name, done);
    } else {
      applyImage(button, title, plat::Image::named(name));
    }
  }

  // Page p, place r on it: column r mod 4, row r / 4; the five margins share what four
  // 60-point columns leave of the screen's width.
  const long p = index / kButtonsPerPage;
  const long r = index % kButtonsPerPage;
  const long c = r % 4;
  const long q = r / 4;
  // 16 / 80 is a fifth. On a 375-point screen m is 135 / 5 = 27, so the columns start at 27, 114,
  // 201 and 288, and the last one ends 27 points before the edge.
  const double m = (plat::Screen::main().bounds().width() - 240) * 16 / 80;
  // With those numbers and a panel 375 points wide, index 13 is on page 1 at place 5, so column 1
  // and row 1: x is 375 + 114 = 489 and y is 95 + 15 = 110.
  button->setOrigin(
      {static_cast<double>(p) * scrollView_->bounds().width() + m + static_cast<double>(c) * (m + 60),
       static_cast<double>(q) * 95 + 15});
  scrollView_->addSubview(button);
  functionBtnArray_.push_back(button);
}

void QYVMoreFunctionMainPanelView::applyImage(const plat::ButtonPtr& button, const std::string& title,
                                              const plat::Image& loaded) {
  // A name that finds nothing, or a failed load, still gets its place: a blank picture.
  const plat::Image image = loaded.isEmpty()
                                ? qyv_imageWithColor(plat::Color::clearColor(), {kImageSide, kImageSide})
                                : zxu_reSizeImage(loaded, {kImageSide, kImageSide});
  button->setImage(image, plat::kStateNormal);
  button->setTitle(title, plat::kStateNormal);
  const double w = image.width();
  button->setImageEdgeInsets({-10, 5, 10, 5});
  // Opposite top and bottom insets move a part without resizing it: the picture goes up by 10, the
  // title down by 25. With w at 50 the side insets are -125 and -75; half their difference pulls
  // the title 25 points to the left, which centres it under the picture, and the rest gives it
  // more width.
  button->setTitleEdgeInsets({25, -100 - w / 2, -25, w / 2 - 100});
}

plat::ButtonPtr QYVMoreFunctionMainPanelView::getMoreFunctionButtonWithIndex(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= functionBtnArray_.size()) return nullptr;
  return functionBtnArray_[static_cast<std::size_t>(index)];
}

void QYVMoreFunctionMainPanelView::setMoreFunctionButtonTitleColor(const plat::Color& color, unsigned state) {
  for (const auto& button : functionBtnArray_)
    button->setTitleColor(color, state);
}

void QYVMoreFunctionMainPanelView::onClickMoreFunctionButton(plat::Control& button) {
  if (auto d = delegate()) d->onClickMoreFunctionButtonWithIndex(button.tag() - kButtonTagBase);
}

void QYVMoreFunctionMainPanelView::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const double width = scrollView.bounds().width();
  // Keeps the division below from running on a panel without width.
  if (width <= 0) return;
  const float page = static_cast<float>(scrollView.contentOffset().x / width);
  // Rounds to the nearest page, so an offset of 639.5 at a width of 320 counts as page 2, where
  // cutting off the fraction would give 1.
  pageControl_->setCurrentPage(std::lround(page));
}
