/*
 * Runs the parts of a document reader that do not depend on how pages are drawn: bars, footer
 * texts, slider mapping, mini mode, rotation and the question editor. Board signals drive it:
 * views are created, the reading state is loaded and the start page opened, then appearing, layout
 * and disappearing adjust bars and idle timer. Page work goes through calls such as
 * createDocumentView, refreshPages and pageCount. A page change enters through turnedTo, which
 * updates the footer and the stored page together.
 */
#include "elearning/downloads/Document/Reader/DocumentReaderViewController.h"

#include <algorithm>
#include <cmath>

#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"
#include "elearning/downloads/Document/Reader/DocumentReaderColors.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

// Every other value counts as landscape for the callers.
bool isPortrait(plat::StatusBarOrientation orientation) {
  return orientation == plat::StatusBarOrientation::Portrait ||
         orientation == plat::StatusBarOrientation::PortraitUpsideDown;
}

// The platform's numbering: 1 portrait, 2 upside down, 3 and 4 landscape.
int orientationNumber(plat::StatusBarOrientation orientation) {
  // WILL_APPEAR compares the stored number with 1 and 2, so this offset and the enum's order must
  // stay in step with that test.
  return static_cast<int>(orientation) + 1;
}

plat::StatusBarOrientation currentOrientation() {
  return plat::Application::shared().statusBarOrientation();
}

}  // namespace

DocumentReaderViewController::DocumentReaderViewController()
    : tracker_(std::make_shared<DocumentStudyTracker>(*this)) {}

DocumentReaderViewController::~DocumentReaderViewController() {
  // The tracker was given a reference to this controller, so its timer must not go on after the
  // controller is destroyed.
  tracker_->stopIdleTimer();
}

void DocumentReaderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  DocumentStudyTracker::forwardMemoryWarnings(self<DocumentReaderViewController>());
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void DocumentReaderViewController::didReceiveMemoryWarning() {
  // Only a reader out of sight (under another screen) lets go of what it can build again.
  if (isViewLoaded() && !view()->window()) releaseObj();
}

// Pins the header to the top and the footer to the bottom: the flexible margin on the opposite
// side lets each bar keep its height and edge when the view is resized.
void DocumentReaderViewController::buildBars() {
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

void DocumentReaderViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  using appfw::BoardSignal;
  switch (signal) {
    case BoardSignal::CREATE_VIEWS: {
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
      view()->setBackgroundColor(documentReaderHex(0xF5F5F5));
      navigationView()->setHidden(true);
      buildBars();
      const auto me = self<DocumentReaderViewController>();
      const auto header = viewHeader();
      const auto footer = viewFooter();
      // These pointers share ownership with the controller but point at its delegate base. The
      // bars keep them weakly, so they expire with the controller and form no cycle.
      header->setDelegate(std::shared_ptr<DocumentHeaderViewDelegate>(me, this));
      footer->setDelegate(std::shared_ptr<DocumentFooterViewDelegate>(me, this));
      header->btnProgress()->setHidden(true);
      header->labelTitle()->setText(documentTitle);
      createDocumentView();
      tracker_->startTracking();
      break;
    }
    case BoardSignal::LOAD_DATAS:
      tracker_->loadReadingState(targetId, courseId, documentId);
      openAtStartPage();
      break;
    case BoardSignal::WILL_APPEAR: {
      if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
      navigationView()->setHidden(true);
      if (const auto header = viewHeader()) view()->bringSubviewToFront(header);
      if (const auto footer = viewFooter()) {
        view()->bringSubviewToFront(footer);
        footer->btnSwitch()->setHidden(true);
      }
      // In portrait the pages and question button are laid out afresh. In landscape this happens
      // only if the question editor was opened in portrait, which questionTap recorded as 1 or 2;
      // the layout then follows portrait, and the button's final x comes from the view's height.
      const plat::StatusBarOrientation orientation = currentOrientation();
      if (isPortrait(orientation)) {
        refreshPages();
        placeQuestionButton(plat::Device::current(&plat::DeviceFacts::screenWidth) - 50);
      } else if (isfromqaBack_ == 1 || isfromqaBack_ == 2) {
        willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation::Portrait);
        placeQuestionButton(view()->bounds().size.height - 50);
      }
      appearingLaidOut();
      break;
    }
    case BoardSignal::LAYOUT_VIEWS: {
      // Turned with the device: the view has resized its subviews, the pages follow.
      const auto size = view()->bounds().size;
      const bool landscape = size.width > size.height;
      // The first layout only records the shape, and later ones act when it flips, as from 320 by
      // 568 to 568 by 320. The new shape is stored before the pages are refreshed, so a layout
      // signal raised meanwhile is not taken for another turn.
      const bool turned = laidOutLandscape_ && *laidOutLandscape_ != landscape;
      laidOutLandscape_ = landscape;
      if (turned) willAnimateRotationToInterfaceOrientation(currentOrientation());
      break;
    }
    case BoardSignal::DID_APPEAR:
      // The idle timer runs only while the reader is on screen; DID_DISAPPEAR stops it.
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

// --- Pages and the footer ---

double DocumentReaderViewController::sliderValue(std::int64_t page, std::int64_t count) const {
  // Maps page 3 of 12 to 0.25 and the last page to 1. The count must not be zero;
  // updateCurrentPage checks that before calling.
  return static_cast<double>(page) / static_cast<double>(count);
}

// Rewrites the page text, slider and time label for a page counted from 1; lower numbers leave the
// footer unchanged.
void DocumentReaderViewController::updateCurrentPage(std::int64_t page) {
  if (page < 1) return;
  const auto footer = viewFooter();
  if (!footer) return;
  const std::int64_t count = pageCount();
  const auto& label = footer->labelPage();
  label->setText(ZUQTypedFormat::format(localStringByKey("ls_d_page_d_page"), {page, count}));
  label->sizeToFit();
  plat::Rect frame = label->frame();
  // sizeToFit changes the height too, so the footer's height is put back and only the fitted width
  // is kept.
  frame.size.height = footer->frame().size.height;
  label->setFrame(frame);
  footer->progressSlider()->setValue(count == 0 ? 0 : sliderValue(page, count));
  const auto& time = footer->labelStudyTime();
  time->sizeToFit();
  frame = time->frame();
  frame.size.height = footer->frame().size.height;
  // Right-aligns the time to 7 points past the slider's width: a 300-point slider and an 80-point
  // text give x = 227. The slider must therefore have its final width before this runs.
  frame.origin.x = footer->progressSlider()->frame().size.width - frame.size.width + 7;
  time->setFrame(frame);
}

std::int64_t DocumentReaderViewController::sliderPage(const VMSlider& slider) const {
  const auto page = static_cast<std::int64_t>(
      std::trunc(static_cast<float>(pageCount()) * static_cast<float>(slider.value())));
  return page == 0 ? 1 : page;
}

// Expects a page of at least 1: updateCurrentPage ignores lower numbers, but the value is stored
// unchecked.
void DocumentReaderViewController::turnedTo(std::int64_t page) {
  currentPage_ = page;
  updateCurrentPage(page);
  DocumentPageMemory::setLastPage(documentId, page);
}

// Switches between the embedded and full-screen layouts. Mini mode hides the header and shortens
// the slider to make room for the switch button; full mode gives the slider equal margins on both
// sides.
void DocumentReaderViewController::setMiniShowMode(bool mini) {
  isMiniShowMode_ = mini;
  const auto header = viewHeader();
  const auto footer = viewFooter();
  if (header) header->setHidden(mini);
  layoutPagesForMode(mini);
  if (footer) {
    const auto& slider = footer->progressSlider();
    plat::Rect frame = slider->frame();
    if (mini) {
      footer->btnSwitch()->setHidden(false);
      frame.size.width =
          footer->frame().size.width - frame.origin.x - footer->btnSwitch()->frame().size.height;
    } else {
      // The order sets the stacking: pages first, then footer and header, so both bars end up
      // above the pages.
      if (const auto pages = pagesView()) view()->bringSubviewToFront(pages);
      view()->bringSubviewToFront(footer);
      if (header) view()->bringSubviewToFront(header);
      footer->btnSwitch()->setHidden(true);
      frame.size.width = footer->frame().size.width - 2 * frame.origin.x;
    }
    slider->setFrame(frame);
  }
  // Comes last because the time label is placed from the slider width set above.
  updateCurrentPage(shownPage());
}

// Only announces the press; whoever observes the notification has to change the mode.
void DocumentReaderViewController::footerViewSwitchBtnPress(DocumentFooterView& /*footer*/,
                                                            plat::Button* /*button*/) {
  plat::NotificationCenter::defaultCenter()->post(
      DocumentStudyTracker::kDocumentMsgCenter, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value(kSwitchOrientation)}}));
}

