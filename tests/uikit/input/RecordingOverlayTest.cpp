/*
 * Drives the voice recording overlay through press, hold, release and cancel, using a generated
 * tone as microphone input and a clock that the tests advance themselves. The fixture places a
 * fresh overlay in the host view for each test and gives it a delegate that logs its callbacks.
 * Tests that check reports compare the whole log, so an extra or misplaced callback fails as
 * surely as a missing one. The recorder, audio session and capture device hold shared state, which
 * is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "InputScreenTest.h"
#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/app/Application.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioSession.h"
#include "uikit/QYVHexColors.h"
#include "uikit/input/QYVAudioRecordingView.h"

using namespace std::chrono_literals;

namespace {

// Logs callbacks in arrival order. Each one adds a word to events, and the file and failure
// callbacks also keep their payload, so files[0] or errors[0] may be read only after events shows
// that such a callback came.
struct Host : QYVAudioRecordingViewDelegate {
  void audioRecordingViewDidBeginRecord(QYVAudioRecordingView&) override { events.push_back("begin"); }
  void audioRecordingViewDidEndRecord(QYVAudioRecordingView&, const std::string& path) override {
    events.push_back("file");
    files.push_back(path);
  }
  void audioRecordingViewFailed(const plat::Error& error) override {
    events.push_back("failed");
    errors.push_back(error);
  }
  std::vector<std::string> events;
  std::vector<std::string> files;
  std::vector<plat::Error> errors;
};

class RecordingOverlayTest : public InputScreenTest {
 protected:
  // The reset has to come first: the tone and the record permission are then set on the fresh
  // shared objects rather than on ones about to be thrown away.
  RecordingOverlayTest() {
    resetAudio();
    plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::tone(440, 0.5));
    plat::AudioSession::sharedInstance()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
    overlay = QYVAudioRecordingView::initWithParentView(hostView());
    overlay->setDelegate(host);
    ui.settle();
  }
  ~RecordingOverlayTest() override { resetAudio(); }
  static void resetAudio() {
    ZXUAudioRecorder::resetSharedInstance();
    plat::AudioSession::resetShared();
    plat::AudioCaptureDevice::reset();
  }
  // Advances the clock and lets the overlay lay itself out, as the next screen update would.
  void hold(plat::Duration d) {
    time.advance(d);
    ui.settle();
  }
  // Counts the bars whose alpha is exactly 1. A bar still fading is not counted, so pending
  // animations must be run to their end before calling this.
  int litBars() const {
    int n = 0;
    for (const auto& bar : overlay->voiceViewArray())
      n += bar->alpha() == 1;
    return n;
  }

  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<QYVAudioRecordingView> overlay;
};

TEST_F(RecordingOverlayTest, AHeldButtonRecordsAFileAndTheOverlayShowsOnlyWhileRecording) {
  EXPECT_TRUE(overlay->isHidden());
  overlay->beginRecord();
  // Checked before the clock moves, so the begin callback must come from within beginRecord()
  // itself.
  EXPECT_EQ(host->events, std::vector<std::string>{"begin"});
  EXPECT_TRUE(plat::Application::shared().idleTimerDisabled());
  hold(2s);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(overlay->frame(), hostView()->bounds());
  EXPECT_EQ(overlay->backgroundView()->center(), hostView()->bounds().center());
  EXPECT_EQ(overlay->durationLabel()->text(), "2/120\"");
  EXPECT_EQ(overlay->recordingStatus(), QYVAudioRecordingView::kRecording);

  overlay->endRecord();
  ui.settle();
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  // ASSERT is used because files[0] is read next and would be out of range without the file
  // callback.
  ASSERT_EQ(host->events, (std::vector<std::string>{"begin", "file"}));
  EXPECT_TRUE(std::filesystem::exists(host->files[0]));
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_EQ(overlay->recordingStatus(), QYVAudioRecordingView::kEnded);
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
}

TEST_F(RecordingOverlayTest, ReleasingTooSoonReportsTheRecordersErrorAndNoFile) {
  overlay->beginRecord();
  hold(500ms);
  overlay->endRecord();
  // Gives the recorder's error time to reach the delegate; the 500 ms recording ends in a failure
  // callback in place of the file one.
  hold(100ms);
  ASSERT_EQ(host->events, (std::vector<std::string>{"begin", "failed"}));
  EXPECT_EQ(host->errors[0].domain, ZXUAudioRecorder::kErrorDomain);
  EXPECT_EQ(host->errors[0].code, ZXUAudioRecorder::kErrorTooShort);
}

TEST_F(RecordingOverlayTest, ReleasingOffTheButtonDeletesTheRecordingAndReportsNothing) {
  overlay->beginRecord();
  hold(2s);
  // The path is fetched while the recording is running, so that it can still be looked up on disk
  // after the cancel.
  const std::string path = ZXUAudioRecorder::sharedInstance()->latestFilePath();
  overlay->showCancelView(true);
  overlay->cancelRecord();
  hold(1s);
  EXPECT_EQ(host->events, std::vector<std::string>{"begin"});
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(overlay->isHidden());
}

TEST_F(RecordingOverlayTest, SlidingOffAndBackSwapsTheBoxes) {
  overlay->beginRecord();
  hold(1s);
  const auto box = overlay->backgroundView();
  const auto cancel = overlay->cancelView();
  // Each pair is the argument and the expected hidden state of the normal box; the cancel box must
  // be the opposite. Both values are passed twice in a row, so a repeated call must leave the
  // boxes as they are rather than toggle them.
  for (const auto& [show, boxHidden] :
       std::vector<std::pair<bool, bool>>{{true, true}, {true, true}, {false, false}, {false, false}}) {
    overlay->showCancelView(show);
    EXPECT_EQ(box->isHidden(), boxHidden) << show;
    EXPECT_EQ(cancel->isHidden(), !boxHidden) << show;
  }
  overlay->showCancelView(true);
  hold(100ms);
  EXPECT_EQ(cancel->center(), box->center());  // the cancel box sits on the box
}

TEST_F(RecordingOverlayTest, TheLevelMeterFollowsTheVolume) {
  // 0.5 of full scale is about -9 dB (four bars), 0.1 about -23 dB (two), 0.01 about -43 dB
  // (one), 0.001 about -63 dB (none).
  struct Case {
    std::shared_ptr<plat::AudioSampleSource> source;
    int bars;
  };
  // The decibel figures match the RMS level of a sine: 0.5 / √2 is about 0.354, and
  // 20·log10(0.354) is about -9. Each tenfold drop in amplitude takes off 20 dB, hence -23 after
  // -3 for full scale and -20 for the tenth.
  for (const Case& c : std::vector<Case>{{plat::AudioSampleSource::tone(440, 0.5), 4},
                                         {plat::AudioSampleSource::tone(440, 0.1), 2},
                                         {plat::AudioSampleSource::tone(440, 0.01), 1},
                                         {plat::AudioSampleSource::tone(440, 0.001), 0},
                                         {plat::AudioSampleSource::silence(), 0}}) {
    // The source is replaced before the recording begins, and each round ends with a cancel and a
    // pause, so one case's recording is over before the next starts.
    plat::AudioCaptureDevice::setSource(c.source);
    overlay->beginRecord();
    hold(2s);
    ui.runAnimations();
    EXPECT_EQ(litBars(), c.bars) << overlay->recordingVolume();
    overlay->cancelRecord();
    hold(1s);
  }
}

TEST_F(RecordingOverlayTest, TheLastTenSecondsShowAFlashingWarning) {
  overlay->beginRecord();
  // At 109 s there are 11 s left, just outside the warning period, so the label must not exist
  // yet.
  hold(109s);
  EXPECT_EQ(overlay->alarmLabel(), nullptr);
  hold(1300ms);  // 110.3 s
  EXPECT_EQ(overlay->durationLabel()->text(), "110/120\"");
  ASSERT_NE(overlay->alarmLabel(), nullptr);
  EXPECT_FALSE(overlay->alarmLabel()->isHidden());
  // 120 - 110.3 leaves 9.7 s. The warning shows the tenths, while the duration label drops them
  // and reads 110.
  EXPECT_NE(overlay->alarmLabel()->text().find("9.7"), std::string::npos) << overlay->alarmLabel()->text();
  const auto colourAt = [&] { return overlay->alarmLabel()->backgroundColor(); };
  EXPECT_EQ(colourAt(), qyv_colorWithHexString("fd7d00"));
  // The colour changes each half second: one shade at 110.3 s, the other at 110.8 s and the first
  // again at 111.3 s.
  hold(500ms);
  EXPECT_EQ(colourAt(), qyv_colorWithHexString("fd3000"));
  hold(500ms);
  EXPECT_EQ(colourAt(), qyv_colorWithHexString("fd7d00"));
}

TEST_F(RecordingOverlayTest, AtTheMaximumTheRecordingStopsByItselfAndIsReported) {
  overlay->setMaxDurtion(5);
  overlay->beginRecord();
  // No endRecord() follows: reaching the limit of 5 has to end the recording, and the short extra
  // hold lets the report arrive.
  hold(5s);
  hold(100ms);
  ASSERT_EQ(host->events, (std::vector<std::string>{"begin", "file"}));
  EXPECT_EQ(overlay->alarmLabel(), nullptr);
  EXPECT_TRUE(overlay->isHidden());
}

TEST_F(RecordingOverlayTest, AfterAnInterruptionNoFileIsReported) {
  overlay->beginRecord();
  hold(2s);
  plat::AudioSession::sharedInstance()->postInterruption(plat::AudioSession::kInterruptionTypeBegan);
  plat::AudioSession::sharedInstance()->postInterruption(plat::AudioSession::kInterruptionTypeEnded);
  ui.settle();
  EXPECT_FALSE(overlay->isHidden());  // shown until the host stops
  EXPECT_TRUE(overlay->backgroundView()->isHidden());
  // Ending after an interruption adds neither a file nor a failure, so the log still holds just
  // the begin entry.
  overlay->endRecord();
  hold(100ms);
  EXPECT_EQ(host->events, std::vector<std::string>{"begin"});
}

TEST(RemainTimeFormatTest, TheFirstNumberConversionTakesTheSeconds) {
  // The precision in the format decides the rounding, so 9.7 with no decimals becomes 10.
  EXPECT_EQ(qyv_formatRemainTime("%.0f s left", 9.7), "10 s left");
  // The doubled percent sign is passed over when looking for the conversion and stays doubled in
  // the result; the number goes into the later %.1f.
  EXPECT_EQ(qyv_formatRemainTime("100%% %.1f", 9.74), "100%% 9.7");
  // Without a number conversion the text is kept unchanged and the number is appended to its end.
  EXPECT_EQ(qyv_formatRemainTime("left: %s", 3), "left: %s3");  // nothing else is read as a conversion
}

}  // namespace
