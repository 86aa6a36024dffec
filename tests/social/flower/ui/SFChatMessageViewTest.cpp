#include <filesystem>

#include "foundation/audio/AudioTestFiles.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFChatMessageView.h"

namespace {

using plat::Value;

class SFChatMessageViewTest : public FlowerScreenTest {
 protected:
  void SetUp() override {
    // Only an event declared here reaches the listener, so its calls count the starts announced to
    // the chat.
    startContainer("FlowerStandIn", R"({"stage": "release", "env": 9})",
                   {"event_sendflower_chat_askmessage_view_start_play_audio"});
    SendFlowerManager::currentManager()->setMessageService(messages);
    SendFlowerManager::currentManager()->setSendFlowerService(std::make_shared<FakeSendService>());
    SFFlowerItemTypeId = 40;
    ui.show(chat);
  }
  std::shared_ptr<SFChatMessageView> strip() {
    // A test may open several strips on one fake, so the wait is for one request more than before
    // and not for a fixed number.
    const std::size_t before = messages->askedFor.size();
    // The width of 375 is only a starting value; the strip later sets its own from the label.
    auto view = SFChatMessageView::make({10, 100, 375, 45}, chat, 1001);
    chat->view()->addSubview(view);
    EXPECT_TRUE(waitMain([&] { return messages->askedFor.size() > before; }));
    // The answer lands on the main queue (or nothing does, after a failure).
    waitMain([&] { return messages->failure.has_value() || !view->bgImageView()->isHidden(); });
    ui.settle();
    return view;
  }
  // The widest label is the screen width less 73, so the expected widths are computed from the
  // screen and not written down.
  static double W() { return plat::Screen::main().bounds().size.width; }
  // Writes a playable WAV where the strip looks for the voice.
  static void keepVoiceOnDisk(const std::string& id) {
    audiotest::writeWav(*SFUtil::wavFilePathByName(id), audiotest::tone(8000));
  }

  std::shared_ptr<FakeMessageService> messages = std::make_shared<FakeMessageService>();
  std::shared_ptr<plat::ViewController> chat = std::make_shared<plat::ViewController>();
};

TEST_F(SFChatMessageViewTest, TheBubbleHidesUntilTheAskMessageLoadsAndThenShowsItsText) {
  messages->failure = plat::Error("NSURLErrorDomain", -1004);
  auto failed = strip();
  EXPECT_TRUE(failed->bgImageView()->isHidden());
  // Without a message the label adds nothing: the fixed 66 beside it and the height of 45 are
  // left.
  EXPECT_EQ(failed->frame().size, (plat::Size{66, 45}));
  EXPECT_EQ(messages->askedFor, (std::vector<std::uint64_t>{1001}));

  messages->failure.reset();
  // No failure and no stored message: the bubble appears with the default request text.
  auto none = strip();
  EXPECT_FALSE(none->bgImageView()->isHidden());
  EXPECT_EQ(none->textLabel()->text(), "送我一朵花吧");

  messages->ask = SFMessage{"Roses please", std::nullopt};
  auto text = strip();
  EXPECT_EQ(text->textLabel()->text(), "Roses please");
  EXPECT_TRUE(text->voiceImageView()->isHidden());
  const double label = text->textLabel()->frame().size.width;
  EXPECT_EQ(text->frame().size.width, label + 66);
  EXPECT_EQ(text->frame().origin, (plat::Point{10, 100}));
  // With a label 100 wide the strip is 166 wide and the button runs from 114 to 159, which leaves
  // 7 at the right edge.
  EXPECT_EQ(text->sendButtonView()->frame(), (plat::Rect{label + 66 - 52, 0, 45, 45}));
}

TEST_F(SFChatMessageViewTest, AVoiceLabelGrowsWithItsLengthUpToTwoMinutes) {
  auto view = strip();
  // The width grows evenly from 45 at 0 s to the maximum at 120 s. On a screen 375 wide the
  // maximum is 302, so 60 s gives 45 + 60 * 257 / 120 = 173.5. Beyond 120 s both the width and the
  // shown number stay at the limit.
  struct Case {
    std::uint64_t seconds;
    double width;
    const char* shown;
  } const cases[] = {{0, 45, "0\""},
                     {60, 45 + 60 * ((W() - 73) - 45) / 120, "60\""},
                     {120, W() - 73, "120\""},
                     {4000, W() - 73, "120\""}};
  for (const auto& c : cases) {
    view->setVoiceLength(c.seconds);
    EXPECT_DOUBLE_EQ(view->textLabel()->frame().size.width, c.width) << c.seconds;
    EXPECT_DOUBLE_EQ(view->frame().size.width, c.width + 66) << c.seconds;
    EXPECT_EQ(view->voiceLengthLabel()->text(), c.shown);
    EXPECT_FALSE(view->voiceImageView()->isHidden());
  }
}

TEST_F(SFChatMessageViewTest, ATapPlaysAVoiceOnDiskAfterTellingTheChatAndASecondTapStops) {
  // The file has to exist before the strip is made, since the strip looks for it while taking in
  // the message.
  keepVoiceOnDisk("d-3");
  messages->ask = SFMessage{"", SFVoiceMessage{"d-3", "", 0, 5000}};
  auto view = strip();
  // The stored length of 5000 is in milliseconds and is shown as 5 seconds.
  EXPECT_EQ(view->voiceLengthLabel()->text(), "5\"");
  EXPECT_EQ(view->flowerMessage()->voicePath, SFUtil::wavFilePathByName("d-3"));
  ASSERT_TRUE(ui.tap(view->bgImageView())) << ui.lastFailure();
  EXPECT_EQ(listener->calls.size(), 1u);
  EXPECT_TRUE(view->isPlaying());
  ASSERT_TRUE(ui.tap(view->bgImageView())) << ui.lastFailure();
  EXPECT_FALSE(view->isPlaying());
  // Stopping raises no event, so the count stays at the one from the start.
  EXPECT_EQ(listener->calls.size(), 1u);

  // The chat's own voice starting stops the strip.
  ASSERT_TRUE(ui.tap(view->bgImageView()));
  EXPECT_TRUE(view->isPlaying());
  // The strip has to react during the post itself, as nothing pumps the main queue before the
  // check.
  plat::NotificationCenter::defaultCenter()->post(SFChatMessageView::kStopPlayNotification, Value());
  EXPECT_FALSE(view->isPlaying());
}

TEST_F(SFChatMessageViewTest, AVoiceNotOnDiskIsFetchedWithoutTellingTheChat) {
  // No file is written for this id, so the tap has to take the download path.
  messages->ask = SFMessage{"", SFVoiceMessage{"d-4", "", 0, 5000}};
  auto view = strip();
  ASSERT_TRUE(ui.tap(view->bgImageView())) << ui.lastFailure();
  // No content service answers here: the fetch fails into a toast in the window.
  ASSERT_TRUE(waitMain([&] { return !hudTexts(window).empty(); }));
  EXPECT_FALSE(view->loadingView()->isAnimating());
  // The event belongs to the start of playback from disk, and here nothing began to play.
  EXPECT_TRUE(listener->calls.empty());
}

}  // namespace