// --- Orientation and the question button ---

void DocumentReaderViewController::placeQuestionButton(double x) {
  const auto header = viewHeader();
  if (!header) return;
  plat::Rect frame = header->btnQuestion()->frame();
  frame.origin.x = x;
  header->btnQuestion()->setFrame(frame);
}

void DocumentReaderViewController::willAnimateRotationToInterfaceOrientation(
    plat::StatusBarOrientation orientation) {
  // Taking the shorter and longer side makes the result independent of whether the device reports
  // its size turned. For 320 by 568 the button goes to x = 270 in portrait and 518 in landscape.
  const plat::DeviceFacts device = plat::Device::current();
  const double shorter = std::min(device.screenWidth, device.screenHeight);
  const double longer = std::max(device.screenWidth, device.screenHeight);
  placeQuestionButton((isPortrait(orientation) ? shorter : longer) - 50);
  refreshPages();
}

// Brings hidden controls back, then opens the question editor for the current course, catalog and
// target.
void DocumentReaderViewController::questionTap() {
  tracker_->setLastTouchTime(0);
  if (tracker_->controlsHidden()) tracker_->setControlsHidden(false, true);
  const plat::StatusBarOrientation orientation = currentOrientation();
  // Recorded before presenting, so that WILL_APPEAR can tell on return in which orientation the
  // editor was opened.
  isfromqaBack_ = orientationNumber(orientation);
  // In landscape the view's height is its short side, so the button moves to its portrait
  // position.
  if (!isPortrait(orientation)) placeQuestionButton(view()->bounds().size.height - 50);
  myQACreateCtrlView_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kAsk);
  myQACreateCtrlView_->courseId = std::to_string(static_cast<std::int32_t>(courseId));
  myQACreateCtrlView_->catalogId = plat::Value(static_cast<std::int32_t>(catalogId));
  myQACreateCtrlView_->targetId = std::to_string(static_cast<std::int32_t>(targetId));
  willPresentQuestionEditor();
  presentViewController(myQACreateCtrlView_, true);
  // The keyboard focus is requested after presenting, and only if the editor has its text view by
  // then.
  if (const auto& text = myQACreateCtrlView_->textViewComment()) text->becomeFirstResponder();
}

// The header never offers the note button; the note editor is not part of this module.
void DocumentReaderViewController::noteTap() {
  // Counts as a touch in the same way as questionTap, but opens nothing.
  tracker_->setLastTouchTime(0);
  if (tracker_->controlsHidden()) tracker_->setControlsHidden(false, true);
}
