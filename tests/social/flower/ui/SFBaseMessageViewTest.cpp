/*
 * Follows a voice bubble from message to sound, using the shared audio player and a fake content
 * service. A voice is served as AMR, downloaded to disk, converted to WAV and then played; the
 * tests read each stage from the delegate's notices, the loading view and the files left behind.
 * Downloads end on the main queue, so a test must pump that queue until the expected state appears
 * before it checks the rest.
 */
#include <filesystem>

#include "contentservice/CSEnvironment.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/audio/AudioTestFiles.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFBaseMessageView.h"
#include "support/FakeContentService.h"

namespace {

// Records the bubble's notices, with what the shared player did at each.
class Recorder : public SFBaseMessageViewDelegate {
 public:
  // Asks the player at the very moment of the notice, so the suffix shows on which side of the
  // player's start or stop the notice was sent.
  void note(const std::string& what) {
    const auto player = ZXUAudioPlayer::sharedInstance();
    events.push_back(what + (player->isPlaying() ? " (playing)" : ""));
  }
  void flowerMessageViewWillBeginPlayAudioMessage(std::int64_t) override { note("will-begin"); }
  void flowerMessageViewDidBeginPlayAudioMessage(std::int64_t) override { note("did-begin"); }
  void flowerMessageViewWillStopPlayAudioMessage(std::int64_t) override { note("will-stop"); }
  void flowerMessageViewDidStopPlayAudioMessage(std::int64_t) override { note("did-stop"); }
  void downloadAudioSuccess(const std::shared_ptr<SFFlowerMessage>&) override { note("downloaded"); }
  std::vector<std::string> events;
};

// A stored ask message with a voice and no text; the id names both the entry to fetch and the
// files on disk.
std::shared_ptr<SFFlowerMessage> voiceMessage(const std::string& id) {
  SFMessage stored;
  stored.voiceMessage = SFVoiceMessage{id, "", 0, 2000};
  return std::make_shared<SFFlowerMessage>(stored, SFFlowerMessage::kAskMessage);
}

class SFBaseMessageViewTest : public FlowerScreenTest {
 protected:
  void SetUp() override {
    // The addresses must point at the fake before a test starts a download.
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    bubble->setUpVoiceAnimation();
    bubble->setDelegate(recorder);
    window->addSubview(bubble);
  }
  // The bubble hangs directly on the window, not under a root controller, so it is taken off here.
  void TearDown() override { bubble->removeFromSuperview(); }

  // The AMR of a 1-s tone under the entry id.
  void serveVoice(const std::string& id) {
    // The WAV is only the source for the conversion; what the service hands out is the AMR, as a
    // real voice would arrive.
    const std::string wav = f.resources() + "/tone.wav";
    const std::string amr = f.resources() + "/tone.amr";
    audiotest::writeWav(wav, audiotest::tone(8000));
    ASSERT_TRUE(ZXUAudioUtility::convertWavFile(wav, amr));
    cs.addFile(FakeContentService::makeFile(id, "/message_voice", id + ".amr", audiotest::bytes(amr)));
  }

