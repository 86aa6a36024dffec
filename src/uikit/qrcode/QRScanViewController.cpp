/*
 * Builds the scanning page, runs its camera session and hands the first code read to the delegate.
 * viewDidLoad lays out the window and then sets up the session, which viewWillAppear or startScan
 * starts; the session's notices uncover the page and move the scan line. Codes arrive on the
 * page's serial queue, where scanFinished_ lets one through, and the answer goes on to the main
 * queue. Without a camera input no session exists, and an alert leads to an empty answer instead.
 * Closures that outlive a call mostly hold the page weakly, so a page that has gone simply drops
 * its work.
 */
#include "uikit/qrcode/QRScanViewController.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/qrcode/QRCodeCommon.h"

namespace {

constexpr double kMargin = 50;     // the window's distance from the screen's sides
constexpr double kTopBars = 64;    // status bar and navigation bar
constexpr double kPromptGap = 10;  // between the window and the prompt
// Equal to kMargin, so the area searched for codes spans the screen's whole width: on a 320-point
// screen the window 50 to 270 grows to 0 to 320.
constexpr double kInterestGrowth = 50;
const plat::Color kBandColor = plat::Color(0, 0, 0, 0.3);
const plat::Color kFrameColor = plat::Color::white(221.0 / 255.0);

// strtod reads the leading number, so "7.1.2" gives 7.1 and counts as older. Text that starts with
// no number gives 0 and counts as older too.
bool olderThan8() {
  return std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr) < 8;
}

std::shared_ptr<plat::View> plainView(const plat::Rect& frame, const plat::Color& color) {
  auto view = std::make_shared<plat::View>(frame);
  view->setBackgroundColor(color);
  return view;
}

std::shared_ptr<plat::ImageView> imageAt(const std::string& name, const plat::Rect& frame) {
  auto view = std::make_shared<plat::ImageView>(QRCodeCommon::imageNamed(name));
  view->setFrame(frame);
  return view;
}

}  // namespace

// Observing needs self(), which works only once a shared_ptr owns the page, so it cannot be done
// in the constructor.
std::shared_ptr<QRScanViewController> QRScanViewController::create() {
  std::shared_ptr<QRScanViewController> page(new QRScanViewController());
  page->observeCamera();
  return page;
}

// The queue is serial, so deliveries of codes run one after another.
QRScanViewController::QRScanViewController() : queue_(plat::DispatchQueue::serial(kQueueLabel)) {
  setTitle(QRCodeCommon::localizedString(kTitleKey));
}

QRScanViewController::~QRScanViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (captureSession_) captureSession_->stopRunning();
}

// The selectors the left bar button can reach by name. An action given to
// core_setLeftBarButtonItem has to be listed here to find its method.
const plat::SelectorTable& QRScanViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<QRScanViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Valid only while a shared_ptr owns the page, so neither the constructor nor the destructor may
// call it.
std::shared_ptr<QRScanViewController> QRScanViewController::self() {
  return std::static_pointer_cast<QRScanViewController>(shared_from_this());
}

// Any camera pipeline's notices reach the page, as the platform delivers them: a page whose own
// pipeline is idle still hears another one start.
void QRScanViewController::observeCamera() {
  auto center = plat::NotificationCenter::defaultCenter();
  std::weak_ptr<QRScanViewController> weak = self();
  const auto start = [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->onVideoStart();
  };
  const auto stop = [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->onVideoStop();
  };
  // The end of an interruption is treated as a start and an interruption as a stop, so the scan
  // line follows the camera through both.
  center->addObserver(self(), plat::CaptureSession::kDidStartRunningNotification, start);
  center->addObserver(self(), plat::CaptureSession::kInterruptionEndedNotification, start);
  center->addObserver(self(), plat::CaptureSession::kDidStopRunningNotification, stop);
  center->addObserver(self(), plat::CaptureSession::kWasInterruptedNotification, stop);
}

// Does nothing without a session or while it runs. The flag is cleared after the start, so codes
// delivered before that are still ignored.
void QRScanViewController::startScan() {
  if (!captureSession_ || captureSession_->isRunning()) return;
  captureSession_->startRunning();
  scanFinished_ = false;
}

// Marks the scan finished only if the session was running. The code handler therefore sets the
// flag itself before it calls this.
void QRScanViewController::stopScan() {
  if (!captureSession_ || !captureSession_->isRunning()) return;
  captureSession_->stopRunning();
  scanFinished_ = true;
}

