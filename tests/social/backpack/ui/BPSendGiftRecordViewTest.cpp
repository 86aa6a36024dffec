/*
 * Exercises the hold-to-record panel with simulated touches and a controlled clock. Pressing the
 * button starts the shared recorder; lifting, dragging off, reaching 120 seconds or an
 * interruption ends it, and the panel tells its delegate of a file, a failure or the interruption.
 * The Host delegate gathers those calls, which the tests read together with the panel's widgets
 * and the application's idle timer. A finished recording is delivered later, so tests wait for it
 * with settleUntil. The last test checks the geometry of the progress ring on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "BackpackScreenFixture.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "social/backpack/ui/BPSendGiftRecordView.h"
#include "support/ui/RecordingGraphicsContext.h"

namespace {

using namespace std::chrono_literals;

// Gathers the panel's reports so that a test can check both which ones came and how many.
struct Host : BPSendGiftRecordViewDelegate {
  std::vector<std::string> files;
  std::vector<plat::Error> failures;
  int began = 0;
  int interrupted = 0;
  bool idleTimerOffAtFinish = false;
  void sendGiftRecordViewDidEndRecord(const std::string& path) override {
    files.push_back(path);
    // Sampled inside the callback, because the panel lets the idle timer run again afterwards and
    // a later look would find it enabled.
    idleTimerOffAtFinish = plat::Application::shared().idleTimerDisabled();
  }
  void sendGiftRecordViewDidBeginRecord() override { ++began; }
  void sendGiftRecordViewFailRecord(const plat::Error& error) override { failures.push_back(error); }
  void sendGiftRecordViewBeginInterruption() override { ++interrupted; }
};

class BPSendGiftRecordViewTest : public BackpackScreenTest {
 protected:
  void SetUp() override {
    auto page = ui.show(std::make_shared<plat::ViewController>());
    record = BPSendGiftRecordView::create({0, 527, 375, 140});
    record->setDelegate(host);
    page->view()->addSubview(record);
    ui.settle();
  }

  // The resting look shared by the different endings: no recording, the time and the ring hidden,
  // and both waves still.
  bool idle() const {
    return !record->isRecording() && record->timeLabel()->isHidden() &&
           record->recordProgressView()->isHidden() && !record->recordLeftWaveImageView()->isAnimating() &&
           !record->recordRightWaveImageView()->isAnimating();
  }

  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<BPSendGiftRecordView> record;
};

TEST_F(BPSendGiftRecordViewTest, ShowsItsPartsWhereTheyBelong) {
  // Centred in the 375 point width: (375 - 90.5) / 2 = 142.25.
  EXPECT_EQ(record->recordButtonBackground()->frame(), (plat::Rect{(375 - 90.5) / 2, 20, 90.5, 90.5}));
  EXPECT_EQ(record->recordProgressView()->frame(), record->recordButtonBackground()->frame());
  // The button's frame is relative to its background, with a margin of 4.5 on each side: 90.5 - 9
  // = 81.5.
  EXPECT_EQ(record->recordButton()->frame(), (plat::Rect{4.5, 4.5, 81.5, 81.5}));
  const double ringLeft = (375 - 90.5) / 2;
  // The left wave reaches 5 points into the ring's frame, to 147.25, while the right wave starts 5
  // points beyond it, at 237.75.
  EXPECT_DOUBLE_EQ(record->recordLeftWaveImageView()->frame().maxX(), ringLeft + 5);
  EXPECT_DOUBLE_EQ(record->recordRightWaveImageView()->frame().minX(), ringLeft + 90.5 + 5);
  EXPECT_DOUBLE_EQ(record->tipLabel()->frame().maxY(), 135);
  EXPECT_EQ(record->tipLabel()->text(), text("BPSendGiftRecordView_Label_Text_LongPressedRecord"));
  EXPECT_TRUE(record->recordProgressView()->isHidden());
}

TEST_F(BPSendGiftRecordViewTest, AReleaseWithinASecondIsTooShortAndDeliversNoFile) {
  ASSERT_TRUE(ui.press(record->recordButton())) << ui.lastFailure();
  // Runs the work the press has queued; the recording has begun only after that.
  time.settle();
  EXPECT_EQ(host->began, 1);
  EXPECT_TRUE(plat::Application::shared().idleTimerDisabled());
  // 0.8 seconds is under the one-second minimum, so the end of this recording is reported as a
  // failure with code 5 and not as a file.
  ui.hold(0.8);
  ui.lift();
  ASSERT_TRUE(settleUntil([&] { return !host->failures.empty(); }));
  EXPECT_TRUE(host->files.empty());
  EXPECT_EQ(host->failures.front().code, 5);
  EXPECT_EQ(hudTexts(record), std::vector<std::string>{text("BPSendGiftRecordView_Msg_VoiceIsTooShort")});
  EXPECT_TRUE(idle());
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
}

TEST_F(BPSendGiftRecordViewTest, HoldingCountsToTheLimitAndTheLastTickEndsTheRecording) {
  ASSERT_TRUE(ui.press(record->recordButton()));
  time.settle();
  EXPECT_EQ(record->timeLabel()->text(), "0\" / 120\"");
  EXPECT_FALSE(record->timeLabel()->isHidden());
  EXPECT_TRUE(record->recordLeftWaveImageView()->isAnimating());
  // The loop stops at 119 because the next tick ends the recording. The label counts whole seconds
  // and the ring shows their share of 120, so second 30 gives 25 percent.
  for (int second = 1; second <= 119; ++second) {
    time.advance(1s);
    ASSERT_EQ(record->timeLabel()->text(), std::to_string(second) + "\" / 120\"");
    ASSERT_DOUBLE_EQ(record->recordProgressView()->percent(), second * 100.0 / 120);
  }
  EXPECT_TRUE(host->files.empty());
  time.advance(1s);
  EXPECT_EQ(record->timeLabel()->text(), "120\" / 120\"");
  // The finger is still down here: the limit alone ends the recording and delivers the file.
  ASSERT_TRUE(settleUntil([&] { return !host->files.empty(); }));
  EXPECT_TRUE(idle());
  EXPECT_TRUE(std::filesystem::exists(host->files.front()));
  EXPECT_TRUE(host->idleTimerOffAtFinish);
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
  // The late lift finds nothing left to stop and must not deliver a second file.
  ui.lift();
  EXPECT_EQ(host->files.size(), 1u);
}

TEST_F(BPSendGiftRecordViewTest, DraggingOffTheButtonDeliversTheFile) {
  ASSERT_TRUE(ui.press(record->recordButton()));
  time.settle();
  ui.hold(3);
  // This point is far above the panel, which starts at 527. Leaving the button ends the recording
  // like a lift, and three seconds are long enough for a file.
  ui.moveFinger({10, 10});
  ASSERT_TRUE(settleUntil([&] { return !host->files.empty(); }));
  EXPECT_TRUE(idle());
  EXPECT_TRUE(host->failures.empty());
  ui.lift();
}

TEST_F(BPSendGiftRecordViewTest, StartFailuresTellTheHostAndShowTheirMessage) {
  // The microphone alert names the app, so its display name is set to a word that can be looked
  // for in the message.
  plat::Bundle::main().setLocalizedStrings("InfoPlist",
                                           plat::Value::dictionary({{"CFBundleDisplayName", "Campus"}}));
  // arrange breaks one condition for starting, and the rest is what must follow: the error code,
  // the toast, where an empty text means none, and whether an alert appears.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    long long code;
    std::string toast;
    bool alert;
  } const cases[] = {
      {"busy", [] { ZXUAudioRecorder::sharedInstance()->recordWithError(); }, 2, "", false},
      {"no microphone", [] { plat::AudioCaptureDevice::setPresent(false); }, 0,
       text("BPSendGiftRecordView_Msg_CannotFindVoiceInput"), false},
      {"refused",
       [] {
         plat::AudioSession::sharedInstance()->setRecordPermission(
             plat::AudioSession::RecordPermission::Denied);
       },
       1, "", true},
      {"no file", [] { ZXUAudioRecorder::sharedInstance()->setAudioDirectory("/nonexistent/folder"); }, 3,
       text("BPSendGiftRecordView_CreateFileError"), false},
  };
  for (const auto& c : cases) {
    // Each case leaves the shared recorder, capture device or permission changed, and a recorder
    // left busy would spoil the next case. The order matters: reset, build a new panel, and only
    // then arrange the fault.
    resetShared();
    plat::AudioSession::sharedInstance()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
    record = BPSendGiftRecordView::create({0, 527, 375, 140});
    record->setDelegate(host);
    ui.window().rootViewController()->view()->addSubview(record);
    ui.settle();
    // The same host serves all cases, so its failures are cleared for the count of one below to
    // belong to this case.
    host->failures.clear();
    c.arrange();
    ASSERT_TRUE(ui.press(record->recordButton())) << c.name;
    time.settle();
    ASSERT_EQ(host->failures.size(), 1u) << c.name;
    EXPECT_EQ(host->failures.front().code, c.code) << c.name;
    EXPECT_EQ(hudTexts(record),
              c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast})
        << c.name;
    const auto alert = ui.currentAlert();
    EXPECT_EQ(alert.has_value(), c.alert) << c.name;
    if (alert && c.alert) {
      EXPECT_EQ(alert->title, text("BPSendGiftRecordView_MicrophoneCannotUse_Alert_Title"));
      EXPECT_NE(alert->message.find("Campus"), std::string::npos) << alert->message;
      EXPECT_EQ(alert->buttons, std::vector<std::string>{text("Backpack_Msg_Confirm")});
      // Dismisses the alert, which would otherwise still be up when the next case presses its
      // button.
      ui.pressAlertButton(0);
    }
    ui.lift();
    // The next panel takes the same frame, so the old one has to go first.
    record->removeFromSuperview();
  }
}

TEST_F(BPSendGiftRecordViewTest, AnInterruptionReturnsToIdleAtOnce) {
  ASSERT_TRUE(ui.press(record->recordButton()));
  time.settle();
  time.advance(2s);
  // The interruption's type travels in the user info, the third argument, under the session's own
  // key.
  plat::NotificationCenter::defaultCenter()->post(
      plat::AudioSession::kInterruptionNotification, {},
      plat::Value::dictionary({{plat::AudioSession::kInterruptionTypeKey,
                                plat::Value(plat::AudioSession::kInterruptionTypeBegan)}}));
  time.settle();
  EXPECT_EQ(host->interrupted, 1);
  EXPECT_TRUE(idle());
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
  ui.lift();
}

TEST_F(BPSendGiftRecordViewTest, AFinishWithNeitherErrorNorFileIsAFailure) {
  auto& recorder = *ZXUAudioRecorder::sharedInstance();
  // Calls the recorder's callback directly with an empty path and a default error, meaning no
  // error. The panel has to make up a failure of its own, in the recorder's domain, or the host
  // would never learn of the end.
  record->audioRecorderDidFinishRecording(recorder, "", plat::Error());
  ASSERT_EQ(host->failures.size(), 1u);
  EXPECT_EQ(host->failures.front().domain, ZXUAudioRecorder::kErrorDomain);
  EXPECT_TRUE(host->files.empty());
}

TEST(RecordProgressViewTest, TheLightRidesTheInscribedEllipseAndTheRingStopsAtTheFull) {
  // Unequal sides tell an ellipse from a circle: the radii are 45 across and 30 down.
  RecordProgressView ring({0, 0, 90, 60});
  for (const double fraction : {0.0, 0.25, 0.5, 0.8}) {
    ring.updatePlayerPercent(fraction);
    // The angle starts at the top and not at the right, hence the quarter turn taken off. Fraction
    // 0 puts the light at (45, 0), and 0.25 puts it at (90, 30).
    const double a = fraction * 2 * std::numbers::pi;
    const plat::Rect light = ring.lighterLayer()->frame();
    EXPECT_NEAR(light.midX(), 45 * (1 + std::cos(a - std::numbers::pi / 2)), 1e-9) << fraction;
    EXPECT_NEAR(light.midY(), 30 * (1 + std::sin(a - std::numbers::pi / 2)), 1e-9) << fraction;
  }

  // Notes the arcs instead of painting them, so the ring's drawing can be checked by numbers.
  struct ArcContext : plat::GraphicsContext {
    std::vector<std::array<double, 3>> arcs;  // radius, start, end
    void arc(plat::Point, double radius, double start, double end, bool) override {
      arcs.push_back({radius, start, end});
    }
  };
  ring.updatePlayerPercent(0.25);
  ArcContext drawn;
  {
    // Makes the recording context the current one until the block ends; drawRect takes no context
    // and draws into the current one.
    plat::GraphicsContext::Scope scope(drawn);
    ring.drawRect(ring.bounds());
  }
  ASSERT_EQ(drawn.arcs.size(), 1u);
  // The radius is one point less than half the width, 45 - 1. The arc starts at the top, and a
  // quarter turn brings its end to -pi/2 + pi/2 = 0.
  EXPECT_DOUBLE_EQ(drawn.arcs[0][0], 44);
  EXPECT_DOUBLE_EQ(drawn.arcs[0][1], -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(drawn.arcs[0][2], 0);

  // At the full fraction the ring draws no arc at all.
  ring.updatePlayerPercent(1);
  ArcContext full;
  {
    plat::GraphicsContext::Scope scope(full);
    ring.drawRect(ring.bounds());
  }
  EXPECT_TRUE(full.arcs.empty());
}

}  // namespace
