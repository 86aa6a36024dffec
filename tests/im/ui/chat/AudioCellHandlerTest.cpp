/*
 * Plays voice messages in an open chat page by tapping their cells, and checks starting, stopping,
 * switching, going on to the next voice, interruptions and the choice of output. SetUp() opens the
 * person chat and finds the page's AudioCellHandler. A test then fills the rows with voice()
 * messages, taps them and moves the clock with finishPlaying(). Results are read from the handler,
 * the cell's animation, the stored messages and the events. The audio session and the proximity
 * monitor are shared by the whole process, so they are reset around each test.
 */
#include <functional>

#include "ChatCellTestSupport.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/ui/chat/AudioCellHandler.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/app/Application.h"
#include "platform/app/ProximityMonitor.h"
#include "platform/media/AudioSession.h"
#include "platform/media/WavFile.h"
#include "platform/notify/NotificationCenter.h"

using namespace std::chrono_literals;

namespace {

// The members are public because the case tables reach them through an AudioCellHandlerTest&. Each
// test is a class derived from this one, and C++ does not let it use protected members through a
// reference to the base.
class AudioCellHandlerTest : public ChatCellTest {
 public:
  void SetUp() override {
    ChatCellTest::SetUp();
    // Reset before the page opens, so that the handler starts with nothing left over from the test
    // before.
    plat::AudioSession::resetShared();
    plat::ProximityMonitor::reset();
    start();
    manager()->registerEvent(AudioCellHandler::kStartPlayEvent, "t.listener",
                             AudioCellHandler::kStartPlayEvent, true);
    // The callback holds `this`, so TearDown() has to remove the observer before the fixture goes.
    audioActive = plat::NotificationCenter::defaultCenter()->addObserver(
        AudioCellHandler::kAudioActiveNotification,
        [this](const plat::Notification&) { ++audioActivePosts; });
    page = open(MessageViewController::controllerWithConversation(person()));
    // The page's handlers form a chain through successor(). The walk ends at the first one of the
    // right type, and the assertion below reports a chain that has none.
    for (auto h = page->cellHandler(); h && !handler; h = h->successor())
      handler = std::dynamic_pointer_cast<AudioCellHandler>(h);
    ASSERT_TRUE(handler);
  }
  void TearDown() override {
    plat::NotificationCenter::defaultCenter()->removeObserver(audioActive);
    // The handler and the page go before the shared objects are reset, so whatever they still do
    // on their way out cannot touch the fresh state.
    handler.reset();
    page.reset();
    plat::ProximityMonitor::reset();
    plat::AudioSession::resetShared();
    ChatCellTest::TearDown();
  }

  // A voice of the person chat; `downloaded` puts a one-second WAV file at its local path.
  std::shared_ptr<IMSAudioMessage> voice(std::uint64_t id, std::uint64_t sender = 2002, bool heard = false,
                                         bool downloaded = true) {
    auto message = from(sender, std::make_shared<IMSAudioMessage>());
    message->conversationId = "f2002";
    // The id is also part of the file name, so voices with different ids never share a file. It
    // has to be at least 1, because playing() uses 0 for no voice.
    message->dbId = id;
    message->msgId = id;
    message->status = IMSMessageStatusDone;
    message->audioFile = std::make_shared<IMSAudioFile>(message.get());
    message->audioFile->localPath = cells->folder + "/voice" + std::to_string(id) + ".wav";
    if (downloaded) {
      // 8000 zero samples at 8000 a second on one channel are one second of silence.
      plat::WavWriter wav;
      EXPECT_TRUE(wav.open(message->audioFile->localPath, 8000, 1));
      wav.append(std::vector<std::int16_t>(8000, 0));
      wav.finish();
    }
    // The state agrees with the disk: a voice without its file is still waiting, and going on to
    // the next voice passes over it.
    message->audioFile->setTransmitStatus(downloaded ? IMSFileTransferStateDone
                                                     : IMSFileTransferStateWaiting);
    // Left out altogether for an unheard voice; heard() then reads the missing entry as false.
    if (heard) message->ext["isPlayed"] = plat::Value(true);
    return message;
  }
  std::shared_ptr<ChatAudioCell> audioCell(long row) {
    return std::dynamic_pointer_cast<ChatAudioCell>(cellAt(page, row));
  }
  // A failed assertion in here leaves only this helper, not the test, so callers check playing()
  // afterwards.
  void tap(long row) {
    const auto cell = audioCell(row);
    ASSERT_TRUE(cell) << "row " << row;
    ASSERT_TRUE(ui->tap(cell->playAudioButton())) << ui->lastFailure();
    ui->settle();
  }
  // Lets the playing voice reach its end.
  void finishPlaying() {
    // 1100 ms outlasts a voice of one second but not two of them, so each call ends just one
    // voice. The next one starts while the page settles and still has its full length ahead.
    time.advance(1100ms);
    ui->settle();
  }
  // Tells which voice is current, not that sound is coming out: a voice that failed to start is
  // current too, but without a player.
  std::uint64_t playing() const { return handler->playMsg ? handler->playMsg->msgId : 0; }
  static bool heard(const std::shared_ptr<IMSMessage>& message) {
    return message->ext["isPlayed"].boolValue();
  }

