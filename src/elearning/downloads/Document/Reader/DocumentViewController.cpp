#include "elearning/downloads/Document/Reader/DocumentViewController.h"

#include <algorithm>
#include <cmath>

#include "appframework/Toast.h"
#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"
#include "elearning/downloads/Document/Reader/DocumentReaderColors.h"
#include "elearning/downloads/Document/Reader/DocumentReaderKeys.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

bool isPortrait(plat::StatusBarOrientation orientation) {
  return orientation == plat::StatusBarOrientation::Portrait ||
         orientation == plat::StatusBarOrientation::PortraitUpsideDown;
}

// The platform's numbering: 1 portrait, 2 upside down, 3 and 4 landscape.
int orientationNumber(plat::StatusBarOrientation orientation) {
  return static_cast<int>(orientation) + 1;
}

plat::StatusBarOrientation currentOrientation() {
  return plat::Application::shared().statusBarOrientation();
}

}  // namespace

DocumentViewController::DocumentViewController() : tracker_(std::make_shared<DocumentStudyTracker>(*this)) {}

DocumentViewController::~DocumentViewController() {
  tracker_->stopIdleTimer();
}

unsigned DocumentViewController::supportedInterfaceOrientations() const {
  if (plat::Device::current().idiom == plat::DeviceFacts::Idiom::Pad) return plat::kOrientationLandscape;
  return plat::kOrientationAll;
}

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

void DocumentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  DocumentStudyTracker::forwardMemoryWarnings(self<DocumentViewController>());
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void DocumentViewController::buildBars() {
  const plat::Size size = view()->bounds().size;
  auto header = DocumentHeaderView::create({{0, 0}, {size.width, kHeaderHeight}});
  header->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleBottomMargin);
  view()->addSubview(header);
  viewHeader_ = header;
  auto footer = DocumentFooterView::create({{0, size.height - kFooterHeight}, {size.width, kFooterHeight}});
  footer->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  view()->addSubview(footer);
  viewFooter_ = footer;
}

void DocumentViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  using appfw::BoardSignal;
  switch (signal) {
    case BoardSignal::CREATE_VIEWS: {
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
      view()->setBackgroundColor(documentReaderHex(0xF5F5F5));
      navigationView()->setHidden(true);
      buildBars();
      const auto header = viewHeader();
      const auto footer = viewFooter();
      header->setDelegate(std::shared_ptr<DocumentHeaderViewDelegate>(self<DocumentViewController>(), this));
      footer->setDelegate(std::shared_ptr<DocumentFooterViewDelegate>(self<DocumentViewController>(), this));
      header->btnProgress()->setHidden(true);
      header->labelTitle()->setText(documentTitle);
      createDocumentView();
      tracker_->startTracking();
      break;
    }
    case BoardSignal::LOAD_DATAS:
      tracker_->loadReadingState(courseId, documentId);
      if (startPage_ <= 0) startPage_ = 1;
      updateCurrentPage(startPage_);
      break;
    case BoardSignal::WILL_APPEAR: {
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
      navigationView()->setHidden(true);
      if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
      if (const auto footer = viewFooter()) view()->bringSubviewToFront(footer);
      const plat::StatusBarOrientation orientation = currentOrientation();
      if (isPortrait(orientation)) {
        if (readerCtrl_) readerCtrl_->updateContentViews();
        placeQuestionButton(plat::Device::current().screenWidth - 50);
      } else if (isfromqaBack_ == 1 || isfromqaBack_ == 2) {
        willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation::Portrait);
        placeQuestionButton(view()->bounds().size.height - 50);
      }
      if (const auto footer = viewFooter()) footer->btnSwitch()->setHidden(true);
      break;
    }
    case BoardSignal::DID_APPEAR:
      tracker_->resetIdleTimer();
      break;
    case BoardSignal::WILL_DISAPPEAR:
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
      break;
    case BoardSignal::DID_DISAPPEAR:
      tracker_->stopIdleTimer();
      break;
    case BoardSignal::FREE_DATAS:
      releaseData();
      break;
    default:
      break;
  }
}

void DocumentViewController::createDocumentView() {
  document_ = plat::PDFDocument::open(filePath);
  startPage_ = DocumentPageMemory::lastPage(documentId);
  // The last page counts as read to the end: reading starts over.
  if (startPage_ >= pageCount()) startPage_ = 0;
  if (!document_) return;
  document_->setPageNumber(std::max<std::int64_t>(startPage_, 1));

  const plat::DeviceFacts device = plat::Device::current();
  view()->setFrame({{0, 0}, {device.screenWidth, device.screenHeight}});
  readerCtrl_ = std::make_shared<plat::PDFViewController>(document_);
  readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  readerCtrl_->view()->setUserInteractionEnabled(true);
  readerCtrl_->setDelegate(
      std::shared_ptr<plat::PDFViewControllerDelegate>(self<DocumentViewController>(), this));
  readerCtrl_->view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  view()->addSubview(readerCtrl_->view());
  readerCtrl_->updateContentViews();
  if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
  if (const auto footer = viewFooter()) view()->bringSubviewToFront(footer);
}

