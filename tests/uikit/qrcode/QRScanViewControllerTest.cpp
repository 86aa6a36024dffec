// The scanning page over the stand-in camera: its layout, the region it searches, one answer per
// scan, the scan line, and a device without camera access.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Device.h"
#include "platform/capture/CameraScene.h"
#include "platform/capture/CaptureSession.h"
#include "platform/ui/TextMetrics.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/qrcode/QRCodeCommon.h"
#include "uikit/qrcode/QRCodeGenerator.h"
#include "uikit/qrcode/QRScanViewController.h"

namespace {

using plat::MetadataObject;
using plat::Rect;

class RecordingScanDelegate : public QRCodeScanDelegate {
 public:
  struct Report {
    std::optional<std::string> text;
    bool isTwoDCode;
  };
  void scanController(const std::shared_ptr<QRScanViewController>& controller,
                      const std::optional<std::string>& result, bool isTwoDCode) override {
    page = controller;
    reports.push_back({result, isTwoDCode});
  }
  std::shared_ptr<QRScanViewController> page;
  std::vector<Report> reports;
};

class ScanPage : public ScreenTest {
 protected:
  void useScreen(double width, double height) {
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    facts.screenHeight = height;
    plat::Device::set(facts);
  }
  std::shared_ptr<QRScanViewController> open() {
    auto page = QRScanViewController::create();
    page->setDelegate(delegate);
    ui.showInNavigation(std::make_shared<plat::ViewController>())->pushViewController(page, true);
    ui.settle();
    return page;
  }
  // What the camera sees, delivered and handled on the page's queue and then on the main queue.
  void see(const std::shared_ptr<QRScanViewController>& page, const std::vector<MetadataObject>& objects) {
    page->captureOutput()->deliverMetadataObjects(objects);
    time.settle();
    ui.runAnimations();
  }