  std::shared_ptr<MessageViewController> page;
  std::shared_ptr<AudioCellHandler> handler;
  plat::NotificationCenter::Token audioActive;
  int audioActivePosts = 0;
};

TEST_F(AudioCellHandlerTest, TapsPlayStopAndSwitchAndTheFirstPlayIsStoredOnce) {
  // The second voice is already heard, so only the first can add to the stored messages. The time
  // tip takes row 0, which puts the voices in rows 1 and 2.
  const auto first = voice(1), second = voice(2, 2002, true);
  show(page, {std::string("10:00"), first, second});

  tap(1);
  EXPECT_EQ(playing(), 1u);
  EXPECT_TRUE(audioCell(1)->isAudioAnimating());
  EXPECT_TRUE(heard(first));
  EXPECT_TRUE(plat::ProximityMonitor::isMonitoringEnabled());
  // The mark is written to the store some time after the tap, so the test has to wait for it.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return cells->stored().size() == 1; }));
  EXPECT_EQ(cells->stored()[0], first);
  const auto started = EventListener::received(AudioCellHandler::kStartPlayEvent);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].caller["KEY_CMP_SRC_CONTROLLER"].as<MessageViewController>(), page);

  // The voice playing: a tap only stops it.
  tap(1);
  EXPECT_EQ(playing(), 0u);
  // Stopping drops the player instead of pausing it, which is why the next tap starts again at 0.
  EXPECT_FALSE(handler->player);
  EXPECT_FALSE(audioCell(1)->isAudioAnimating());
  EXPECT_FALSE(plat::ProximityMonitor::isMonitoringEnabled());

  // Again: it plays from the start; heard already, it is not stored again.
  tap(1);
  EXPECT_EQ(playing(), 1u);
  EXPECT_EQ(handler->player->currentTime(), 0);
  // Another voice: the first stops, the second plays.
  tap(2);
  EXPECT_EQ(playing(), 2u);
  EXPECT_FALSE(audioCell(1)->isAudioAnimating());
  EXPECT_TRUE(audioCell(2)->isAudioAnimating());
  ui->settle();
  EXPECT_EQ(cells->stored().size(), 1u);
  // One event for each start: the first voice twice and the second once. The tap that stopped the
  // voice sent none.
  EXPECT_EQ(EventListener::received(AudioCellHandler::kStartPlayEvent).size(), 3u);
}

// It was heard: its dot stays off. The store refusing the mark would bring the dot back at the
// next start, so the person is told it was not saved.
TEST_F(AudioCellHandlerTest, AFirstPlayTheStoreRefusesSaysItWasNotSaved) {
  // Set before the tap, because the first play is what writes the mark.
  cells->refuseUpdates = true;
  const auto first = voice(1);
  show(page, {std::string("10:00"), first});
  tap(1);
  // The refusal comes back after the tap has returned, so the message on the page is waited for.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{IMPersonChange::kNotSavedKey}));
  EXPECT_TRUE(heard(first));
}

