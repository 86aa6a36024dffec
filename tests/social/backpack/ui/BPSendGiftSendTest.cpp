/*
 * Follows a gift from the send page to the requests that reach the fake services. A send uploads
 * the recorded voice, if there is one, and posts item, recipient and amount, with the wish when it
 * has text. Success posts a notice and closes the page with code 1, while failure leaves the page
 * and its contents for another try. The tests fill the page, send, wait until isSending() turns
 * false and compare the request bodies as parsed JSON.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include "SendGiftPageFixture.h"
#include "platform/media/WavFile.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "uikit/QYVMessageHud.h"

namespace {

namespace fs = std::filesystem;

class BPSendGiftSendTest : public SendGiftPageTest {
 protected:
  void SetUp() override {
    SendGiftPageTest::SetUp();
    // Answers for a send that succeeds, set after the base has done its own setup. Tests that need
    // another outcome replace the answer for the same path.
    server.respond("POST", "/v0.3/c/items/give", 200, R"({"item_id": 5})");
    server.respond("POST", "/v0.3/c/fsession", 200, R"({"session": "s-1", "path": "/message_voice/u7"})");
  }

  // A recording of that length (8 kHz mono) handed to the page as the record panel would.
  std::string record(double seconds) {
    // The running number keeps a second recording in one test from overwriting the first.
    const std::string path = sandbox.path("Documents/AudioTmp/rec-" + std::to_string(++recordings) + ".wav");
    fs::create_directories(fs::path(path).parent_path());
    plat::WavWriter writer;
    EXPECT_TRUE(writer.open(path, 8000, 1));
    // Rounded and not cut, since a product such as 7.9 * 8000 may fall just below 63200 in
    // floating point.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::llround(seconds * 8000)));
    // A sawtooth that repeats every 40 samples, 200 times a second. Its peak of 39 * 500 = 19500
    // fits into 16 bits.
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>((i % 40) * 500);
    writer.append(samples);
    writer.finish();
    // Enters the page through the delegate method, so no microphone or record panel is involved.
    page->sendGiftRecordViewDidEndRecord(path);
    return path;
  }

  // Returns copies of the give requests alone, leaving out the others the server has seen, such as
  // those for a session.
  std::vector<LoopbackHttpRequest> gives() const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& r : server.requests())
      if (r.path == "/v0.3/c/items/give") found.push_back(r);
    return found;
  }
  std::size_t uploads() {
    return cs.requests("POST", std::string(FakeContentService::kVersion) + "/upload").size();
  }

  // False when the button cannot be tapped or the send does not end in time. It relies on the tap
  // having started the job before it returns; otherwise the wait would be over at once.
  bool sendAndWait() {
    if (!ui.tap(page->sendButton())) return false;
    return settleUntil([&] { return !page->isSending(); });
  }

  int recordings = 0;
};

TEST_F(BPSendGiftSendTest, APlainGiftSendsOnlyTheItemTheRecipientAndTheAmount) {
  open(item(3, ""));
  page->numberTextField()->setText("3");
  ASSERT_TRUE(sendAndWait());
  ASSERT_EQ(gives().size(), 1u);
  EXPECT_EQ(plat::Value::fromJSON(gives()[0].body),
            plat::Value::fromJSON(R"({"item_id": 5, "target_uid": 10002, "amount": 3})"));
  EXPECT_EQ(uploads(), 0u);
  ASSERT_EQ(notices.size(), 1u);
  // The notice names the item and the amount sent, the two values by which the backpack grid
  // lowers its count.
  EXPECT_EQ(notices[0].object, plat::Value::fromJSON(R"({"itemId": 5, "useNum": 3})"));
  EXPECT_TRUE(notices[0].userInfo.isNull());
  ui.runAnimations();
  EXPECT_EQ(closes->codes, std::vector<long>{1});
}

TEST_F(BPSendGiftSendTest, TheWishIsTrimmedAndItsKnownTipsGoAsSmileyIds) {
  // The tip is the smiley's readable name, which a wish holds in brackets. Should the lookup fail,
  // the "?" makes the comparison below fail without stopping the test.
  const std::string tip = QYVSmileyManager::instance()->smileyTipForStrId("sys:0").value_or("?");
  // A wish of blanks, tabs and newlines alone is left out of the request. In the second case the
  // outer spaces go but the final newline is sent. An unknown tip stays as typed.
  struct Case {
    std::string wish;
    std::optional<std::string> sent;
  } const cases[] = {{" \t\n \n", std::nullopt},
                     {"  hi\nthere\n ", "hi\nthere\n"},
                     {"[" + tip + "] and [nosuch]", "[sys:0] and [nosuch]"}};
  for (const auto& c : cases) {
    // Forgets the previous case's requests, so that exactly one give must come from this wish.
    server.clearRequests();
    open(item(3, ""));
    editWish(c.wish);
    ASSERT_TRUE(sendAndWait());
    ASSERT_EQ(gives().size(), 1u);
    const plat::Value body = plat::Value::fromJSON(gives()[0].body);
    if (c.sent)
      EXPECT_EQ(body["text_message"].stringValue(), *c.sent) << c.wish;
    else
      EXPECT_FALSE(body.contains("text_message")) << gives()[0].body;
    // Lets the page finish closing before the next case opens a new one.
    ui.runAnimations();
  }
}

TEST_F(BPSendGiftSendTest, AVoiceShowsItsWholeSecondsAndIsUploadedInMilliseconds) {
  open(item(3, ""));
  // The label drops the fraction, so 7.9 seconds show as 7. The recording after it takes the place
  // of this one.
  record(7.9);
  EXPECT_EQ(page->timeLabel()->text(), "00:07");
  const std::string wav = record(75.5);
  EXPECT_EQ(page->timeLabel()->text(), "01:15");
  EXPECT_FALSE(page->voiceView()->isHidden());
  EXPECT_EQ(page->voiceView()->frame().size, (plat::Size{77.5, 76}));
  EXPECT_DOUBLE_EQ(page->voiceView()->frame().maxX(), 375 - 2);
  // The bubble takes 75.5 of the wish's 355 points, leaving 279.5; deleting the voice gives them
  // back.
  EXPECT_DOUBLE_EQ(page->wishTextView()->frame().size.width, 355 - 75.5);

  ASSERT_TRUE(sendAndWait());
  const auto sent = cs.requests("POST", std::string(FakeContentService::kVersion) + "/upload");
  ASSERT_EQ(sent.size(), 1u);
  std::string meta;
  // The metadata may arrive as a plain parameter or as a part of the multipart body, so both are
  // searched.
  for (const auto& [name, value] : sent[0].params)
    if (name == "metaJson") meta = value;
  for (const auto& part : sent[0].parts)
    if (part.name == "metaJson") meta = part.content;
  // Unlike the label, the upload keeps the half second: 75.5 s is 75500 ms.
  EXPECT_EQ(plat::Value::fromJSON(meta), plat::Value::fromJSON(R"({"duration": 75500})"));
  ASSERT_EQ(gives().size(), 1u);
  EXPECT_TRUE(plat::Value::fromJSON(gives()[0].body).contains("voice_message"));
  // After a successful send neither the recording nor the .amr file beside it is left on disk.
  EXPECT_FALSE(fs::exists(wav));
  EXPECT_FALSE(fs::exists(wav + ".amr"));
}

TEST_F(BPSendGiftSendTest, ADeletedVoiceIsNotSentAndItsFileStays) {
  open(item(3, ""));
  const std::string wav = record(3);
  ASSERT_TRUE(ui.tap(page->deleteVoiceButton()));
  EXPECT_TRUE(page->voiceView()->isHidden());
  // Deleting detaches the voice from the page, so the send has nothing to upload, but the file
  // itself remains.
  EXPECT_FALSE(page->wavFilePath());
  EXPECT_DOUBLE_EQ(page->wishTextView()->frame().size.width, 355);
  ASSERT_TRUE(sendAndWait());
  EXPECT_EQ(uploads(), 0u);
  EXPECT_TRUE(fs::exists(wav));
}

TEST_F(BPSendGiftSendTest, TheBubblePlaysAndStopsTheVoice) {
  open(item(3, ""));
  record(3);
  ASSERT_TRUE(ui.tap(page->voiceView()));
  EXPECT_TRUE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  EXPECT_TRUE(page->voiceImageView()->isAnimating());
  ASSERT_TRUE(ui.tap(page->voiceView()));
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  EXPECT_FALSE(page->voiceImageView()->isAnimating());
}

TEST_F(BPSendGiftSendTest, SuccessCommitsThePickedSmileysAndQueuesTheToast) {
  open(item(3, ""));
  ASSERT_TRUE(ui.tap(page->smileyButton()));
  ui.runAnimations();
  // Picked smileys wait in a temporary list until a send succeeds. The test fills that list by
  // hand and then tells the page of the choice.
  auto& picked = QYVSmileyManager::instance()->arrRecentSmileyTmp();
  QYVRecentSmiley entry;
  entry.smileyId = "sys:0";
  picked.push_back(entry);
  page->systemSmileyDidSelectedStrId("sys:0");
  // The service answers once the test has looked at the page during the job.
  std::atomic<bool> answer{false};
  server.post("/v0.3/c/items/give", [&](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    // Holds the reply back until the flag is set, which keeps the job running while the page is
    // looked at. The flag is atomic because the handler and the test use it from different
    // threads.
    support::runMainUntil(support::Pump::None, [&] { return answer.load(); });
    response.contentType = "application/json";
    response.body = R"({"item_id": 5})";
  });
  // Declared after the flag and so destroyed before it: the server stops while the flag its
  // handler refers to still exists.
  const support::StopOnExit stopFirst(server);
  ASSERT_TRUE(ui.tap(page->sendButton()));
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{text("BPSendGiftViewController_Msg_SendGiftRequesting")});
  EXPECT_FALSE(ui.canTap(page->modalView()));
  answer = true;
  ASSERT_TRUE(settleUntil([&] { return !page->isSending(); }));
  EXPECT_TRUE(hudTexts(page->view()).empty());
  EXPECT_TRUE(QYVSmileyManager::instance()->arrRecentSmileyTmp().empty());
  ASSERT_TRUE(QYVSmileyManager::instance()->arrRecentSmiley());
  EXPECT_FALSE(QYVSmileyManager::instance()->arrRecentSmiley()->empty());
  // The success text goes to the toast queue and not into the page's view, where no message is
  // left by now.
  EXPECT_GE(QYVToastHud::toastQueueSize(), 1u);
}

TEST_F(BPSendGiftSendTest, AFailedSendKeepsThePageTheWishAndTheVoice) {
  // The %@ in the service's message is replaced by the recipient's name, while %s must come
  // through as plain text and not be taken as a format.
  server.respond("POST", "/v0.3/c/items/give", 500,
                 R"({"code": "PACK/OUT_OF_SERVICE", "message": "%@ x %s"})");
  open(item(3, ""));
  editWish("for you");
  const std::string wav = record(2);
  ASSERT_TRUE(sendAndWait());
  ui.settle();
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->detailsLabelText(), "Alice x %s");
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(closes->codes.empty());
  EXPECT_EQ(presenter->presentedViewController(), page);
  EXPECT_EQ(page->wishTextView()->text(), "for you");
  // The recording stays because another try needs it, while the .amr file made from it is removed
  // even after a failure.
  EXPECT_EQ(page->wavFilePath(), wav);
  EXPECT_TRUE(fs::exists(wav));
  EXPECT_FALSE(fs::exists(wav + ".amr"));
  EXPECT_TRUE(QYVSmileyManager::instance()->arrRecentSmileyTmp().empty() ||
              !QYVSmileyManager::instance()->arrRecentSmiley());

  // The user can try again once the message has gone.
  time.advance(std::chrono::seconds(3));
  ui.runAnimations();
  server.respond("POST", "/v0.3/c/items/give", 200, R"({"item_id": 5})");
  ASSERT_TRUE(sendAndWait());
  ui.runAnimations();
  // A single code shows that the failed attempt did not close the page and the second one did so
  // once.
  EXPECT_EQ(closes->codes, std::vector<long>{1});
}

TEST_F(BPSendGiftSendTest, WhileRecordingOnlyTheRecordPanelWorks) {
  open(item(3, ""));
  ASSERT_TRUE(ui.tap(page->recordButton()));
  ui.runAnimations();
  ASSERT_TRUE(ui.press(page->recordView()->recordButton()));
  // Recording starts in queued work, and the rest of the page is locked only once that has run.
  time.settle();
  EXPECT_FALSE(ui.canTap(page->sendButton()));
  EXPECT_FALSE(ui.canTap(page->modalView()));
  EXPECT_FALSE(page->wishTextView()->isEditable());
  EXPECT_FALSE(page->numberTextField()->isEnabled());
  ui.hold(2.5);
  ui.lift();
  // The file arrives some time after the lift, and its arrival unlocks the page. The 2.5 seconds
  // held show as 00:02.
  ASSERT_TRUE(settleUntil([&] { return page->wavFilePath().has_value(); }));
  EXPECT_TRUE(ui.canTap(page->sendButton()));
  EXPECT_EQ(page->timeLabel()->text(), "00:02");
}

TEST_F(BPSendGiftSendTest, AnEmptyCountIsRefused) {
  open(item(3, ""));
  // A lone space counts as no number, so the page shows its message and starts no send.
  page->numberTextField()->setText(" ");
  ASSERT_TRUE(ui.tap(page->sendButton()));
  EXPECT_EQ(hudTexts(page->centerView()),
            std::vector<std::string>{
                plat::formatText(text("BPSendGiftViewController_Msg_SendCountIsEmpty"), {"140"})});
  // Gives a wrongly started request the time to arrive, without which the empty list would prove
  // little.
  time.settle();
  EXPECT_TRUE(gives().empty());
}

}  // namespace