void QRScanViewController::core_setLeftBarButtonItem(const plat::Value& item) {
  plat::Image image;
  std::string action = "core_leftButtonClick:";
  if (item.isDictionary()) {
    image = plat::Image::named(item["foreground_image"].stringValue());
    // A missing or empty action leaves the default, which pops the page.
    if (const auto named = item["action"].stringValue(); !named.empty()) action = named;
  } else {
    image = QRCodeCommon::imageNamed("general_top_icon_back_normal");
  }
  std::weak_ptr<QRScanViewController> weak = self();
  navigationItem().setLeftBarButtonItem(
      std::make_shared<plat::BarButtonItem>(image, plat::BarButtonItem::Style::Plain, [weak, action](auto&) {
        // Only the page's own selectors can be named.
        if (auto page = weak.lock()) page->performSelector(action, plat::Value(), plat::Value());
      }));
}

void QRScanViewController::core_leftButtonClick() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Lays out from the screen's size, not the view's. The order matters: the prompt's height decides
// the window's top, the cover must be added after what it hides, and initCapture needs the
// finished cropRect_.
void QRScanViewController::viewDidLoad() {
  const plat::Rect screen = plat::Screen::main().bounds();
  const double W = screen.size.width;
  const double H = screen.size.height;
  const double C = H - kTopBars;
  const double S = W - 2 * kMargin;

  auto root = view();
  root->setBackgroundColor(plat::Color::blackColor());
  core_setLeftBarButtonItem(plat::Value());

  // A provisional frame; the real one is set once the text's height L is known.
  promptLabel_ = std::make_shared<plat::Label>(plat::Rect{30, 0, S, 70});
  promptLabel_->setFont(plat::Font::systemFont(16));
  promptLabel_->setTextColor(plat::Color::whiteColor());
  promptLabel_->setBackgroundColor(plat::Color::clearColor());
  promptLabel_->setText(QRCodeCommon::localizedString(kPromptKey));
  promptLabel_->setNumberOfLines(3);
  promptLabel_->setTextAlignment(plat::TextAlignment::Center);
  const double L = plat::TextMetrics::boundingSize(promptLabel_->text(), promptLabel_->font(), S, 0,
                                                   plat::LineBreakMode::TruncateTail)
                       .height;
  // The page's view reaches under the status and navigation bars: the window, its gap and the
  // prompt are centred in the content below them, and the dimming reaches the screen's foot.
  const double v = kTopBars + (C - S - L - kPromptGap) / 2;
  // With a 320 × 568 screen and L = 20, S is 220 and v is 64 + (504 - 220 - 20 - 10) / 2 = 191.
  // The prompt then runs from 421 to 441, leaving 127 points below it, as many as between the bars
  // and the window.
  promptLabel_->setFrame({(W - S) / 2, v + S + kPromptGap, S, L});
  root->addSubview(promptLabel_);

  // The four bands meet without overlapping, since a translucent overlap would look darker. The
  // side bands are therefore only as tall as the window.
  headerLabel()->setFrame({0, 0, W, v});
  footerLabel()->setFrame({0, v + S, W, H - (v + S)});
  leftLabel()->setFrame({0, v, kMargin, S});
  rightLabel()->setFrame({W - kMargin, v, kMargin, S});
  // Read later by initCapture for the search area and by the scan line for its path.
  cropRect_ = {kMargin, v, S, S};

  // The four frame lines lie just outside the window and take nothing from its S × S area.
  root->addSubview(plainView({kMargin, v - 1, S, 1}, kFrameColor));
  root->addSubview(plainView({kMargin, v + S, S, 1}, kFrameColor));
  root->addSubview(plainView({kMargin - 1, v, 1, S}, kFrameColor));
  root->addSubview(plainView({kMargin + S, v, 1, S}, kFrameColor));

  // Each 16-point corner mark reaches 4 points outside the window and 12 inside, hence the offsets
  // of -4 and -12.
  root->addSubview(imageAt("chat_code_pic_angle_ul.png", {kMargin - 4, v - 4, 16, 16}));
  root->addSubview(imageAt("chat_code_pic_angle_ur.png", {kMargin + S - 12, v - 4, 16, 16}));
  root->addSubview(imageAt("chat_code_pic_angle_ll.png", {kMargin - 4, v + S - 12, 16, 16}));
  root->addSubview(imageAt("chat_code_pic_angle_lr.png", {kMargin + S - 12, v + S - 12, 16, 16}));

  scrollBar()->setFrame({kMargin, v, S, 2.5});
  root->addSubview(scrollBar());

  // Added last, the cover hides everything above until the camera runs. The spinner and the
  // loading text are its subviews and so fade with it.
  blackCoverView()->setFrame(root->bounds());
  root->addSubview(blackCoverView());
  activityView()->setCenter({kMargin + S / 2, v + S / 2});
  blackCoverView()->addSubview(activityView());
  activityView()->startAnimating();
  // Read after setCenter, because the loading text is placed 10 points under the spinner's final
  // position.
  const double spinnerBottom = activityView()->frame().origin.y + activityView()->frame().size.height;
  auto loading = std::make_shared<plat::Label>(plat::Rect{0, spinnerBottom + 10, W, 30});
  loading->setFont(plat::Font::systemFont(16));
  loading->setTextColor(plat::Color::whiteColor());
  loading->setTextAlignment(plat::TextAlignment::Center);
  loading->setText(QRCodeCommon::localizedString(kLoadingKey));
  blackCoverView()->addSubview(loading);

  // Only prepares the session; viewWillAppear starts it.
  initCapture();
}

