#pragma once
// The page viewer of a PDF document: one rendered page filling its view, a swipe to the left for
// the next page and to the right for the previous one, a single tap reported to its delegate.
// Every swipe reports the page it leads to, also when there is no page further (the last page
// reported again), which is how a reader tells the learner that the end was reached. Pages are
// rendered for the view's size, again after relayout, off the main thread (a page can take
// seconds to draw): the page view shows the page once it is drawn, and only the last page asked
// for; a render asked for while another waits replaces it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"

#include "platform/pdf/PDFDocument.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

namespace plat {

class PDFViewController;

// All optional.
class PDFViewControllerDelegate {
 public:
  virtual ~PDFViewControllerDelegate() = default;
  virtual void readerViewControllerChangePage(PDFViewController& /*viewer*/, std::int64_t /*page*/) {}
  virtual void readerViewControllerSingleTap(PDFViewController& /*viewer*/, GestureRecognizer& /*tap*/) {}
  virtual void readerViewControllerContentTouchesBegan(PDFViewController& /*viewer*/,
                                                       const TouchSet& /*touches*/) {}
  virtual void dismissReaderViewController(PDFViewController& /*viewer*/) {}
};

class PDFViewController : public ViewController {
 public:
  explicit PDFViewController(std::shared_ptr<PDFDocument> document) : document_(std::move(document)) {}
  ~PDFViewController() override;
  std::string className() const override { return "PDFViewController"; }

  void viewDidLoad() override;

  // Shows the page (clamped to the document) and, when that changes the page, reports it.
  void showDocumentPage(std::int64_t page);
  // The swipes: report the page they lead to, clamped.
  void showNextPage();
  void showPreviousPage();
  // Renders the page in view again for the view's current size (the page view shows it when it
  // is drawn).
  void updateContentViews();
  // Whether a page asked for is still being drawn.
  bool isRendering() const { return rendering_; }

  const std::shared_ptr<PDFDocument>& document() const { return document_; }
  std::int64_t currentPage() const { return document_ ? document_->pageNumber() : 0; }
  const std::shared_ptr<ImageView>& pageView() const { return pageView_; }
  std::shared_ptr<PDFViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<PDFViewControllerDelegate>& delegate) { delegate_ = delegate; }

 private:
  void goTo(std::int64_t page, bool reportSame);

  std::shared_ptr<PDFDocument> document_;
  std::shared_ptr<ImageView> pageView_;
  std::weak_ptr<PDFViewControllerDelegate> delegate_;
  std::shared_ptr<DispatchQueue> renderQueue_ = DispatchQueue::serial("PDFViewController.render");
  // The last render asked for; an older one still waiting is not drawn.
  std::shared_ptr<std::atomic<std::uint64_t>> latestRender_ = std::make_shared<std::atomic<std::uint64_t>>(0);
  bool rendering_ = false;
};

}  // namespace plat
