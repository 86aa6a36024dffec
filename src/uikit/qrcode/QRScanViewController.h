#pragma once
// The full-screen camera page: a square scanning window in the middle of the screen with a
// dimmed surround, corner marks, a moving scan line and a prompt below; the camera's picture
// behind it. It reports the first code it finds to its delegate once, then waits, stopped, until
// startScan. Make it with create(): it observes the camera's notifications for its whole life.
//
// Without a camera (or without access to it) the page shows an alert once it is on screen; when
// the user closes the alert the delegate is told that nothing was read, so whoever opened the
// page is never left waiting.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/SelectorTable.h"
#include "platform/capture/CaptureSession.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "uikit/qrcode/QRCodeScanDelegate.h"

class QRScanViewController : public plat::ViewController,
                             public plat::CaptureMetadataOutputObjectsDelegate,
                             public plat::AlertViewDelegate {
 public:
  static constexpr const char* kQueueLabel = "com.jw.scan";
  // The bundle's texts.
  static constexpr const char* kTitleKey = "ScanViewController_title";
  static constexpr const char* kPromptKey = "ScanViewController_prompt_message";
  static constexpr const char* kLoadingKey = "ScanViewController_loading";
  static constexpr const char* kSystemTipKey = "ScanViewController_system_tip";
  static constexpr const char* kCameraPermissionKey = "ScanViewController_camera_permission";
  static constexpr const char* kYesKey = "ScanViewController_yes";
  // The scan line takes this long from the window's top to its bottom.
  static constexpr double kScrollDuration = 2.0;
  static constexpr double kCoverFade = 0.3;

  static std::shared_ptr<QRScanViewController> create();
  ~QRScanViewController() override;
  std::string className() const override { return "QRScanViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  std::shared_ptr<QRCodeScanDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QRCodeScanDelegate> delegate) { delegate_ = std::move(delegate); }

  // Starts the camera when it is not running (scanning again after an answer).
  void startScan();
  // Stops the camera when it runs; later codes are not reported.
  void stopScan();
  // The left bar button: with null the bundle's back image popping the page; with a dictionary
  // the application images "foreground_image" / "foreground_highlighted_image" and the page's
  // selector named by "action" ("core_leftButtonClick:" when missing or empty).
  void core_setLeftBarButtonItem(const plat::Value& item);
  void core_leftButtonClick();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // What the page built, for whoever drives it.
  const plat::Rect& cropRect() const { return cropRect_; }
  bool isScanFinished() const { return scanFinished_; }
  bool isBarScrolling() const { return isBarScrolling_; }
  const std::shared_ptr<plat::CaptureSession>& captureSession() const { return captureSession_; }
  const std::shared_ptr<plat::CaptureMetadataOutput>& captureOutput() const { return captureOutput_; }
  const std::shared_ptr<plat::CaptureVideoPreviewLayer>& prevLayer() const { return prevLayer_; }
  const std::shared_ptr<plat::Label>& promptLabel() const { return promptLabel_; }
  std::shared_ptr<plat::ImageView> scrollBar();
  std::shared_ptr<plat::Layer> headerLabel();
  std::shared_ptr<plat::Layer> footerLabel();
  std::shared_ptr<plat::Layer> leftLabel();
  std::shared_ptr<plat::Layer> rightLabel();
  std::shared_ptr<plat::View> blackCoverView();
  std::shared_ptr<plat::ActivityIndicatorView> activityView();
  // The long side ÷ short side assumed for the camera's picture (16 ÷ 9 for every preset).
  double videoAspectRatio() const { return videoRatio_; }

  // The metadata output's delegate, on the page's queue.
  void captureOutputDidOutputMetadataObjects(plat::CaptureMetadataOutput& output,
                                             const std::vector<plat::MetadataObject>& objects) override;
  // The older alert's button.
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  // The window grown by 50 points on every side, as the output's normalised rectangle (x along
  // the screen's height), for a screen of `screen` and a picture of long ÷ short side `ratio`.
  static plat::Rect rectOfInterest(const plat::Rect& window, plat::Size screen, double ratio);

 protected:
  QRScanViewController();

 private:
  void observeCamera();
  void initCapture();
  void onVideoStart();
  void onVideoStop();
  void startScrollBar();
  void stopScrollBar();
  void setScrollBarPositionAnimatied();
  void showCameraAlert();
  void reportNoCamera();
  std::shared_ptr<plat::Layer> band(std::shared_ptr<plat::Layer>& slot);
  std::shared_ptr<QRScanViewController> self();

  std::weak_ptr<QRCodeScanDelegate> delegate_;
  plat::DispatchQueuePtr queue_;
  std::shared_ptr<plat::CaptureSession> captureSession_;
  std::shared_ptr<plat::CaptureMetadataOutput> captureOutput_;
  std::shared_ptr<plat::CaptureVideoPreviewLayer> prevLayer_;
  std::shared_ptr<plat::Label> promptLabel_;
  std::shared_ptr<plat::ImageView> scrollBar_;
  std::shared_ptr<plat::Layer> headerLabel_, footerLabel_, leftLabel_, rightLabel_;
  std::shared_ptr<plat::View> blackCoverView_;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
  plat::Rect cropRect_;
  double videoRatio_ = 16.0 / 9.0;
  // Written on the page's queue and on the main thread.
  std::atomic<bool> scanFinished_{false};
  bool isBarScrolling_ = false;
  bool cameraUnavailable_ = false;
  bool cameraAlertShown_ = false;
  bool failureReported_ = false;
};