// Also runs when the user comes back to the page: the cover returns and a stopped session starts
// again with the flag cleared, so a new code can be reported.
void QRScanViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  blackCoverView()->setAlpha(0.8);
  if (captureSession_ && !captureSession_->isRunning()) {
    captureSession_->startRunning();
    scanFinished_ = false;
  }
}

// A page cannot present an alert before it is on screen, so the camera's refusal is shown here.
void QRScanViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // The second flag keeps the alert to one showing, however often the page appears.
  if (cameraUnavailable_ && !cameraAlertShown_) {
    cameraAlertShown_ = true;
    showCameraAlert();
  }
}

// Called once the layout is done. The order inside matters as well: input and output join the
// session before the preset and code types are chosen, and the search area comes last because it
// depends on videoRatio_.
void QRScanViewController::initCapture() {
  auto device = plat::CaptureDevice::defaultVideoDevice();
  // The torch mode may be changed only while the device's configuration is locked.
  if (device && device->lockForConfiguration()) {
    if (device->hasTorch()) device->setTorchMode(plat::CaptureDevice::TorchMode::Auto);
    device->unlockForConfiguration();
  }
  auto input = plat::CaptureDeviceInput::deviceInputWithDevice(device);
  // Returning before a session is made leaves captureSession_ null, which startScan, stopScan and
  // viewWillAppear check. viewDidAppear then shows the alert.
  if (!input) {
    cameraUnavailable_ = true;
    return;
  }

  captureOutput_ = std::make_shared<plat::CaptureMetadataOutput>();
  captureOutput_->setMetadataObjectsDelegate(
      std::static_pointer_cast<plat::CaptureMetadataOutputObjectsDelegate>(self()), queue_);
  captureSession_ = std::make_shared<plat::CaptureSession>();
  captureSession_->addInput(input);
  captureSession_->addOutput(captureOutput_);

  // The picture is 16:9 whichever preset is taken (640 × 480 is delivered as 960 × 540).
  using Session = plat::CaptureSession;
  // Tries the largest picture first. If none of the presets is accepted, the session keeps its own
  // and 16:9 is merely assumed.
  if (captureSession_->canSetSessionPreset(Session::kPreset1920x1080)) {
    captureSession_->setSessionPreset(Session::kPreset1920x1080);
    videoRatio_ = 1920.0 / 1080.0;
  } else if (captureSession_->canSetSessionPreset(Session::kPreset1280x720)) {
    captureSession_->setSessionPreset(Session::kPreset1280x720);
    videoRatio_ = 1280.0 / 720.0;
  } else if (captureSession_->canSetSessionPreset(Session::kPreset640x480)) {
    captureSession_->setSessionPreset(Session::kPreset640x480);
    videoRatio_ = 960.0 / 540.0;
  } else {
    videoRatio_ = 1920.0 / 1080.0;
  }
  // Asks for whatever the output offers, so bar codes are read as well as QR codes; the delegate's
  // flag tells them apart. Objects that are not codes are sorted out on delivery.
  captureOutput_->setMetadataObjectTypes(captureOutput_->availableMetadataObjectTypes());

  const plat::Rect screen = plat::Screen::main().bounds();
  if (!prevLayer_) {
    prevLayer_ = plat::CaptureVideoPreviewLayer::create(captureSession_);
    prevLayer_->setFrame(screen);
    prevLayer_->setVideoGravity(plat::CaptureVideoPreviewLayer::kVideoGravityResizeAspectFill);
    // Index 0 puts the camera's picture beneath the bands, the frame and the cover, although it is
    // added after them.
    view()->layer().insertSublayer(prevLayer_, 0);
  }
  captureOutput_->setRectOfInterest(rectOfInterest(cropRect_, screen.size, videoRatio_));
}

