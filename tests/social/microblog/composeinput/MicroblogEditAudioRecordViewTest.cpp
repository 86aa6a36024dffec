/*
 * Drives the voice recording panel with presses, holds and finger moves, using a synthetic tone
 * and a clock the test advances. The panel's status is 0 while it is ready to record and 1 while a
 * clip waits for a decision; a press starts recording, and lifting the finger, sliding away or
 * reaching the maximum ends it. Outcomes are read from the panel, from its toasts and alerts, and
 * from a host that logs each delegate call. Recorder, player, audio session and capture device are
 * shared objects, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "ComposeInputFixture.h"
#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/app/Application.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/composeinput/MicroblogEditAudioRecordView.h"
#include "support/RunMainUntil.h"
#include "support/ui/RecordingGraphicsContext.h"

namespace {

using namespace std::chrono_literals;

struct Host : MicroblogEditAudioRecordViewDelegate {
  // An entry can be null: confirming a clip whose file has gone still makes the call, but without
  // an audio object.
  std::vector<std::shared_ptr<MicroblogAudio>> ended;
  int rerecorded = 0;
  int began = 0;
  std::vector<plat::Error> failures;
  void microblogEditRecordViewDidEndRecord(const std::shared_ptr<MicroblogAudio>& audio) override {
    ended.push_back(audio);
  }
  void microblogEditRecordViewDidRerecord() override { ++rerecorded; }
  void microblogEditRecordViewDidBeginRecord() override { ++began; }
  void microblogEditRecordViewFailRecord(const plat::Error& error) override { failures.push_back(error); }
};

class AudioRecordViewTest : public ComposeInputTest {
 protected:
  AudioRecordViewTest() {
    // The reset has to come before the tone and the permission are set, because it also resets the
    // capture device and the session that hold them.
    resetAudio();
    plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::tone(440, 0.5));
    plat::AudioSession::sharedInstance()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
    page = std::make_shared<plat::ViewController>();
    nav = ui.showInNavigation(page);
    ui.settle();
  }
  ~AudioRecordViewTest() override {
    // The test lets go of the panel before the shared recorder and player it works with are reset.
    view.reset();
    resetAudio();
  }
  static void resetAudio() {
    ZXUAudioRecorder::resetSharedInstance();
    ZXUAudioPlayer::resetSharedInstance();
    plat::AudioSession::resetShared();
    plat::AudioCaptureDevice::reset();
  }
  void open(unsigned type = 0) {
    // The panel is 220 points high and sits at the bottom of the page. Delegate and controller are
    // in place before setType, which puts the panel into its starting state.
    const plat::Rect area = page->view()->bounds();
    view = MicroblogEditAudioRecordView::create({0, area.height() - 220, area.width(), 220});
    view->setDelegate(host);
    view->setController(page);
    page->view()->addSubview(view);
    view->setType(type);
    ui.settle();
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> texts;
    // A HUD may carry its text in either label; the details label is read only when the main one
    // is empty. Tests compare the whole list, so a second toast would fail them too.
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      texts.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
    return texts;
  }
  bool settleUntil(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }
  // A clip that was recorded and waits for a decision.
  void recordClip(double seconds) {
    ASSERT_TRUE(ui.press(view->recordImageView())) << ui.lastFailure();
    time.settle();
    ui.hold(seconds);
    ui.lift();
    // The wait also ends on a failure, so that a refused recording does not use up the whole wait.
    // Returning therefore does not prove that a clip exists; a caller that depends on one has to
    // check the status.
    ASSERT_TRUE(settleUntil([&] { return view->status() == 1 || !host->failures.empty(); }));
  }
  // The swipe back is off while a clip is being decided on and on again once the panel is ready to
  // record.
  bool gestureEnabled() const { return nav->interactivePopGestureRecognizer()->isEnabled(); }

  std::shared_ptr<plat::ViewController> page;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<MicroblogEditAudioRecordView> view;
  std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(AudioRecordViewTest, AShortPressIsTooShortAndReturnsToReady) {
  // Below −45 dB the wave stays still.
  plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::tone(440, 0.001));
  open();
  EXPECT_EQ(view->tipLabel()->text(), "MicroblogEditAudioRecordView_Label_Text_LongPressedRecord");
  EXPECT_TRUE(view->timeLabel()->isHidden());
  // Another user of the shared recorder keeps its own maximum until this view records.
  ZXUAudioRecorder::sharedInstance()->setMaximumDuration(120);
  ASSERT_TRUE(ui.press(view->recordImageView())) << ui.lastFailure();
  time.settle();
  // The maximum of 300 seconds is set when recording starts, not when the panel is created;
  // otherwise the 120 set just before the press would still stand.
  EXPECT_EQ(ZXUAudioRecorder::sharedInstance()->maximumDuration(), 300);
  EXPECT_EQ(host->began, 1);
  EXPECT_TRUE(plat::Application::shared().idleTimerDisabled());
  EXPECT_TRUE(view->isTicking());
  EXPECT_FALSE(view->waveView()->isHidden());
  EXPECT_FALSE(view->topTipButton()->isHidden());
  EXPECT_EQ(view->topTipButton()->titleForState(plat::kStateNormal),
            "MicroblogEditAudioRecordView_Upglide_Cancel");
  ui.hold(0.8);
  // An amplitude of 0.001 peaks at -60 dB, where level / 45 + 1 would give about -0.33. The wave
  // has to get 0 instead of a negative volume.
  EXPECT_EQ(view->waveView()->soundVolume, 0);
  ui.lift();
  // The failure is not expected at the moment of lifting, so the test pumps the main loop until
  // the host has it.
  ASSERT_TRUE(settleUntil([&] { return !host->failures.empty(); }));
  EXPECT_EQ(host->failures.front().code, ZXUAudioRecorder::kErrorTooShort);
  EXPECT_EQ(toasts(), std::vector<std::string>{"MicroblogEditAudioRecordView_Msg_AudioIsTooShort"});
  EXPECT_EQ(view->status(), 0u);
  EXPECT_FALSE(view->isTicking());
  EXPECT_FALSE(view->recordView()->isHidden());
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
  EXPECT_TRUE(host->ended.empty());
}

TEST_F(AudioRecordViewTest, HoldingPastTheMaximumEndsTheRecordingByItself) {
  open();
  ASSERT_TRUE(ui.press(view->recordImageView()));
  time.settle();
  ui.hold(1.0);
  // A tone at half scale: about −9 dB, so the wave moves at level / 45 + 1.
  const double level = ZXUAudioRecorder::sharedInstance()->averagePower();
  // With the level near -9 dB the expected volume is about 0.8, so 0 dB would be full swing and
  // -45 dB none.
  EXPECT_DOUBLE_EQ(view->waveView()->soundVolume, level / 45 + 1);
  ui.hold(300);
  // The finger is still down here, so only the maximum can have ended the recording.
  ASSERT_TRUE(settleUntil([&] { return view->status() == 1; }));
  EXPECT_LE(view->audioDuration, 300000u);
  EXPECT_GT(view->audioDuration, 299000u);
  // The duration grows in ticks of 50 ms, so it is a multiple of 50 and may stop slightly short of
  // 300000.
  EXPECT_EQ(view->audioDuration % 50, 0u);
  // The recorder stops itself at its own 300 s, at most one tick after the count.
  EXPECT_EQ(view->timeLabel()->text(), std::to_string(view->audioDuration / 1000) + "\"");
  EXPECT_LE(view->audioDuration / 1000, 300u);
  EXPECT_FALSE(view->isTicking());
  EXPECT_FALSE(view->playView()->isHidden());
  EXPECT_EQ(view->tipLabel()->text(), "MicroblogEditAudioRecordView_Label_Text_ClickTry");
  EXPECT_FALSE(view->modalView()->isHidden());
  // Lifting after the automatic end must not finish the recording a second time or throw the clip
  // away.
  ui.lift();
  EXPECT_EQ(view->status(), 1u);
}

TEST_F(AudioRecordViewTest, SlidingAboveTheButtonOffersToCancelAndReleasingThereKeepsNothing) {
  open();
  ASSERT_TRUE(ui.press(view->recordImageView()));
  time.settle();
  ui.hold(2);
  // The point (40, 0) on the button's top edge is converted to window coordinates, which the
  // finger moves below are given in.
  const plat::Point buttonTop =
      view->recordImageView()->convertPointTo({40, 0}, view->recordImageView()->window());
  // Ten points above the edge offers to cancel, and thirty below it takes the offer back. The
  // finger then goes up again, because the place of release decides the outcome.
  ui.moveFinger({buttonTop.x, buttonTop.y - 10});
  EXPECT_EQ(view->topTipButton()->titleForState(plat::kStateNormal),
            "MicroblogEditAudioRecordView_Release_Cancel");
  ui.moveFinger({buttonTop.x, buttonTop.y + 30});
  EXPECT_EQ(view->topTipButton()->titleForState(plat::kStateNormal),
            "MicroblogEditAudioRecordView_Upglide_Cancel");
  ui.moveFinger({buttonTop.x, buttonTop.y - 10});
  ui.lift();
  // The extra second gives a late end or failure call time to arrive before the checks that there
  // was none. After two seconds of sound, a cancelled recording counts neither as a clip nor as
  // too short.
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(view->status(), 0u);
  EXPECT_FALSE(view->isTicking());
  EXPECT_TRUE(host->ended.empty());
  EXPECT_TRUE(host->failures.empty());
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
}

TEST_F(AudioRecordViewTest, AReviewedClipCountsDownByWholeSecondsAndDrawsItsRing) {
  const std::string clip = documents() + "/clip.wav";
  // Four bytes are enough for the file to exist, but they hold no sound. The countdown is expected
  // to run on the duration set below.
  std::ofstream(clip) << "RIFF";
  view.reset();
  open();
  // Path and duration are set before setType(1), which shows the length at once: 12350 ms appears
  // as 12.
  view->audioFilePath = clip;
  view->audioDuration = 12350;
  view->setType(1);
  ui.settle();
  EXPECT_EQ(view->timeLabel()->text(), "12\"");
  EXPECT_FALSE(gestureEnabled());
  ASSERT_TRUE(ui.tap(view->playButton())) << ui.lastFailure();
  EXPECT_TRUE(view->rerecordButton()->isHidden());
  std::vector<std::string> shown = {view->timeLabel()->text()};
  int ticks = 0;
  // The limit of 400 ticks lies well above the 247 expected, so a countdown that never stops fails
  // the test instead of hanging it.
  while (view->isTicking() && ticks < 400) {
    time.advance(50ms);
    ++ticks;
    if (view->timeLabel()->text() != shown.back()) shown.push_back(view->timeLabel()->text());
    if (ticks == 100) {
      // 5000 of 12350 ms played.
      EXPECT_NEAR(view->playProgressView()->percent(), 5000.0 / 12350 * 100, 1e-9);
      RecordingGraphicsContext drawn;
      {
        plat::GraphicsContext::Scope scope(drawn);
        view->playProgressView()->drawRect(view->playProgressView()->bounds());
      }
      ASSERT_EQ(drawn.arcs.size(), 1u);
      // The radius is half the width less 2, which is half the line width of 4, so the outer edge
      // of the stroke just touches the bounds.
      const double w = view->playProgressView()->bounds().width();
      EXPECT_EQ(drawn.arcs[0].radius, w / 2 - 2);
      EXPECT_DOUBLE_EQ(drawn.arcs[0].startAngle, -std::numbers::pi / 2);
      // The ring starts at the top, at -π/2, and grows by the played share. At about 40.49 percent
      // it ends near 0.97 radians.
      EXPECT_DOUBLE_EQ(
          drawn.arcs[0].endAngle,
          view->playProgressView()->percent() * 2 * std::numbers::pi / 100 - std::numbers::pi / 2);
      EXPECT_EQ(drawn.lineWidth, 4);
    }
  }
  // One tick per 50 ms: 12350 / 50 = 247.
  EXPECT_EQ(ticks, 247);
  std::vector<std::string> expected;
  // The last tick shows 0 and, in the same tick, the clip's length again.
  for (int s = 12; s >= 1; --s)
    expected.push_back(std::to_string(s) + "\"");
  expected.push_back("12\"");
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(view->rerecordButton()->isHidden());
  EXPECT_EQ(view->playProgressView()->percent(), 0);

  view->playProgressView()->updatePlayerPercent(1);
  RecordingGraphicsContext full;
  {
    plat::GraphicsContext::Scope scope(full);
    view->playProgressView()->drawRect(view->playProgressView()->bounds());
  }
  // Drawing after updatePlayerPercent(1) must add no arc, unlike the partly played state above,
  // which added exactly one.
  EXPECT_TRUE(full.arcs.empty());
}

// The page waits under the dim while the clip is decided on; the panel that asks lies over it,
// in front of whatever the page laid out since the panel was added.
TEST_F(AudioRecordViewTest, AClipWaitsWithThePageDimmedUnderThePanel) {
  open(0);
  // This view is added after the panel and so lies above it. Recording has to bring the dim and
  // then the panel back to the front, and without this view a missing reorder could go unnoticed.
  page->view()->addSubview(std::make_shared<plat::View>(plat::Rect{0, 0, 10, 10}));
  recordClip(3);
  ASSERT_EQ(view->status(), 1u);
  const auto& modal = view->modalView();
  ASSERT_TRUE(modal);
  EXPECT_TRUE(plat::Overlays::isPresented(*modal));
  const auto& layers = page->view()->subviews();
  ASSERT_EQ(modal->superview(), page->view());
  ASSERT_GE(layers.size(), 2u);
  EXPECT_EQ(layers[layers.size() - 2], modal);
  EXPECT_EQ(layers.back(), view);
  EXPECT_TRUE(ui.canTap(view->playButton())) << ui.lastFailure();
}

TEST_F(AudioRecordViewTest, TheOverlayClosesAReviewAtOnceAndAsksFirstForANewClip) {
  open(0);
  EXPECT_TRUE(gestureEnabled());
  recordClip(3);
  ASSERT_EQ(view->status(), 1u);
  EXPECT_FALSE(gestureEnabled());
  // A clip just recorded would be lost by closing, so a tap on the dim asks first. Agreeing hides
  // the panel and dim and hands nothing to the host.
  ASSERT_TRUE(ui.tap(view->modalView())) << ui.lastFailure();
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "MicroblogEditAudioRecordView_Rerecord_Alert");
  ASSERT_TRUE(ui.pressAlertButton("MicroBlogEditDecorator.chatInputViewTakePic4"));
  ui.runAnimations();
  EXPECT_TRUE(view->isHidden());
  EXPECT_TRUE(view->modalView()->isHidden());
  EXPECT_TRUE(host->ended.empty());

  view->setHidden(false);
  // Type 1 opens a clip handed to the panel instead of one recorded in it. Nothing new can be
  // lost, so the same tap closes without an alert and the panel ends just below the screen.
  view->audioDuration = 2000;
  view->setType(1);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(view->modalView())) << ui.lastFailure();
  EXPECT_FALSE(ui.currentAlert());
  ui.runAnimations();
  EXPECT_TRUE(view->isHidden());
  EXPECT_EQ(view->frame().y(), plat::Screen::main().bounds().height());
}

TEST_F(AudioRecordViewTest, ConfirmAndRecordAgainReachTheHost) {
  open();
  recordClip(3);
  ASSERT_EQ(view->status(), 1u);
  // Kept to check the second clip further down. Both are held for 3 seconds on the test clock, so
  // their durations must be equal.
  const auto recorded = view->audioDuration;
  ASSERT_TRUE(ui.tap(view->rerecordButton()));
  // This button declines: the host hears nothing and the clip stays, so the record again button
  // can be tapped once more.
  ASSERT_TRUE(ui.pressAlertButton("MicroBlogDetailViewController.onMore1"));
  EXPECT_EQ(host->rerecorded, 0);
  ASSERT_TRUE(ui.tap(view->rerecordButton()));
  ASSERT_TRUE(ui.pressAlertButton("MicroBlogEditDecorator.chatInputViewTakePic4"));
  EXPECT_EQ(host->rerecorded, 1);
  EXPECT_EQ(view->status(), 0u);
  EXPECT_EQ(view->type(), 0u);
  EXPECT_TRUE(gestureEnabled());

  recordClip(3);
  // The path is copied because it is needed after the confirmation, both for comparing and for
  // opening the same clip again.
  const std::string file = view->audioFilePath;
  ASSERT_TRUE(ui.tap(view->confirmButton())) << ui.lastFailure();
  ASSERT_EQ(host->ended.size(), 1u);
  ASSERT_NE(host->ended[0], nullptr);
  EXPECT_EQ(host->ended[0]->filePath, file);
  EXPECT_EQ(host->ended[0]->duration, recorded);

  // A clip whose file went hands nothing.
  ui.runAnimations();
  EXPECT_TRUE(view->isHidden());
  // Closing moved the panel off its place and hid it, so both are undone before the clip is opened
  // for review.
  view->setOrigin({0, page->view()->bounds().height() - 220});
  view->setHidden(false);
  view->audioFilePath = file;
  view->audioDuration = 1000;
  view->setType(1);
  // The file is removed only after the review has opened, so its absence can first matter when the
  // clip is confirmed.
  std::filesystem::remove(file);
  ASSERT_TRUE(ui.tap(view->confirmButton()));
  ASSERT_EQ(host->ended.size(), 2u);
  EXPECT_EQ(host->ended[1], nullptr);
}

TEST_F(AudioRecordViewTest, RecorderStartFailuresShowTheirMessage) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    long long code;
    // An empty toast means that the failure is shown as an alert, which is then checked in place
    // of the HUD.
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"no microphone", [] { plat::AudioCaptureDevice::setPresent(false); }, 0,
       "MicroblogEditAudioRecordView_Msg_CannotFindAudioInput"},
      {"no file", [] { ZXUAudioRecorder::sharedInstance()->setAudioDirectory("/nonexistent/folder"); }, 3,
       "MicroblogEditAudioRecordView_CreateFileError"},
      {"no permission",
       [] {
         plat::AudioSession::sharedInstance()->setRecordPermission(
             plat::AudioSession::RecordPermission::Denied);
       },
       1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host is shared by all cases, and the check for exactly one failure needs an empty list
    // each time.
    host->failures.clear();
    open();
    c.arrange();
    ASSERT_TRUE(ui.press(view->recordImageView()));
    ui.lift();
    ASSERT_EQ(host->failures.size(), 1u);
    EXPECT_EQ(host->failures[0].code, c.code);
    if (!c.toast.empty()) {
      EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    } else {
      auto alert = ui.currentAlert();
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title, "MicroblogEditAudioRecordView_MicrophoneCannotUse_Alert_Title");
      EXPECT_EQ(alert->buttons, std::vector<std::string>{"MicroBlogEditDecorator.chatInputViewTakePic4"});
      // The alert is dismissed here so that it does not cover the page when the next case presses
      // its button.
      ASSERT_TRUE(ui.pressAlertButton(0));
    }
    EXPECT_EQ(view->status(), 0u);
    EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
    // Each case opens its own panel on the same page, so the old one is removed. The reset clears
    // the arranged fault together with the tone and the permission, which are therefore set again.
    view->removeFromSuperview();
    resetAudio();
    plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::tone(440, 0.5));
    plat::AudioSession::sharedInstance()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
  }
}

}  // namespace
