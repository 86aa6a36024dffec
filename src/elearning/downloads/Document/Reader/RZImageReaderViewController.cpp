#include "elearning/downloads/Document/Reader/RZImageReaderViewController.h"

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

plat::StatusBarOrientation currentOrientation() {
  return plat::Application::shared().statusBarOrientation();
}

}  // namespace

RZImageReaderViewController::RZImageReaderViewController()
    : tracker_(std::make_shared<DocumentStudyTracker>(*this)) {}

RZImageReaderViewController::~RZImageReaderViewController() {
  tracker_->stopIdleTimer();
}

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

void RZImageReaderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  DocumentStudyTracker::forwardMemoryWarnings(self<RZImageReaderViewController>());
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void RZImageReaderViewController::didReceiveMemoryWarning() {
  // Only a reader out of sight (under another screen) lets go of what it can build again.
  if (isViewLoaded() && !view()->window()) releaseObj();
}

void RZImageReaderViewController::buildBars() {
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

void RZImageReaderViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  using appfw::BoardSignal;
  switch (signal) {
    case BoardSignal::CREATE_VIEWS: {
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
      navigationView()->setHidden(true);
      view()->setBackgroundColor(documentReaderHex(0xF5F5F5));
      buildBars();
      const auto me = self<RZImageReaderViewController>();
      viewHeader()->setDelegate(std::shared_ptr<DocumentHeaderViewDelegate>(me, this));
      viewFooter()->setDelegate(std::shared_ptr<DocumentFooterViewDelegate>(me, this));
      viewHeader()->btnProgress()->setHidden(true);
      viewHeader()->labelTitle()->setText(documentTitle);
      createDocumentView();
      tracker_->startTracking();
      break;
    }
    case BoardSignal::LOAD_DATAS:
      tracker_->loadReadingState(courseId, documentId);
      if (startPage <= 0) startPage = 1;
      readerCtrl_->updateScrollViewContentViews();
      readerCtrl_->showDocumentPage(startPage, false);
      updateCurrentPage(startPage);
      break;
    case BoardSignal::WILL_APPEAR: {
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
      navigationView()->setHidden(true);
      if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
      if (const auto footer = viewFooter()) {
        view()->bringSubviewToFront(footer);
        footer->btnSwitch()->setHidden(true);
      }
      if (startPage <= 0) startPage = 1;
      const plat::StatusBarOrientation orientation = currentOrientation();
      if (isPortrait(orientation)) {
        readerCtrl_->updateScrollViewContentViews();
        placeQuestionButton(plat::Device::current().screenWidth - 50);
      } else if (isfromqaBack_ == 1 || isfromqaBack_ == 2) {
        willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation::Portrait);
        placeQuestionButton(view()->bounds().size.height - 50);
      }
      readerCtrl_->showDocumentPage(startPage, false);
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

void RZImageReaderViewController::createDocumentView() {
  startPage = DocumentPageMemory::lastPage(documentId);
  // Compared unsigned: a negative memory counts as too large, and the last page starts over.
  if (static_cast<std::uint64_t>(startPage) >= imgArray.size()) startPage = 0;
  readerCtrl_ = std::make_shared<RZImageViewController>();
  const plat::DeviceFacts device = plat::Device::current();
  view()->setFrame({{0, 0}, {device.screenWidth, device.screenHeight}});
  readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  readerCtrl_->view()->setUserInteractionEnabled(true);
  readerCtrl_->setDelegate(
      std::shared_ptr<ImageViewControllerDelegate>(self<RZImageReaderViewController>(), this));
  readerCtrl_->setImgArray(imgArray);
  readerCtrl_->view()->setAutoresizingMask(31);
  view()->addSubview(readerCtrl_->view());
  readerCtrl_->viewWillAppear(false);
  readerCtrl_->viewDidAppear(false);
  if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
  if (const auto footer = viewFooter()) view()->bringSubviewToFront(footer);
}

void RZImageReaderViewController::readerViewCtrlChangePage(RZImageViewController& /*viewer*/,
                                                           std::int64_t page) {
  currentPage_ = page;
  std::string notice;
  if (page == pageCount())
    notice = "ls_last_page";
  else if (page == 1)
    notice = "ls_first_page";
  if (!notice.empty()) appfw::Toast::show(localStringByKey(notice), kNoticeSeconds);
  updateCurrentPage(page);
  DocumentPageMemory::setLastPage(documentId, page);
}

void RZImageReaderViewController::readerViewCtrlSingleTap(RZImageViewController& /*viewer*/,
                                                          plat::GestureRecognizer& /*tap*/) {
  tracker_->toggleControls();
}

void RZImageReaderViewController::updateCurrentPage(std::int64_t page) {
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
  footer->progressSlider()->setValue(
      count == 0 ? 0 : static_cast<double>(static_cast<float>(page) / static_cast<float>(count)));
  const auto& time = footer->labelStudyTime();
  time->sizeToFit();
  frame = time->frame();
  frame.size.height = footer->frame().size.height;
  frame.origin.x = footer->progressSlider()->frame().size.width - frame.size.width + 7;
  time->setFrame(frame);
}

void RZImageReaderViewController::footerViewSliderDidChange(DocumentFooterView& /*footer*/,
                                                            VMSlider& slider) {
  if (!slider.isUpdatethumbRect()) return;
  std::int64_t page = static_cast<std::int64_t>(
      std::trunc(static_cast<float>(pageCount()) * static_cast<float>(slider.value())));
  if (page == 0) page = 1;
  readerCtrl_->showDocumentPage(page, false);
  updateCurrentPage(page);
}

void RZImageReaderViewController::setMiniShowMode(bool mini) {
  isMiniShowMode_ = mini;
  const auto header = viewHeader();
  const auto footer = viewFooter();
  if (header) header->setHidden(mini);
  if (mini) {
    readerCtrl_->view()->setFrame({{0, 0}, view()->bounds().size});
  } else {
    // The full display is laid out for portrait whatever the device's orientation.
    const plat::DeviceFacts device = plat::Device::current();
    readerCtrl_->view()->setFrame({{0, 0},
                                   {std::min(device.screenWidth, device.screenHeight),
                                    std::max(device.screenWidth, device.screenHeight)}});
  }
  readerCtrl_->updateScrollViewContentViews();
  if (footer) {
    const auto& slider = footer->progressSlider();
    plat::Rect frame = slider->frame();
    if (mini) {
      footer->btnSwitch()->setHidden(false);
      frame.size.width =
          footer->frame().size.width - frame.origin.x - footer->btnSwitch()->frame().size.height;
    } else {
      view()->bringSubviewToFront(readerCtrl_->view());
      view()->bringSubviewToFront(footer);
      if (header) view()->bringSubviewToFront(header);
      footer->btnSwitch()->setHidden(true);
      frame.size.width = footer->frame().size.width - 2 * frame.origin.x;
    }
    slider->setFrame(frame);
  }
  updateCurrentPage(currentPage_);
}

void RZImageReaderViewController::footerViewSwitchBtnPress(DocumentFooterView& /*footer*/,
                                                           plat::Button* /*button*/) {
  plat::NotificationCenter::defaultCenter()->post(
      DocumentStudyTracker::kDocumentMsgCenter, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value("switchOrientation")}}));
}