// The preview fills the screen and is cropped where its proportions differ, so window positions
// must be converted to fractions of the whole picture, hidden parts included. The result's x and
// width run along the screen's height, its y and height along the width.
plat::Rect QRScanViewController::rectOfInterest(const plat::Rect& window, plat::Size screen, double ratio) {
  const double W = screen.width;
  const double H = screen.height;
  const double X = window.origin.x - kInterestGrowth;
  const double Y = window.origin.y - kInterestGrowth;
  const double side = window.size.width + 2 * kInterestGrowth;
  // With equal proportions nothing is cropped, and dividing by the screen's sides is enough.
  if (std::fabs(H / W - ratio) < 0.00001) return {Y / H, X / W, side / H, side / W};
  if (H / W < ratio) {
    // The picture is taller than the screen: it overflows above and below.
    const double D = ratio * W;
    // On a 320 × 480 screen at 16:9, D is 568.9, so 44.4 points are hidden at each end. A window
    // at y = 147 has Y = 97 and starts at (97 + 44.4) / 568.9 = 0.249, with a length of 320 /
    // 568.9 = 0.5625.
    return {(Y + (D - H) / 2) / D, X / W, side / D, side / W};
  }
  // Here the picture is wider than the screen and loses its left and right edges. For 375 × 812 at
  // 16:9, D is 456.75 and 40.9 points are hidden on each side, so X = 0 becomes 40.9 / 456.75 =
  // 0.09.
  const double D = H / ratio;
  return {Y / H, (X + (D - W) / 2) / D, side / H, side / D};
}

void QRScanViewController::captureOutputDidOutputMetadataObjects(
    plat::CaptureMetadataOutput&, const std::vector<plat::MetadataObject>& objects) {
  if (scanFinished_ || objects.empty()) return;
  const plat::MetadataObject* code = nullptr;
  // Takes the first object that is a code and ignores further codes in the same delivery.
  for (const auto& object : objects) {
    if (object.isMachineReadableCode()) {
      code = &object;
      break;
    }
  }
  if (!code) return;
  // The flag is set at once, so a delivery queued behind this one is ignored even before the
  // pipeline has stopped.
  if (scanFinished_.exchange(true)) return;
  // The camera stops here, on the page's queue; the views and the delegate wait for the main
  // queue.
  stopScan();
  std::weak_ptr<QRScanViewController> weak = self();
  plat::DispatchQueue::main()->async(
      [weak, text = code->stringValue, isQR = code->type == plat::kMetadataObjectTypeQRCode] {
        auto page = weak.lock();
        if (!page) return;
        // The cover darkens first and the delegate hears the result when the fade ends. If the
        // page or the delegate has gone by then, no answer is sent.
        plat::View::animate(
            kCoverFade, [page] { page->blackCoverView()->setAlpha(0.8); },
            [weak, text, isQR](bool) {
              auto page = weak.lock();
              if (!page) return;
              if (auto delegate = page->delegate()) delegate->scanController(page, text, isQR);
            });
      });
}

// Starts the scan line and fades the cover away, revealing the camera's picture.
void QRScanViewController::onVideoStart() {
  startScrollBar();
  std::weak_ptr<QRScanViewController> weak = self();
  plat::View::animate(kCoverFade, [weak] {
    if (auto page = weak.lock()) page->blackCoverView()->setAlpha(0);
  });
}

// Leaves the cover alone; the code handler and viewWillAppear bring it back themselves.
void QRScanViewController::onVideoStop() {
  stopScrollBar();
}

// Puts the line back at the window's top before the first pass. The flag must be set before the
// last call, which returns at once without it.
void QRScanViewController::startScrollBar() {
  scrollBar()->setHidden(false);
  isBarScrolling_ = true;
  scrollBar()->setFrame({cropRect_.origin.x, cropRect_.origin.y, cropRect_.size.width, 2.5});
  setScrollBarPositionAnimatied();
}

// Hides the line immediately. The pass under way sees the cleared flag when it completes and
// starts no other.
void QRScanViewController::stopScrollBar() {
  scrollBar()->setHidden(true);
  isBarScrolling_ = false;
}

