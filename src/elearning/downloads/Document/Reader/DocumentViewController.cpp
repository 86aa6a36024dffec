/*
 * Shows a PDF through the platform's viewer and connects that viewer to the shared reader's
 * footer, page memory and tracker. createDocumentView() opens the file and picks the start page,
 * and openAtStartPage() later brings the footer to it. Page changes then flow from the viewer
 * through the delegate methods into turnedTo(), while slider moves go the other way. documentId
 * and filePath must be set before the view is created. Without a readable file document_ and
 * readerCtrl_ stay null, which the methods using them check.
 */
#include "elearning/downloads/Document/Reader/DocumentViewController.h"

#include <algorithm>

#include "appframework/Toast.h"
#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"
#include "elearning/downloads/Document/Reader/DocumentReaderKeys.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"

unsigned DocumentViewController::supportedInterfaceOrientations() const {
  if (plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad)
    return plat::kOrientationLandscape;
  return plat::kOrientationAll;
}

// Built once, on the first call, on top of the base class's table: the keys shared by the readers
// are added first, then the one only this reader has.
const plat::KeyTable& DocumentViewController::classKeys() {
  using S = DocumentViewController;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    document_reader::addSharedKeys<S>(keys);
    keys.add<S>(
        "filePath", [](const S& s) { return plat::Value(s.filePath); },
        [](S& s, const plat::Value& v) { s.filePath = v.stringValue(); });
    return keys;
  }();
  return table;
}

const plat::SelectorTable& DocumentViewController::classSelectors() {
  static const plat::SelectorTable table = document_reader::miniModeSelectors<DocumentViewController>();
  return table;
}

void DocumentViewController::openAtStartPage() {
  // createDocumentView() leaves 0 for "from the beginning"; pages count from 1, so it becomes 1
  // here.
  if (startPage_ <= 0) startPage_ = 1;
  updateCurrentPage(startPage_);
}

void DocumentViewController::createDocumentView() {
  document_ = plat::PDFDocument::open(filePath);
  startPage_ = DocumentPageMemory::lastPage(documentId);
  // The last page counts as read to the end: reading starts over.
  if (startPage_ >= pageCount()) startPage_ = 0;
  if (!document_) return;
  // Set before the viewer is created from the document; the lower bound turns the 0 of a fresh
  // start into page 1.
  document_->setPageNumber(std::max<std::int64_t>(startPage_, 1));

  const plat::DeviceFacts device = plat::Device::current();
  // The view takes the screen's size first because the viewer's frame below is copied from its
  // bounds.
  view()->setFrame({{0, 0}, {device.screenWidth, device.screenHeight}});
  readerCtrl_ = std::make_shared<plat::PDFViewController>(document_);
  readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  readerCtrl_->view()->setUserInteractionEnabled(true);
  readerCtrl_->setDelegate(
      std::shared_ptr<plat::PDFViewControllerDelegate>(self<DocumentViewController>(), this));
  readerCtrl_->view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  view()->addSubview(readerCtrl_->view());
  readerCtrl_->updateContentViews();
  // The pages were added last and would cover the bars, so both are raised above them again.
  if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
  if (const auto footer = viewFooter()) view()->bringSubviewToFront(footer);
}

// Speaks up only when the reported page is an end of the document and the reader was already
// there. With 10 pages, going from 9 to 10 is silent; 10 reported again at 10 shows the last-page
// notice. A single-page document gets that one too, as it is tested first.
void DocumentViewController::showPageNotice(std::int64_t page) {
  const std::int64_t count = pageCount();
  std::string notice;
  if (page == count && currentPage_ == count)
    notice = "ls_last_page";
  else if (page == 1 && currentPage_ == 1)
    notice = "ls_first_page";
  if (!notice.empty()) appfw::Toast::show(localStringByKey(notice), kNoticeSeconds);
}

void DocumentViewController::readerViewControllerChangePage(plat::PDFViewController& /*viewer*/,
                                                            std::int64_t page) {
  // Must precede turnedTo(): the notice compares the new page with currentPage_, which still has
  // to hold the previous one.
  showPageNotice(page);
  turnedTo(page);
}

void DocumentViewController::readerViewControllerSingleTap(plat::PDFViewController& /*viewer*/,
                                                           plat::GestureRecognizer& /*tap*/) {
  tracker()->toggleControls();
}

// The footer follows the slider even when no viewer exists.
void DocumentViewController::footerViewSliderDidChange(DocumentFooterView& /*footer*/, VMSlider& slider) {
  const std::int64_t page = sliderPage(slider);
  if (readerCtrl_) readerCtrl_->showDocumentPage(page);
  updateCurrentPage(page);
}

// The mode makes no difference here: in both, the pages fill the view's current bounds, so the
// view must have its new size before this runs.
void DocumentViewController::layoutPagesForMode(bool) {
  if (!readerCtrl_) return;
  readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  readerCtrl_->updateContentViews();
}

void DocumentViewController::refreshPages() {
  if (readerCtrl_) readerCtrl_->updateContentViews();
}

void DocumentViewController::willPresentQuestionEditor() {
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
}

// Lets go of this class's reference to the document, then has the base drop the progress panel;
// readerCtrl_ is kept.
void DocumentViewController::releaseObj() {
  document_.reset();
  DocumentReaderViewController::releaseObj();
}