void RZImageReaderViewController::placeQuestionButton(double x) {
  const auto header = viewHeader();
  if (!header) return;
  plat::Rect frame = header->btnQuestion()->frame();
  frame.origin.x = x;
  header->btnQuestion()->setFrame(frame);
}

void RZImageReaderViewController::willAnimateRotationToInterfaceOrientation(
    plat::StatusBarOrientation orientation) {
  const plat::DeviceFacts device = plat::Device::current();
  const double shorter = std::min(device.screenWidth, device.screenHeight);
  const double longer = std::max(device.screenWidth, device.screenHeight);
  placeQuestionButton((isPortrait(orientation) ? shorter : longer) - 50);
  readerCtrl_->updateScrollViewContentViews();
}

void RZImageReaderViewController::questionTap() {
  tracker_->setLastTouchTime(0);
  if (tracker_->controlsHidden()) tracker_->setControlsHidden(false, true);
  const plat::StatusBarOrientation orientation = currentOrientation();
  isfromqaBack_ = static_cast<int>(orientation) + 1;
  if (!isPortrait(orientation)) placeQuestionButton(view()->bounds().size.height - 50);
  myQACreateCtrlView_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kAsk);
  myQACreateCtrlView_->courseId = std::to_string(static_cast<std::int32_t>(courseId));
  myQACreateCtrlView_->catalogId = plat::Value(static_cast<std::int32_t>(catalogId));
  myQACreateCtrlView_->targetId = std::to_string(static_cast<std::int32_t>(targetId));
  presentViewController(myQACreateCtrlView_, true);
  if (const auto& text = myQACreateCtrlView_->textViewComment()) text->becomeFirstResponder();
}

// The header never offers the note button; the note editor is not part of this module.
void RZImageReaderViewController::noteTap() {
  tracker_->setLastTouchTime(0);
  if (tracker_->controlsHidden()) tracker_->setControlsHidden(false, true);
}