TEST_F(AudioCellHandlerTest, AnUnheardVoiceGoesOnWithTheNextUnheardDownloadedVoiceOfAnotherPerson) {
  struct Case {
    const char* name;
    std::function<IMChatRows(AudioCellHandlerTest&)> rows;
    std::vector<std::uint64_t> plays;  // after the tapped row 0 ends, in order
  };
  // The voice tapped decides whether playing goes on: an unheard one starts a chain, while a heard
  // one ends alone even with an unheard voice right below it. A tip between two voices does not
  // break the chain.
  const std::vector<Case> cases = {
      {"the next unheard voice below a tip",
       [](AudioCellHandlerTest& t) {
         return IMChatRows{t.voice(1), std::string("10:05"), t.voice(2)};
       },
       {2}},
      {"own, heard and not downloaded voices are skipped",
       [](AudioCellHandlerTest& t) {
         return IMChatRows{t.voice(1), t.voice(2, kMe), t.voice(3, 2002, true),
                           t.voice(4, 2002, false, false), t.voice(5)};
       },
       {5}},
      {"a chain of two",
       [](AudioCellHandlerTest& t) {
         return IMChatRows{t.voice(1), t.voice(2), t.voice(3)};
       },
       {2, 3}},
      {"nothing to follow",
       [](AudioCellHandlerTest& t) {
         return IMChatRows{t.voice(1), t.voice(2, kMe)};
       },
       {}},
      {"a heard voice plays alone",
       [](AudioCellHandlerTest& t) {
         return IMChatRows{t.voice(1, 2002, true), t.voice(2)};
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so that the deactivation seen in the last one cannot pass for
    // this one's.
    plat::AudioSession::resetShared();
    show(page, c.rows(*this));
    tap(0);
    ASSERT_EQ(playing(), 1u);
    // From one voice to the next the session stays active; it is given up only after the last
    // voice.
    for (const auto expected : c.plays) {
      finishPlaying();
      EXPECT_EQ(playing(), expected);
      EXPECT_TRUE(plat::AudioSession::sharedInstance()->isActive());
    }
    // Compared with a count taken just before, because the posts add up over the cases.
    const int postsBefore = audioActivePosts;
    finishPlaying();
    EXPECT_EQ(playing(), 0u);
    // The end: the session is given back to the other apps and the end is announced.
    EXPECT_FALSE(plat::AudioSession::sharedInstance()->isActive());
    EXPECT_TRUE(plat::AudioSession::sharedInstance()->deactivationNotifiedOthers());
    EXPECT_EQ(audioActivePosts, postsBefore + 1);
    // Leaves the handler with nothing current before the next case replaces the rows.
    handler->stopPlay();
  }
}

TEST_F(AudioCellHandlerTest, PlaybackStopsOnEveryInterruption) {
  struct Case {
    const char* name;
    std::function<void(AudioCellHandlerTest&)> interrupt;
    // The expected isNeedAutoPlayNext after the interruption. Only the sound of another component
    // clears it.
    bool keepsAutoNext;
  };
  const std::vector<Case> cases = {
      {"a long press on the bubble",
       [this](AudioCellHandlerTest& t) {
         ASSERT_TRUE(ui->longPress(t.audioCell(0)->chatContentView()->longPressView()));
       },
       true},
      {"another component starts its sound",
       [](AudioCellHandlerTest&) {
         plat::NotificationCenter::defaultCenter()->post(AudioCellHandler::kOtherComponentPlaysNotification);
       },
       false},
      {"the app goes to the background",
       [](AudioCellHandlerTest&) {
         plat::Application::shared().moveToState(plat::Application::State::Background);
       },
       true},
      {"a recording starts in the input bar",
       [](AudioCellHandlerTest& t) {
         const auto input = layer<ChatInputDecorator>(t.page);
         ASSERT_TRUE(input);
         const auto control = input->audioControlDelegate.lock();
         ASSERT_TRUE(control);
         control->stopPlayAudio();
       },
       true},
      {"the page closes", [](AudioCellHandlerTest& t) { t.page->cellHandler()->clearState(); }, true},
      {"an audio interruption",
       [](AudioCellHandlerTest&) {
         plat::AudioSession::sharedInstance()->postInterruption(plat::AudioSession::kInterruptionTypeBegan);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the background case, which would otherwise leave the app there for the cases after
    // it.
    plat::Application::shared().moveToState(plat::Application::State::Active);
    // The second voice is unheard and downloaded, so it would follow a normal end. That it stays
    // silent shows that an interruption does not count as one.
    show(page, {voice(1), voice(2)});
    tap(0);
    ASSERT_EQ(playing(), 1u);
    // The tap on an unheard voice has set this; without it the later check of the flag would prove
    // nothing.
    ASSERT_TRUE(handler->isNeedAutoPlayNext);
    c.interrupt(*this);
    ui->settle();
    EXPECT_EQ(playing(), 0u);
    EXPECT_FALSE(handler->player);
    EXPECT_FALSE(audioCell(0)->isAudioAnimating());
    EXPECT_FALSE(plat::ProximityMonitor::isMonitoringEnabled());
    EXPECT_EQ(handler->isNeedAutoPlayNext, c.keepsAutoNext);
    // Nothing plays on by itself afterwards.
    finishPlaying();
    EXPECT_EQ(playing(), 0u);
  }
}

TEST_F(AudioCellHandlerTest, TheSpeakerPlaysWithoutHeadphonesAndTheEarpieceAtTheEar) {
  const auto session = plat::AudioSession::sharedInstance();
  show(page, {voice(1), voice(2)});
  tap(0);
  ASSERT_EQ(playing(), 1u);
  EXPECT_EQ(session->category(), plat::AudioSession::kCategoryPlayback);
  EXPECT_EQ(session->outputOverride(), plat::AudioSession::PortOverride::Speaker);
  ASSERT_FALSE(session->currentRoute().outputs.empty());
  EXPECT_EQ(session->currentRoute().outputs[0].portType, plat::AudioSession::kPortBuiltInSpeaker);

  // At the ear the category changes to play-and-record, which by default sends the sound to the
  // earpiece. Moving away brings back playback and with it the speaker.
  plat::ProximityMonitor::setProximityState(true);
  ui->settle();
  EXPECT_EQ(session->category(), plat::AudioSession::kCategoryPlayAndRecord);
  plat::ProximityMonitor::setProximityState(false);
  ui->settle();
  EXPECT_EQ(session->category(), plat::AudioSession::kCategoryPlayback);

  // Stopped, the sensor is off and its changes no longer reach the session.
  tap(0);
  // The phone goes to the ear again, but the category has to stay at playback because nothing is
  // playing.
  plat::ProximityMonitor::setProximityState(true);
  ui->settle();
  EXPECT_EQ(session->category(), plat::AudioSession::kCategoryPlayback);
  plat::ProximityMonitor::setProximityState(false);

  // With headphones the route stays theirs.
  plat::AudioSession::resetShared();
  // The headphones are attached before the tap, because the output is chosen when playing starts.
  // The session is fetched again here, since `session` still refers to the one from before the
  // reset.
  plat::AudioSession::sharedInstance()->setAttachedOutput(plat::AudioSession::kPortHeadphones);
  tap(1);
  ASSERT_EQ(playing(), 2u);
  EXPECT_EQ(plat::AudioSession::sharedInstance()->category(), plat::AudioSession::kCategoryPlayAndRecord);
  EXPECT_EQ(plat::AudioSession::sharedInstance()->outputOverride(), plat::AudioSession::PortOverride::None);
}

TEST_F(AudioCellHandlerTest, AVoiceThatCannotPlayStaysCurrentSoTheNextTapOnlyClearsIt) {
  const auto broken = voice(1);
  // Replaces the good file with text: the voice still counts as downloaded, but no player can be
  // made from it.
  write(broken->audioFile->localPath, "not a voice");
  show(page, {broken});
  tap(0);
  // The voice is current although it has no player. The second tap therefore takes it for the
  // playing voice and clears it, and only the third tries to play it again.
  EXPECT_EQ(playing(), 1u);
  EXPECT_FALSE(handler->player);
  EXPECT_FALSE(audioCell(0)->isAudioAnimating());
  // The start event goes out only when a player has really started, so a broken voice sends none.
  EXPECT_TRUE(EventListener::received(AudioCellHandler::kStartPlayEvent).empty());
  tap(0);
  EXPECT_EQ(playing(), 0u);
  tap(0);
  EXPECT_EQ(playing(), 1u);
}

}  // namespace
