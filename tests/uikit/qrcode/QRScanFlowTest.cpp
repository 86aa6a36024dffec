// A scan asked for through the container: the page opens over the caller's screen, answers once,
// scans again on request; refused requests answer at once.
#include <gtest/gtest.h>

#include "platform/capture/CaptureSession.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"
#include "uikit/qrcode/QRCodeFixture.h"
#include "uikit/qrcode/QRScanViewController.h"

namespace {

using plat::Value;

class QRScanFlow : public QRCodeFixture {
 protected:
  // `ui` is built from `window`, which works because members are initialized in the order of their
  // declaration; `window` has to stay declared above `ui`.
  QRScanFlow() : window(std::make_shared<plat::Window>()), ui(window) { window->makeKeyAndVisible(); }
  // Lets go of the pages while the clock, the container and the listener still exist, as this body
  // runs before any member or the base class is destroyed.
  ~QRScanFlow() override { window->setRootViewController(nullptr); }

  // Queued work runs first because it may start animations, such as that of a page being opened,
  // which are then run to their end.
  void settle() {
    time.settle();
    ui.runAnimations();
  }
  // Answers null when another page is on top, which is how the test learns that the scan page did
  // not open.
  std::shared_ptr<QRScanViewController> scanPage(const std::shared_ptr<plat::NavigationController>& nav) {
    return std::dynamic_pointer_cast<QRScanViewController>(nav->topViewController());
  }

  ManualClockScope time;
  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};

TEST_F(QRScanFlow, TheScanPageAnswersOnceAndScansAgainWhenAsked) {
  const auto source = std::make_shared<plat::ViewController>();
  const auto nav = ui.showInNavigation(source);
  container->triggerEvent(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(source)}}), "qrcode_scan",
                          Value());
  settle();
  const auto page = scanPage(nav);
  ASSERT_TRUE(page) << ui.describe();
  ASSERT_TRUE(page->captureSession()->isRunning());

  // The code is handed straight to the capture output, so no picture has to be decoded here.
  page->captureOutput()->deliverMetadataObjects(
      {plat::MetadataObject::code(plat::kMetadataObjectTypeQRCode, "hello")});
  settle();
  auto answers = listener->waitFor(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].event, "qrcode_processcontent");
  // The caller is not the one that asked for the scan: its controller is now the scan page. Sent
  // back with "qrcode_rescan", it tells the component which page to start again.
  EXPECT_EQ(answers[0].caller, Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(page)}}));
  EXPECT_EQ(answers[0].param,
            Value::dictionary({{"result", true}, {"content", "hello"}, {"sourceEvent", "qrcode_scan"}}));
  EXPECT_FALSE(page->captureSession()->isRunning());
  EXPECT_EQ(nav->topViewController(), page);  // the receiver decides whether to leave

  // Another symbology and an empty text, each after a rescan sent with the answer's caller.
  container->triggerEvent(answers[0].caller, "qrcode_rescan", Value());
  // No settling is needed after the rescan: that event is registered as synchronous, so the page
  // is already scanning when the next code is delivered.
  page->captureOutput()->deliverMetadataObjects(
      {plat::MetadataObject::code(plat::kMetadataObjectTypeCode128Code, "A-1")});
  settle();
  container->triggerEvent(answers[0].caller, "qrcode_rescan", Value());
  page->captureOutput()->deliverMetadataObjects(
      {plat::MetadataObject::code(plat::kMetadataObjectTypeQRCode, std::nullopt)});
  settle();
  // The listener keeps the first answer, so the total to wait for is three, not two.
  answers = listener->waitFor(3);
  ASSERT_EQ(answers.size(), 3u);
  // "isQRCode" appears, as false, only for the bar code; the answers for the QR type, read or
  // empty, do not have it.
  EXPECT_EQ(answers[1].param,
            Value::dictionary(
                {{"result", true}, {"content", "A-1"}, {"isQRCode", false}, {"sourceEvent", "qrcode_scan"}}));
  EXPECT_EQ(answers[2].param,
            Value::dictionary({{"result", false}, {"content", ""}, {"sourceEvent", "qrcode_scan"}}));
}

TEST_F(QRScanFlow, RefusedRequestsAnswerAtOnceAndARefusedRescanSendsNothing) {
  const Value failure =
      Value::dictionary({{"result", false}, {"content", ""}, {"sourceEvent", "qrcode_scan"}});
  // A caller that exists but names no controller, as opposed to the null caller. Both get the same
  // failure and their own caller back, but each logs a different error.
  const Value noController = Value::dictionary({{"tag", 3}});
  container->triggerEvent(Value(), "qrcode_scan", Value());
  container->triggerEvent(noController, "qrcode_scan", Value());
  const auto answers = listener->waitFor(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0].caller.isNull());
  EXPECT_EQ(answers[0].param, failure);
  EXPECT_EQ(answers[1].caller, noController);
  EXPECT_EQ(answers[1].param, failure);
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid paramter: context is null"));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid paramter: source view controller is null"));

  // The refused scans above logged the same two messages, so without clearing the log the checks
  // at the end would pass on old lines.
  f.log.clear();
  container->triggerEvent(Value(), "qrcode_rescan", Value());
  // This caller does name a controller, but a plain one that is no scan page, and it is refused
  // with the same message as a missing one.
  container->triggerEvent(
      Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(std::make_shared<plat::ViewController>())}}),
      "qrcode_rescan", Value());
  settle();
  // Reads the list without waiting, since no further answer is expected; settling first gives a
  // wrongly sent one the chance to arrive.
  EXPECT_EQ(listener->answers().size(), 2u);
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid paramter: context is null"));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid paramter: source view controller is null"));
}

}  // namespace
