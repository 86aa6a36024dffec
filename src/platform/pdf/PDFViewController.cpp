/*
 * The page moves here end in goTo, which clamps the number, stores it in the document and has
 * updateContentViews draw it. Drawing runs on a serial queue and its result returns to the main
 * queue. A shared counter gives each request a ticket, and a picture is shown only while its
 * ticket is the latest. The controller must be owned by a shared_ptr, since its callbacks start
 * from shared_from_this().
 */
#include "platform/pdf/PDFViewController.h"

#include <algorithm>

namespace plat {

void PDFViewController::viewDidLoad() {
  view()->setBackgroundColor(Color::white(0.5));
  pageView_ = std::make_shared<ImageView>(view()->bounds());
  pageView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  pageView_->setUserInteractionEnabled(true);
  view()->addSubview(pageView_);

  // Held weakly: a strong pointer in the callbacks of the view's recognizers would let the
  // controller keep itself alive through its own view.
  const std::weak_ptr<PDFViewController> weak =
      std::static_pointer_cast<PDFViewController>(shared_from_this());
  auto tap = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureRecognizer::Recognized) return;
    if (const auto self = weak.lock())
      if (const auto delegate = self->delegate()) delegate->readerViewControllerSingleTap(*self, recognizer);
  });
  view()->addGestureRecognizer(tap);
  for (const unsigned direction : {kSwipeLeft, kSwipeRight}) {
    auto swipe = std::make_shared<SwipeGestureRecognizer>([weak, direction](GestureRecognizer& recognizer) {
      if (recognizer.state() != GestureRecognizer::Recognized) return;
      if (const auto self = weak.lock())
        direction == kSwipeLeft ? self->showNextPage() : self->showPreviousPage();
    });
    swipe->setDirection(direction);
    view()->addGestureRecognizer(swipe);
  }
  updateContentViews();
}

void PDFViewController::goTo(std::int64_t page, bool reportSame) {
  // With no pages, the clamp below would get an upper bound under its lower one, which std::clamp
  // does not allow.
  if (!document_ || document_->pageCount() < 1) return;
  page = std::clamp<std::int64_t>(page, 1, document_->pageCount());
  // A swipe on from page 10 of 10 asks for 11, clamped to 10: nothing is redrawn, but reportSame
  // still tells the delegate.
  const bool changed = page != document_->pageNumber();
  document_->setPageNumber(page);
  if (changed) updateContentViews();
  if (changed || reportSame)
    if (const auto delegate = this->delegate()) delegate->readerViewControllerChangePage(*this, page);
}

void PDFViewController::showDocumentPage(std::int64_t page) {
  goTo(page, false);
}
void PDFViewController::showNextPage() {
  goTo(currentPage() + 1, true);
}
void PDFViewController::showPreviousPage() {
  goTo(currentPage() - 1, true);
}

PDFViewController::~PDFViewController() {
  // A render still waiting is of no use now.
  latestRender_->fetch_add(1);
}

void PDFViewController::updateContentViews() {
  if (!pageView_ || !document_) return;
  const Size size = view()->bounds().size;
  pageView_->setFrame({{0, 0}, size});
  pageView_->setContentMode(ContentMode::ScaleAspectFit);
  const std::uint64_t ticket = latestRender_->fetch_add(1) + 1;
  rendering_ = true;
  const std::weak_ptr<PDFViewController> weak =
      std::static_pointer_cast<PDFViewController>(shared_from_this());
  renderQueue_->async([weak, ticket, latest = latestRender_, document = document_,
                       page = std::max<std::int64_t>(1, document_->pageNumber()), size,
                       scale = Image::preferredScale()] {
    if (latest->load() != ticket) return;
    Image image = document->renderPage(page, size.width, size.height, scale);
    DispatchQueue::main()->async([weak, ticket, latest, image = std::move(image)] {
      const auto self = weak.lock();
      // Checked again because a newer request may have come while this page was drawn. An outdated
      // render leaves rendering_ set for the newer one to clear.
      if (!self || latest->load() != ticket || !self->pageView_) return;
      self->rendering_ = false;
      self->pageView_->setImage(image);
    });
  });
}

}  // namespace plat