  FakeContentService cs;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<SFBaseMessageView> bubble =
      std::make_shared<SFBaseMessageView>(plat::Rect{0, 100, 200, 40});
};

TEST_F(SFBaseMessageViewTest, AStoredMessageIsSubmittedAndAFreshOneIsNot) {
  EXPECT_TRUE(SFFlowerMessage(SFMessage{}, SFFlowerMessage::kThankMessage).bSubmitSuccess);
  EXPECT_FALSE(SFFlowerMessage().bSubmitSuccess);
  // Text made only of blanks and line breaks counts as no text.
  EXPECT_FALSE(SFFlowerMessage(SFMessage{" \n", std::nullopt}, 1).hasText());
  EXPECT_TRUE(SFFlowerMessage(SFMessage{"hi", std::nullopt}, 1).hasText());
  EXPECT_TRUE(voiceMessage("d-1")->hasVoice());
  // The content view fills the bubble in the bubble's own coordinates, so the offset of 100 does
  // not appear in it.
  EXPECT_EQ(bubble->contentView()->frame(), (plat::Rect{0, 0, 200, 40}));
  EXPECT_EQ(bubble->contentView()->superview(), bubble);
}

TEST_F(SFBaseMessageViewTest, PlayingTellsTheDelegateAroundTheSharedPlayer) {
  const std::string wav = f.resources() + "/voice.wav";
  audiotest::writeWav(wav, audiotest::tone(8000));
  bubble->setFlowerMessage(voiceMessage("d-1"));
  bubble->playAudio(wav);
  // The first notice comes before the player starts and the second after it, hence the suffix on
  // the second alone.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"will-begin", "did-begin (playing)"}));
  EXPECT_TRUE(bubble->voiceImageView()->isAnimating());
  EXPECT_TRUE(bubble->isPlaying());

  recorder->events.clear();
  bubble->stopPlayAudio();
  // Mirrors the start: the player still runs at will-stop and is silent by did-stop.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"will-stop (playing)", "did-stop"}));
  EXPECT_FALSE(bubble->voiceImageView()->isAnimating());

  // A file the player cannot load starts nothing.
  recorder->events.clear();
  bubble->playAudio(f.resources() + "/missing.wav");
  EXPECT_FALSE(bubble->isPlaying());
  // The notice goes out before the file is loaded, so will-begin alone does not prove that
  // anything plays.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"will-begin"}));
}

TEST_F(SFBaseMessageViewTest, AFetchedVoiceIsConvertedPlayedAndKeptAsWav) {
  serveVoice("d-7");
  auto message = voiceMessage("d-7");
  bubble->setFlowerMessage(message);
  bubble->downloadAudioMessage();
  EXPECT_TRUE(bubble->loadingView()->isAnimating());
  // Waits for the last notice of the chain; once it is there, the earlier ones are in the list and
  // the whole order can be compared.
  ASSERT_TRUE(waitMain(
      [&] { return !recorder->events.empty() && recorder->events.back() == "downloaded (playing)"; }));
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"will-begin", "did-begin (playing)", "downloaded (playing)"}));
  EXPECT_FALSE(bubble->loadingView()->isAnimating());
  // The path is written into the message object shared with the bubble, which is why the test
  // holds on to it.
  EXPECT_EQ(message->voicePath, SFUtil::wavFilePathByName("d-7"));
  EXPECT_TRUE(std::filesystem::exists(*SFUtil::wavFilePathByName("d-7")));
  // The AMR is gone after a successful conversion; the WAV alone remains.
  EXPECT_FALSE(std::filesystem::exists(*SFUtil::amrFilePathByName("d-7")));
  EXPECT_EQ(cs.requests().back().param("dentryId"), "d-7");
}

TEST_F(SFBaseMessageViewTest, AFailedDownloadToastsInTheWindowAndABadConversionStaysSilent) {
  bubble->setFlowerMessage(voiceMessage("missing"));
  bubble->downloadAudioMessage();
  // The loading view stops whether the download succeeds or fails, so it marks the end in both
  // halves of this test.
  ASSERT_TRUE(waitMain([&] { return !bubble->loadingView()->isAnimating(); }));
  EXPECT_EQ(hudTexts(window).size(), 1u);
  EXPECT_TRUE(recorder->events.empty());

  cs.addFile(FakeContentService::makeFile("junk", "/message_voice", "junk.amr", "not amr at all"));
  bubble->setFlowerMessage(voiceMessage("junk"));
  bubble->downloadAudioMessage();
  ASSERT_TRUE(waitMain([&] { return !bubble->loadingView()->isAnimating(); }));
  EXPECT_TRUE(recorder->events.empty());
  // The download itself worked, so the AMR is on disk; the conversion then failed, which leaves
  // the message without a path and the delegate without a notice.
  EXPECT_TRUE(std::filesystem::exists(*SFUtil::amrFilePathByName("junk")));
  EXPECT_FALSE(bubble->flowerMessage()->voicePath);
}

TEST_F(SFBaseMessageViewTest, ABubbleReleasedDuringTheDownloadIsNotTouched) {
  serveVoice("d-8");
  auto message = voiceMessage("d-8");
  std::weak_ptr<SFBaseMessageView> gone;
  {
    // Never added to the window, so this local pointer is the only owner the test creates.
    auto other = std::make_shared<SFBaseMessageView>(plat::Rect{0, 0, 100, 40});
    other->setDelegate(recorder);
    other->setFlowerMessage(message);
    other->downloadAudioMessage();
    gone = other;
  }
  // Holds only if the running download keeps no strong reference to the bubble.
  EXPECT_TRUE(gone.expired());
  ASSERT_TRUE(waitMain([&] { return cs.requests().size() >= 1; }));
  // The download still ends: its file is written (a live bubble would turn it into the voice and
  // remove it), and what its end hands to the main queue runs.
  ASSERT_TRUE(waitMain([&] { return std::filesystem::exists(*SFUtil::amrFilePathByName("d-8")); }));
  ui.settle();
  EXPECT_TRUE(recorder->events.empty());
  EXPECT_FALSE(message->voicePath);
}

TEST_F(SFBaseMessageViewTest, AnIdThatIsNotAPlainNameGivesNoVoice) {
  // Used as a file name, this id would climb out of the voice folder, so it must be refused before
  // the loading view starts or a request leaves.
  bubble->setFlowerMessage(voiceMessage("../../Library/x"));
  bubble->downloadAudioMessage();
  EXPECT_FALSE(bubble->loadingView()->isAnimating());
  // Gives a request that was wrongly queued the chance to show up before the list is checked.
  ui.settle();
  EXPECT_TRUE(cs.requests().empty());
}

}  // namespace
