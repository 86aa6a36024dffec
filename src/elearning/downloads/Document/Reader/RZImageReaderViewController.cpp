/*
 * Drives a page-image viewer for a document whose pages are the entries of imgArray, and passes
 * page numbers between that viewer and the shared reader base. createDocumentView picks the start
 * page and makes the viewer, which has to exist before the methods that open, lay out or refresh
 * pages use it. Page turns come back through readerViewCtrlChangePage, while slider moves go out
 * through footerViewSliderDidChange. Page numbers are 1-based; a startPage of 0 or less is turned
 * into 1 when the pages are opened.
 */
#include "elearning/downloads/Document/Reader/RZImageReaderViewController.h"

#include <algorithm>

#include "appframework/Toast.h"
#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"
#include "elearning/downloads/Document/Reader/DocumentReaderKeys.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"

// Built once, on the first call, and chained to the table of BaseViewController; the keys shared
// by the document readers are added for this class by addSharedKeys.
const plat::KeyTable& RZImageReaderViewController::classKeys() {
  using S = RZImageReaderViewController;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    document_reader::addSharedKeys<S>(keys);
    keys.add<S>(
        "imgArray",
        [](const S& s) {
          plat::Value::Array list;
          for (const auto& page : s.imgArray)
            list.emplace_back(page);
          return plat::Value(std::move(list));
        },
        [](S& s, const plat::Value& v) {
          // Setting the key replaces the whole list, so addresses from an earlier set do not pile
          // up.
          s.imgArray.clear();
          for (const auto& page : v.arrayItems())
            s.imgArray.push_back(page.stringValue());
        });
    keys.add<S>(
        "startPage", [](const S& s) { return plat::Value(s.startPage); },
        [](S& s, const plat::Value& v) { s.startPage = v.integerValue(); });
    return keys;
  }();
  return table;
}

const plat::SelectorTable& RZImageReaderViewController::classSelectors() {
  static const plat::SelectorTable table = document_reader::miniModeSelectors<RZImageReaderViewController>();
  return table;
}

// The page views are built first, because showDocumentPage does nothing while the viewer has no
// scroll view.
void RZImageReaderViewController::openAtStartPage() {
  if (startPage <= 0) startPage = 1;
  readerCtrl_->updateScrollViewContentViews();
  readerCtrl_->showDocumentPage(startPage, false);
  updateCurrentPage(startPage);
}

void RZImageReaderViewController::appearingLaidOut() {
  if (startPage <= 0) startPage = 1;
  readerCtrl_->showDocumentPage(startPage, false);
}

void RZImageReaderViewController::createDocumentView() {
  // The remembered page replaces any startPage set before this call.
  startPage = DocumentPageMemory::lastPage(documentId);
  // Compared unsigned: a negative memory counts as too large, and the last page starts over.
  if (static_cast<std::uint64_t>(startPage) >= imgArray.size()) startPage = 0;
  readerCtrl_ = std::make_shared<RZImageViewController>();
  const plat::DeviceFacts device = plat::Device::current();
  // The viewer's frame below is taken from these bounds, so this view is sized first.
  view()->setFrame({{0, 0}, {device.screenWidth, device.screenHeight}});
  readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  readerCtrl_->view()->setUserInteractionEnabled(true);
  // The pointer shares ownership with this controller but points at its delegate base; the viewer
  // keeps it only weakly, so the two do not hold each other alive.
  readerCtrl_->setDelegate(
      std::shared_ptr<ImageViewControllerDelegate>(self<RZImageReaderViewController>(), this));
  readerCtrl_->setImgArray(imgArray);
  readerCtrl_->view()->setAutoresizingMask(31);
  view()->addSubview(readerCtrl_->view());
  readerCtrl_->viewWillAppear(false);
  readerCtrl_->viewDidAppear(false);
  // The viewer was added last and would cover the bars, so they are raised above it.
  if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
  if (const auto footer = viewFooter()) view()->bringSubviewToFront(footer);
}

void RZImageReaderViewController::readerViewCtrlChangePage(RZImageViewController& /*viewer*/,
                                                           std::int64_t page) {
  std::string notice;
  // The last page is tested first, so a document of one page gives the last-page notice.
  if (page == pageCount())
    notice = "ls_last_page";
  else if (page == 1)
    notice = "ls_first_page";
  if (!notice.empty()) appfw::Toast::show(localStringByKey(notice), kNoticeSeconds);
  turnedTo(page);
}

void RZImageReaderViewController::readerViewCtrlSingleTap(RZImageViewController& /*viewer*/,
                                                          plat::GestureRecognizer& /*tap*/) {
  tracker()->toggleControls();
}

double RZImageReaderViewController::sliderValue(std::int64_t page, std::int64_t count) const {
  return static_cast<double>(static_cast<float>(page) / static_cast<float>(count));
}

void RZImageReaderViewController::footerViewSliderDidChange(DocumentFooterView& /*footer*/,
                                                            VMSlider& slider) {
  // Slider changes without this flag do not turn pages.
  if (!slider.isUpdatethumbRect()) return;
  const std::int64_t page = sliderPage(slider);
  readerCtrl_->showDocumentPage(page, false);
  // The viewer sends no page change when the target lands in the slot already in view, as from
  // page 20 to 30 of 50, so the page is recorded here too.
  updateCurrentPage(page);
}

void RZImageReaderViewController::layoutPagesForMode(bool mini) {
  if (mini) {
    readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  } else {
    // The full display is laid out for portrait whatever the device's orientation.
    const plat::DeviceFacts device = plat::Device::current();
    // A screen of 1024 by 768 gives a frame of 768 by 1024.
    readerCtrl_->view()->setFrame({{0, 0},
                                   {std::min(device.screenWidth, device.screenHeight),
                                    std::max(device.screenWidth, device.screenHeight)}});
  }
  // The slots take their size from the view's bounds, so they are rebuilt after the frame is set.
  readerCtrl_->updateScrollViewContentViews();
}

void RZImageReaderViewController::refreshPages() {
  readerCtrl_->updateScrollViewContentViews();
}