// One pass of the line, whose completion moves it back to the top and calls this method again,
// until the flag is cleared. In a window from 191 to 411 the line's top travels from 191 to 404.
void QRScanViewController::setScrollBarPositionAnimatied() {
  if (!isBarScrolling_) return;
  std::weak_ptr<QRScanViewController> weak = self();
  // Both closures use this copy of the window for the whole pass.
  const plat::Rect window = cropRect_;
  plat::View::animate(
      kScrollDuration, 0, plat::kAnimationCurveLinear,
      [weak, window] {
        if (auto page = weak.lock())
          page->scrollBar()->setFrame(
              {window.origin.x, window.origin.y + window.size.height - 7, window.size.width, 2.5});
      },
      [weak, window](bool) {
        auto page = weak.lock();
        if (!page || !page->isBarScrolling_) return;
        page->scrollBar()->setFrame({window.origin.x, window.origin.y, window.size.width, 2.5});
        page->setScrollBarPositionAnimatied();
      });
}

// Shows the one-button alert in the form the system version supports. Both forms end in
// reportNoCamera.
void QRScanViewController::showCameraAlert() {
  const auto title = QRCodeCommon::localizedString(kSystemTipKey);
  const auto message = QRCodeCommon::localizedString(kCameraPermissionKey);
  const auto yes = QRCodeCommon::localizedString(kYesKey);
  if (olderThan8()) {
    auto alert = std::make_shared<plat::AlertView>(title, message, yes);
    alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self()));
    alert->show();
    return;
  }
  auto alert = std::make_shared<plat::AlertController>(title, message, plat::AlertController::Style::Alert);
  std::weak_ptr<QRScanViewController> weak = self();
  alert->addAction({yes, plat::AlertAction::Style::Default, [weak](const plat::AlertAction&) {
                      if (auto page = weak.lock()) page->reportNoCamera();
                    }});
  presentViewController(alert, true);
}

// The index is ignored, since the alert is built with a single button.
void QRScanViewController::clickedButtonAtIndex(plat::AlertView&, long) {
  reportNoCamera();
}

// The page stays under its cover; the one who opened it hears that nothing was read.
void QRScanViewController::reportNoCamera() {
  // The delegate is told at most once in the page's life, whichever alert was used.
  if (failureReported_) return;
  failureReported_ = true;
  if (auto delegate = this->delegate()) delegate->scanController(self(), std::nullopt, false);
}

// Made on first use and not added to any view here; viewDidLoad does that. ScaleToFill stretches
// the image to the window's width and the line's 2.5 points.
std::shared_ptr<plat::ImageView> QRScanViewController::scrollBar() {
  if (!scrollBar_) {
    scrollBar_ = std::make_shared<plat::ImageView>(QRCodeCommon::imageNamed("chat_code_pic_line.png"));
    scrollBar_->setContentMode(plat::ContentMode::ScaleToFill);
  }
  return scrollBar_;
}

// Fills the member passed by reference on first use and adds the new layer to the page's view
// then, so repeated calls never add it twice. The caller sets the frame.
std::shared_ptr<plat::Layer> QRScanViewController::band(std::shared_ptr<plat::Layer>& slot) {
  if (!slot) {
    slot = std::make_shared<plat::Layer>();
    slot->setBackgroundColor(kBandColor);
    view()->layer().addSublayer(slot);
  }
  return slot;
}

// Despite their names, this and the next three return plain dimming layers without text.
std::shared_ptr<plat::Layer> QRScanViewController::headerLabel() {
  return band(headerLabel_);
}
std::shared_ptr<plat::Layer> QRScanViewController::footerLabel() {
  return band(footerLabel_);
}
std::shared_ptr<plat::Layer> QRScanViewController::leftLabel() {
  return band(leftLabel_);
}
std::shared_ptr<plat::Layer> QRScanViewController::rightLabel() {
  return band(rightLabel_);
}

// Unlike the bands, the cover is not added to the view here, which lets viewDidLoad place it above
// the rest.
std::shared_ptr<plat::View> QRScanViewController::blackCoverView() {
  if (!blackCoverView_) blackCoverView_ = plainView(view()->bounds(), plat::Color::blackColor());
  return blackCoverView_;
}

// Also left for the caller to place and start; once stopped, the spinner hides itself.
std::shared_ptr<plat::ActivityIndicatorView> QRScanViewController::activityView() {
  if (!activityView_) {
    activityView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::White);
    activityView_->setHidesWhenStopped(true);
  }
  return activityView_;
}