void DocumentViewController::updateCurrentPage(std::int64_t page) {
  if (page < 1) return;
  const auto footer = viewFooter();
  if (!footer) return;
  const std::int64_t count = pageCount();
  const auto& label = footer->labelPage();
  label->setText(ZUQTypedFormat::format(localStringByKey("ls_d_page_d_page"), {page, count}));
  label->sizeToFit();
  plat::Rect frame = label->frame();
  frame.size.height = footer->frame().size.height;
  label->setFrame(frame);
  footer->progressSlider()->setValue(count == 0 ? 0 : static_cast<double>(page) / static_cast<double>(count));
  const auto& time = footer->labelStudyTime();
  time->sizeToFit();
  frame = time->frame();
  frame.size.height = footer->frame().size.height;
  frame.origin.x = footer->progressSlider()->frame().size.width - frame.size.width + 7;
  time->setFrame(frame);
}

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
  showPageNotice(page);
  currentPage_ = page;
  updateCurrentPage(page);
  DocumentPageMemory::setLastPage(documentId, page);
}

void DocumentViewController::readerViewControllerSingleTap(plat::PDFViewController& /*viewer*/,
                                                           plat::GestureRecognizer& /*tap*/) {
  tracker_->toggleControls();
}

void DocumentViewController::footerViewSliderDidChange(DocumentFooterView& /*footer*/, VMSlider& slider) {
  std::int64_t page = static_cast<std::int64_t>(
      std::trunc(static_cast<float>(pageCount()) * static_cast<float>(slider.value())));
  if (page == 0) page = 1;
  if (readerCtrl_) readerCtrl_->showDocumentPage(page);
  updateCurrentPage(page);
}

void DocumentViewController::setMiniShowMode(bool mini) {
  isMiniShowMode_ = mini;
  const auto header = viewHeader();
  const auto footer = viewFooter();
  if (header) header->setHidden(mini);
  if (readerCtrl_) {
    readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
    readerCtrl_->updateContentViews();
  }
  if (footer) {
    const auto& slider = footer->progressSlider();
    plat::Rect frame = slider->frame();
    if (mini) {
      footer->btnSwitch()->setHidden(false);
      frame.size.width =
          footer->frame().size.width - frame.origin.x - footer->btnSwitch()->frame().size.height;
    } else {
      if (readerCtrl_) view()->bringSubviewToFront(readerCtrl_->view());
      view()->bringSubviewToFront(footer);
      if (header) view()->bringSubviewToFront(header);
      footer->btnSwitch()->setHidden(true);
      frame.size.width = footer->frame().size.width - 2 * frame.origin.x;
    }
    slider->setFrame(frame);
  }
  updateCurrentPage(document_ ? document_->pageNumber() : 0);
}

void DocumentViewController::footerViewSwitchBtnPress(DocumentFooterView& /*footer*/,
                                                      plat::Button* /*button*/) {
  plat::NotificationCenter::defaultCenter()->post(
      DocumentStudyTracker::kDocumentMsgCenter, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value(kSwitchOrientation)}}));
}

void DocumentViewController::placeQuestionButton(double x) {
  const auto header = viewHeader();
  if (!header) return;
  plat::Rect frame = header->btnQuestion()->frame();
  frame.origin.x = x;
  header->btnQuestion()->setFrame(frame);
}

void DocumentViewController::willAnimateRotationToInterfaceOrientation(
    plat::StatusBarOrientation orientation) {
  const plat::DeviceFacts device = plat::Device::current();
  const double shorter = std::min(device.screenWidth, device.screenHeight);
  const double longer = std::max(device.screenWidth, device.screenHeight);
  placeQuestionButton((isPortrait(orientation) ? shorter : longer) - 50);
  if (readerCtrl_) readerCtrl_->updateContentViews();
}

void DocumentViewController::questionTap() {
  tracker_->setLastTouchTime(0);
  if (tracker_->controlsHidden()) tracker_->setControlsHidden(false, true);
  const plat::StatusBarOrientation orientation = currentOrientation();
  isfromqaBack_ = orientationNumber(orientation);
  if (!isPortrait(orientation)) placeQuestionButton(view()->bounds().size.height - 50);
  myQACreateCtrlView_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kAsk);
  myQACreateCtrlView_->courseId = std::to_string(static_cast<std::int32_t>(courseId));
  myQACreateCtrlView_->catalogId = plat::Value(static_cast<std::int32_t>(catalogId));
  myQACreateCtrlView_->targetId = std::to_string(static_cast<std::int32_t>(targetId));
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
  presentViewController(myQACreateCtrlView_, true);
  if (const auto& text = myQACreateCtrlView_->textViewComment()) text->becomeFirstResponder();
}

// The header never offers the note button; the note editor is not part of this module.
void DocumentViewController::noteTap() {
  tracker_->setLastTouchTime(0);
  if (tracker_->controlsHidden()) tracker_->setControlsHidden(false, true);
}

void DocumentViewController::releaseData() {
  tracker_->releaseData();
}

void DocumentViewController::didReceiveMemoryWarning() {
  // Only a reader out of sight (under another screen) lets go of what it can build again.
  if (isViewLoaded() && !view()->window()) releaseObj();
}

void DocumentViewController::releaseObj() {
  document_.reset();
  tracker_->dropPanel();
}