  std::shared_ptr<RecordingScanDelegate> delegate = std::make_shared<RecordingScanDelegate>();
};

TEST_F(ScanPage, LaysTheWindowOutInTheMiddleOfA320By568Screen) {
  useScreen(320, 568);
  const auto page = open();
  const double S = 220, C = 504, W = 320;
  const double L =
      plat::TextMetrics::boundingSize(QRCodeCommon::localizedString("ScanViewController_prompt_message"),
                                      plat::Font::systemFont(16), S)
          .height;
  // Centred in the content under the bars (64 points), which the page's view reaches under; the
  // dimming covers the view to the screen's foot, so no band of bare preview shows below it.
  const double v = 64 + (C - S - L - 10) / 2;
  EXPECT_EQ(page->cropRect(), (Rect{50, v, S, S}));
  EXPECT_EQ(page->promptLabel()->frame(), (Rect{50, v + S + 10, S, L}));
  EXPECT_EQ(page->headerLabel()->frame(), (Rect{0, 0, W, v}));
  EXPECT_EQ(page->footerLabel()->frame(), (Rect{0, v + S, W, 568 - (v + S)}));
  EXPECT_EQ(page->leftLabel()->frame(), (Rect{0, v, 50, S}));
  EXPECT_EQ(page->rightLabel()->frame(), (Rect{270, v, 50, S}));
  EXPECT_EQ(page->title(), "扫一扫");
  EXPECT_EQ(page->promptLabel()->numberOfLines(), 3);
  // The camera's preview lies under everything and fills the screen.
  ASSERT_TRUE(page->prevLayer());
  EXPECT_EQ(page->prevLayer()->frame(), (Rect{0, 0, 320, 568}));
  EXPECT_EQ(page->prevLayer()->videoGravity(), plat::CaptureVideoPreviewLayer::kVideoGravityResizeAspectFill);
  EXPECT_EQ(page->view()->layer().sublayers().front(), page->prevLayer());
  EXPECT_EQ(page->captureSession()->sessionPreset(), plat::CaptureSession::kPreset1920x1080);
}

TEST(ScanRegion, IsTheWindowGrownBy50PointsInThePicturesCoordinates) {
  const Rect window{50, 100, 220, 220};
  // The picture's ratio equals the screen's: no overflow.
  EXPECT_EQ(QRScanViewController::rectOfInterest(window, {320, 320 * 16.0 / 9}, 16.0 / 9),
            (Rect{50 / (320 * 16.0 / 9), 0, 320 / (320 * 16.0 / 9), 1}));
  // A short screen (320 × 480): the picture, 568.9 tall, overflows above and below.
  const double D = 16.0 / 9 * 320;
  const Rect tall = QRScanViewController::rectOfInterest(window, {320, 480}, 16.0 / 9);
  EXPECT_DOUBLE_EQ(tall.origin.x, (50 + (D - 480) / 2) / D);
  EXPECT_DOUBLE_EQ(tall.origin.y, 0);
  EXPECT_DOUBLE_EQ(tall.size.width, 320 / D);
  EXPECT_DOUBLE_EQ(tall.size.height, 1);
  // A long screen (320 × 693): the picture is narrower than the screen is high.
  const double E = 693 / (16.0 / 9);
  const Rect wide = QRScanViewController::rectOfInterest(window, {320, 693}, 16.0 / 9);
  EXPECT_DOUBLE_EQ(wide.origin.x, 50 / 693.0);
  EXPECT_DOUBLE_EQ(wide.origin.y, (0 + (E - 320) / 2) / E);
  EXPECT_DOUBLE_EQ(wide.size.width, 320 / 693.0);
  EXPECT_DOUBLE_EQ(wide.size.height, 320 / E);
}

TEST_F(ScanPage, ReportsOnlyTheFirstCodeUntilItScansAgain) {
  const auto page = open();
  ASSERT_TRUE(page->captureSession()->isRunning());
  // A face and then two codes in one delivery: the first code is reported, a bar code.
  see(page, {MetadataObject{plat::kMetadataObjectTypeFace, std::nullopt},
             MetadataObject::code(plat::kMetadataObjectTypeEAN13Code, "6901234567892"),
             MetadataObject::code(plat::kMetadataObjectTypeQRCode, "second")});
  ASSERT_EQ(delegate->reports.size(), 1u);
  EXPECT_EQ(delegate->reports[0].text, "6901234567892");
  EXPECT_FALSE(delegate->reports[0].isTwoDCode);
  EXPECT_TRUE(page->isScanFinished());
  EXPECT_FALSE(page->captureSession()->isRunning());
  EXPECT_DOUBLE_EQ(page->blackCoverView()->alpha(), 0.8);

  // Nothing more is reported while stopped; stopping again changes nothing.
  see(page, {MetadataObject::code(plat::kMetadataObjectTypeQRCode, "ignored")});
  page->stopScan();
  EXPECT_EQ(delegate->reports.size(), 1u);

  page->startScan();
  page->startScan();  // already running: nothing happens
  see(page, {MetadataObject::code(plat::kMetadataObjectTypeQRCode, "again")});
  ASSERT_EQ(delegate->reports.size(), 2u);
  EXPECT_EQ(delegate->reports[1].text, "again");
  EXPECT_TRUE(delegate->reports[1].isTwoDCode);
}

// A code held up to the camera (the screen page does this) is read like one the camera found,
// and the camera's view behind the window shows it; before, the view shows the camera's plain
// picture rather than black.
TEST_F(ScanPage, ACodeHeldUpToTheCameraIsReadAndShown) {
  const auto page = open();
  ASSERT_TRUE(page->captureSession()->isRunning());
  ASSERT_FALSE(page->prevLayer()->contents().isEmpty());
  EXPECT_EQ(page->prevLayer()->contents().pixelWidth(), 1);
  const auto look = [&] {
    time.advance(std::chrono::milliseconds(100));
    time.settle();
    ui.runAnimations();
  };

  // A picture without a code is shown and reports nothing.
  plat::Data rgba;
  for (int i = 0; i < 64 * 48; ++i)
    rgba.insert(rgba.end(), {250, 120, 10, 255});
  plat::CameraScene::hold(plat::Image::fromPixels(64, 48, std::move(rgba)));
  look();
  EXPECT_TRUE(delegate->reports.empty());
  EXPECT_GT(page->prevLayer()->contents().pixelWidth(), 1);
  EXPECT_EQ(page->prevLayer()->contents().pixelAt(0, 0)[0], 250);

  const plat::Image code = QRCodeGenerator::qrImageForString("qr://user/1002", 240);
  ASSERT_FALSE(code.isEmpty());
  plat::CameraScene::hold(code);
  // The camera's frames come on the clock, on a queue of their own.
  const auto reported = [&](std::size_t count) {
    return support::runMainUntil([&] {
      look();
      return delegate->reports.size() >= count;
    });
  };
  ASSERT_TRUE(reported(1));
  EXPECT_EQ(delegate->reports[0].text, "qr://user/1002");
  EXPECT_TRUE(delegate->reports[0].isTwoDCode);
  // Scanning again, once the page has stopped, reads it again.
  ASSERT_TRUE(support::runMainUntil([&] {
    look();
    return !page->captureSession()->isRunning();
  }));
  page->startScan();
  EXPECT_TRUE(reported(2));
  EXPECT_EQ(delegate->reports.size(), 2u);
}

TEST_F(ScanPage, TheScanLineRunsWhileTheCameraDelivers) {
  const auto page = open();
  const Rect window = page->cropRect();
  EXPECT_TRUE(page->isBarScrolling());
  EXPECT_FALSE(page->scrollBar()->isHidden());
  EXPECT_DOUBLE_EQ(page->blackCoverView()->alpha(), 0);  // faded once the camera started
  // Each pass runs 2 s, down to 7 points above the window's bottom, and starts over.
  EXPECT_EQ(page->scrollBar()->frame(),
            (Rect{window.origin.x, window.origin.y + window.size.height - 7, window.size.width, 2.5}));
  time.advance(std::chrono::milliseconds(2000));
  EXPECT_TRUE(page->isBarScrolling());

  page->captureSession()->interrupt();
  EXPECT_FALSE(page->isBarScrolling());
  EXPECT_TRUE(page->scrollBar()->isHidden());
  page->captureSession()->endInterruption();
  EXPECT_TRUE(page->isBarScrolling());
}

TEST_F(ScanPage, WithoutCameraAccessItSaysSoAndReportsThatNothingWasRead) {
  for (const bool hasCamera : {false, true}) {
    auto facts = plat::Device::current();
    facts.hasVideoCamera = hasCamera;
    facts.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied;
    plat::Device::set(facts);
    delegate->reports.clear();

    const auto page = open();
    ui.runAnimations();
    EXPECT_FALSE(page->captureSession());
    const auto alert = ui.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "系统提示");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
    EXPECT_TRUE(delegate->reports.empty());  // not before the user has read it
    ASSERT_TRUE(ui.pressAlertButton("确定"));
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].text, std::nullopt);
    EXPECT_FALSE(page->blackCoverView()->isHidden());  // the page stays under its cover
    ui.runAnimations();
    page->navigationController()->popViewController(false);
  }
}

TEST_F(ScanPage, TheBackButtonLeavesThePage) {
  const auto page = open();
  ui.runAnimations();
  auto nav = page->navigationController();
  ASSERT_TRUE(nav);
  ASSERT_TRUE(ui.tap(page->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
