/*
 * Exercises the page where a user sets an ask message and a thank message, as text or as a voice
 * recording. Fake message, item and file services record what the page sends, and a test changes
 * their answers to force failures. A typical test opens the page, which waits for both initial
 * loads, acts on a cell, waits for the expected number of writes, and then checks both the
 * recorded write and the cell's views. The fakes are shared with the threads that call them, so
 * their mutexes guard the recorded data.
 */
#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/audio/AudioTestFiles.h"
#include "platform/app/Application.h"
#include "platform/net/URLError.h"
#include "platform/ui/Button.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFFlowerMessageViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVToastHud.h"

namespace {

using plat::Value;

// The backpack's voice uploads: keeps what it was given and answers a stored entry.
class FakeFiles : public BPIFileService {
 public:
  std::shared_ptr<CSDentry> uploadVoice(const std::string& path, std::uint64_t durationMs,
                                        plat::Error* error) override {
    std::lock_guard lock(mutex);
    // Whether the file exists is noted during the call, because the page removes the converted
    // file afterwards and a later check could not tell.
    uploads.push_back({path, durationMs, std::filesystem::exists(path)});
    if (fail) {
      plat::setError(error, plat::Error("NSURLErrorDomain", -1009));
      return nullptr;
    }
    auto entry = std::make_shared<CSDentry>();
    entry->dentryId = "d-9";
    // These values come back in the voice JSON that the recording test expects, so the two must be
    // changed together.
    entry->inode = CSInode{};
    entry->inode->md5 = "abc";
    entry->inode->size = 1200;
    return entry;
  }
  struct Upload {
    std::string path;
    std::uint64_t duration;
    bool existed;
  };
  std::mutex mutex;
  std::vector<Upload> uploads;
  bool fail = false;
};

class SFFlowerMessageViewControllerTest : public FlowerScreenTest {
 protected:
  void SetUp() override {
    startContainer();
    SendFlowerManager::currentManager()->setMessageService(messages);
    BackpackManager::currentManager()->setItemService(items);
    BackpackManager::currentManager()->setFileService(files);
    SFFlowerItemTypeId = 40;
  }
  // Waits until each of the two messages has been requested exactly once. A failed ASSERT here
  // leaves only this helper, and the calling test would carry on.
  void open() {
    ui.show(page);
    ASSERT_TRUE(
        waitMain([&] { return messages->askedFor.size() == 1 && messages->thankForces.size() == 1; }));
    settle();
  }
  // Brings the page to rest: first the queued work runs out, then the animations it started are
  // finished.
  void settle() {
    // Every answer the services queued has been handed on.
    EXPECT_TRUE(support::runMainUntil(support::nothingLeftToRun));
    ui.runAnimations();
  }
  std::size_t writes() {
    std::lock_guard lock(messages->mutex);
    return messages->writes.size();
  }
  // Waits for at least the given number of writes, then settles, so the cell has also handled the
  // service's answer when the caller looks at its views.
  bool waitWrites(std::size_t count) {
    const bool done = waitMain([&] { return writes() >= count; });
    settle();
    return done;
  }
  std::vector<std::string> toasts() { return hudTexts(page->view()); }

  std::shared_ptr<FakeMessageService> messages = std::make_shared<FakeMessageService>();
  std::shared_ptr<FakeItems> items = std::make_shared<FakeItems>();
  std::shared_ptr<FakeFiles> files = std::make_shared<FakeFiles>();
  // Constructed together with the fixture, before SetUp installs the fakes. The page is shown only
  // in open(), after they are in place.
  std::shared_ptr<SFFlowerMessageViewController> page = std::make_shared<SFFlowerMessageViewController>();
};

TEST(SFFlowerMessageLength, HalfAWordPerAsciiUnit) {
  // The text is built in a loop because the string constructor that takes a count repeats a single
  // char, while this character takes three bytes in UTF-8.
  const std::string cjk20 = [] {
    std::string s;
    for (int i = 0; i < 20; ++i)
      s += "花";
    return s;
  }();
  // An ASCII character counts one half and a Chinese character one whole, and the sum is rounded
  // up: 39 letters give 19.5 and so 20, 41 give 20.5 and so 21, and "a花" gives 1.5 and so 2.
  struct Case {
    std::string text;
    std::uint64_t length;
  } const cases[] = {{"", 0},
                     {cjk20, 20},
                     {cjk20 + "花", 21},
                     {std::string(40, 'a'), 20},
                     {std::string(41, 'a'), 21},
                     {std::string(39, 'a'), 20},
                     {"a花", 2}};
  for (const auto& c : cases)
    EXPECT_EQ(SFFlowerMessageCellView::lengthOfWishesText(c.text), c.length) << c.text;
}

TEST_F(SFFlowerMessageViewControllerTest, WithoutStoredMessagesBothCellsStayInTextEditing) {
  // 150 entries of one flower each would add up to 150, so the 100 expected below can only come
  // from the limit.
  items->amounts = std::vector<std::int64_t>(150, 1);
  open();
  for (const auto& cell : {page->askFlowerMessageCellView(), page->thankFlowerMessageCellView()}) {
    EXPECT_FALSE(cell->textBgView()->isHidden());
    EXPECT_FALSE(cell->switchButton()->isHidden());
    EXPECT_TRUE(cell->recordButton()->isHidden());
    EXPECT_TRUE(cell->deleteButton()->isHidden());
    // The message bubble is not merely hidden: it does not exist until a cell has a message to
    // show.
    EXPECT_FALSE(cell->messageView());
  }
  EXPECT_EQ(messages->askedFor, (std::vector<std::uint64_t>{20001}));
  EXPECT_EQ(messages->thankForces, (std::vector<bool>{true}));
  // The balance counts at most 100 items.
  EXPECT_EQ(SFFlowerLeftCount.load(), 100);
  EXPECT_EQ(page->flowerLeftCountLabel()->text(), "你还有100朵鲜花");
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->view())) << "no message set is no failure";
}

// Messages that could not load are not taken for none set: the page says why over both cells,
// and its button loads again what failed; the stored messages then show and the view goes.
TEST_F(SFFlowerMessageViewControllerTest, MessagesThatCouldNotLoadSaySoOverTheCellsAndLoadAgainOnRequest) {
  // One failure applies to both requests, so neither the ask nor the thank message loads.
  messages->failure = plat::makeURLError(plat::kURLErrorNotConnectedToInternet, "");
  // The stored text is in place from the start. It stays unseen while the failure is set and
  // appears only after the retry.
  messages->ask = SFMessage{"Hello", std::nullopt};
  open();
  const auto failure = QYVLoadFailureView::shownIn(*page->view());
  ASSERT_TRUE(failure) << ui.describe();
  // The expected text is worked out from the failure, so this check has to come before the failure
  // is cleared.
  EXPECT_EQ(failure->messageLabel()->text(), SFUtil::parseError(*messages->failure));
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal),
            SFUtil::localizedString(SFUtil::kRetryKey));
  EXPECT_GE(failure->frame().height(), 2 * SFFlowerMessageCellView::kHeight) << "over both cells";

  {
    // The service may read the failure on another thread, so it is cleared under the same mutex.
    std::lock_guard lock(messages->mutex);
    messages->failure.reset();
  }
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  // Both loads failed, so the one button has to repeat both, taking each count from 1 to 2.
  ASSERT_TRUE(waitMain([&] { return messages->askedFor.size() == 2 && messages->thankForces.size() == 2; }));
  settle();
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->view()));
  EXPECT_FALSE(page->askFlowerMessageCellView()->deleteButton()->isHidden()) << "the stored message shows";
}

TEST_F(SFFlowerMessageViewControllerTest, TypingCountsWordsAndReturnSubmitsWithoutTheNewline) {
  open();
  auto cell = page->thankFlowerMessageCellView();
  // 42 letters count as 21, one over the limit of 20. The label then carries attributed text,
  // which it drops again once the text fits.
  ASSERT_TRUE(ui.type(cell->textView(), std::string(42, 'a'))) << ui.lastFailure();
  EXPECT_EQ(cell->wordCountLabel()->text(), "( 21/20 )");
  ASSERT_TRUE(cell->wordCountLabel()->attributedText());
  EXPECT_FALSE(cell->confirmButton()->isHidden());
  // Return is accepted as a key press, but a text over the limit is not sent.
  ASSERT_TRUE(ui.pressReturn(cell->textView()));
  EXPECT_EQ(writes(), 0u);

  cell->textView()->setText("");
  ASSERT_TRUE(ui.type(cell->textView(), "Thanks!"));
  // "Thanks!" has seven characters, 3.5 by the counting rule, shown as 4.
  EXPECT_EQ(cell->wordCountLabel()->text(), "( 4/20 )");
  EXPECT_FALSE(cell->wordCountLabel()->attributedText());
  ASSERT_TRUE(ui.pressReturn(cell->textView()));
  ASSERT_TRUE(waitWrites(1));
  EXPECT_EQ(cell->textView()->text(), "Thanks!");
  EXPECT_TRUE(messages->writes[0].thank);
  EXPECT_EQ(messages->writes[0].text, "Thanks!");
  // A text save leaves the voice part unset. This differs from deleting, which sends an empty
  // string for both.
  EXPECT_FALSE(messages->writes[0].voice);
  // Storing a thank message raises this shared flag; the voice test checks the same effect.
  EXPECT_TRUE(isForceRequestThankMessage.load());
  ASSERT_TRUE(cell->messageView());
  EXPECT_FALSE(cell->messageView()->isHidden());
  EXPECT_TRUE(cell->messageView()->failImageView()->isHidden());
  EXPECT_EQ(cell->messageView()->textLabel()->text(), "Thanks!");
}

TEST_F(SFFlowerMessageViewControllerTest, BlankTextIsRefusedAsEmpty) {
  open();
  auto cell = page->askFlowerMessageCellView();
  // The space is the whole text and the newline acts as the return key, so this submits a message
  // with nothing but white space.
  ASSERT_TRUE(ui.type(cell->textView(), " \n"));
  EXPECT_EQ(writes(), 0u);
  // The toast may be on the screen already or still queued, so both places are counted.
  EXPECT_GT(QYVToastHud::toastQueueSize() + hudTexts(window).size(), 0u);
}

TEST_F(SFFlowerMessageViewControllerTest, AFailedSaveShowsTheMarkAndATapOffersToUploadAgain) {
  open();
  // Set after open(), so that the initial loads succeed and only the save fails.
  messages->failure = plat::Error("NSURLErrorDomain", -1009);
  auto cell = page->askFlowerMessageCellView();
  ASSERT_TRUE(ui.type(cell->textView(), "Roses\n"));
  ASSERT_TRUE(waitWrites(1));
  ASSERT_TRUE(cell->messageView());
  EXPECT_FALSE(cell->messageView()->failImageView()->isHidden());
  EXPECT_FALSE(cell->messageView()->flowerMessage()->bSubmitSuccess);
  time.advance(std::chrono::seconds(2));
  ui.runAnimations();

  messages->failure.reset();
  ASSERT_TRUE(ui.tap(cell->messageView()->bubbleImageView())) << ui.lastFailure();
  ASSERT_TRUE(ui.currentAlert());
  // Button 1 is the one that confirms; the delete alerts below are answered the same way.
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(waitWrites(2));
  // The failed message keeps its text in the cell, so the second write carries it without any new
  // typing.
  EXPECT_EQ(messages->writes[1].text, "Roses");
  EXPECT_TRUE(cell->messageView()->failImageView()->isHidden());
}

TEST_F(SFFlowerMessageViewControllerTest, DeletingStoresEmptyTextsAndANeverStoredMessageSendsNothing) {
  messages->ask = SFMessage{"Hello", std::nullopt};
  open();
  auto cell = page->askFlowerMessageCellView();
  ASSERT_FALSE(cell->deleteButton()->isHidden());
  ASSERT_TRUE(ui.tap(cell->deleteButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(waitWrites(1));
  EXPECT_FALSE(messages->writes[0].thank);
  // Deleting is an ordinary write with text and voice both empty, not a separate call to the
  // service.
  EXPECT_EQ(messages->writes[0].text, "");
  EXPECT_EQ(messages->writes[0].voice, "");
  EXPECT_FALSE(cell->textBgView()->isHidden());
  EXPECT_TRUE(cell->deleteButton()->isHidden());

  // A recording that was never stored only leaves the cell.
  const std::string wav = f.resources() + "/never.wav";
  audiotest::writeWav(wav, audiotest::tone(8000));
  // A message that has only a local file path and has not been submitted. Deleting it must remove
  // the file and send nothing, so the write count stays at 1.
  auto fresh = std::make_shared<SFFlowerMessage>();
  fresh->messageType = SFFlowerMessage::kAskMessage;
  fresh->voicePath = wav;
  cell->setFlowerMessageViewWithMessage(fresh);
  ASSERT_TRUE(ui.tap(cell->deleteButton()));
  ASSERT_TRUE(ui.pressAlertButton(1));
  settle();
  EXPECT_EQ(writes(), 1u);
  EXPECT_FALSE(std::filesystem::exists(wav));
  EXPECT_TRUE(cell->deleteButton()->isHidden());
}

TEST_F(SFFlowerMessageViewControllerTest, ARecordingIsUploadedAndStoredAsVoiceText) {
  open();
  const std::string wav = f.resources() + "/rec.wav";
  // The tone has 8000 samples per second: 16000 samples last 2 seconds, which is the 2000 ms
  // expected in the upload and the 2" in the label.
  audiotest::writeWav(wav, audiotest::tone(16000));
  // The begin call decides that the recording belongs to the thank cell. The release outside ends
  // the live recording without saving it, and the prepared file is then handed to the end handler.
  page->flowerMessageCellViewBeginRecordAudio(SFFlowerMessage::kThankMessage);
  page->flowerMessageCellViewUpOutsideRecordAudio();
  page->audioRecordingViewDidEndRecord(*page->audioRecordingView(), wav);
  ASSERT_TRUE(waitWrites(1));
  ASSERT_EQ(files->uploads.size(), 1u);
  // What is uploaded is a converted copy whose name is the whole recording name plus ".amr", here
  // rec.wav.amr. It must exist during the upload and be gone afterwards.
  EXPECT_EQ(files->uploads[0].path, wav + ".amr");
  EXPECT_TRUE(files->uploads[0].existed);
  EXPECT_EQ(files->uploads[0].duration, 2000u);
  EXPECT_FALSE(std::filesystem::exists(wav + ".amr"));
  EXPECT_TRUE(messages->writes[0].thank);
  ASSERT_TRUE(messages->writes[0].voice);
  // Both sides are parsed before comparing, so the order of keys and the spacing in the stored
  // text do not matter.
  EXPECT_EQ(Value::fromJSON(*messages->writes[0].voice),
            Value::fromJSON(R"({"dentryId": "d-9", "md5": "abc", "size": 1200, "duration": 2000})"));
  EXPECT_TRUE(isForceRequestThankMessage.load());
  EXPECT_EQ(page->thankFlowerMessageCellView()->messageView()->voiceLengthLabel()->text(), "2\"");
}

TEST_F(SFFlowerMessageViewControllerTest, ARecordingThatCannotBeConvertedSendsNothingAndStaysFailed) {
  open();
  const std::string bad = f.resources() + "/bad.wav";
  audiotest::writeBytes(bad, "not a wav");
  page->audioRecordingViewDidEndRecord(*page->audioRecordingView(), bad);
  settle();
  EXPECT_TRUE(files->uploads.empty());
  EXPECT_EQ(writes(), 0u);
  // No begin call chose a message type here, so the test accepts the failed bubble in either cell.
  auto bubble = page->askFlowerMessageCellView()->messageView();
  if (!bubble) bubble = page->thankFlowerMessageCellView()->messageView();
  ASSERT_TRUE(bubble);
  EXPECT_FALSE(bubble->failImageView()->isHidden());
  // A failed conversion leaves the source recording on disk.
  EXPECT_TRUE(std::filesystem::exists(bad));
}

TEST_F(SFFlowerMessageViewControllerTest, TheKeyboardLiftsThePageOnlyForTheThankCell) {
  open();
  const double top = page->view()->frame().origin.y;
  ASSERT_TRUE(page->askFlowerMessageCellView()->textView()->becomeFirstResponder());
  ui.runAnimations();
  EXPECT_EQ(page->view()->frame().origin.y, top);
  // The first field gives up the keyboard before the second takes it, so the thank cell's shift is
  // measured from a page at rest.
  page->askFlowerMessageCellView()->textView()->resignFirstResponder();
  ui.runAnimations();
  ASSERT_TRUE(page->thankFlowerMessageCellView()->textView()->becomeFirstResponder());
  ui.runAnimations();
  // The shift is a fixed 130 points, whatever the height of the keyboard.
  EXPECT_EQ(page->view()->frame().origin.y, top - 130);
  page->thankFlowerMessageCellView()->textView()->resignFirstResponder();
  ui.runAnimations();
  EXPECT_EQ(page->view()->frame().origin.y, 0);
}

TEST_F(SFFlowerMessageViewControllerTest, HoldingTheRecordButtonRecordsAndDraggingOutShowsTheCancelView) {
  open();
  auto cell = page->askFlowerMessageCellView();
  // Cells start in text editing; this button swaps the text field for the record button.
  ASSERT_TRUE(ui.tap(cell->switchButton())) << ui.lastFailure();
  ASSERT_FALSE(cell->recordButton()->isHidden());
  EXPECT_TRUE(cell->textBgView()->isHidden());
  ASSERT_TRUE(ui.press(cell->recordButton()));
  EXPECT_EQ(page->recordMessageType(), SFFlowerMessage::kAskMessage);
  EXPECT_EQ(cell->recordButton()->titleForState(plat::kStateNormal), "松开 结束");
  // Kept so the finger can return to exactly this point after leaving the button.
  const plat::Point inside = ui.fingerLocation();
  // 200 points down is outside the button. The title goes back to "hold to talk" and the cancel
  // view shows, but the touch is still held, so returning restores "release to end".
  ui.moveFinger({inside.x, inside.y + 200});
  EXPECT_EQ(cell->recordButton()->titleForState(plat::kStateNormal), "按住 说话");
  EXPECT_FALSE(page->audioRecordingView()->cancelView()->isHidden());
  ui.moveFinger(inside);
  EXPECT_EQ(cell->recordButton()->titleForState(plat::kStateNormal), "松开 结束");
  ui.moveFinger({inside.x, inside.y + 200});
  ui.lift();
  settle();
  // Released outside: cancelled, nothing saved.
  EXPECT_EQ(writes(), 0u);
  EXPECT_TRUE(files->uploads.empty());
}

TEST_F(SFFlowerMessageViewControllerTest, OnlyOneCellPlaysAtATime) {
  // The files are put where the page looks for these voice ids, so each tap has a sound on disk to
  // play.
  for (const char* id : {"a-1", "t-1"})
    audiotest::writeWav(*SFUtil::wavFilePathByName(id), audiotest::tone(8000));
  messages->ask = SFMessage{"", SFVoiceMessage{"a-1", "", 0, 1000}};
  messages->thank = SFMessage{"", SFVoiceMessage{"t-1", "", 0, 1000}};
  open();
  auto ask = page->askFlowerMessageCellView()->messageView();
  auto thank = page->thankFlowerMessageCellView()->messageView();
  ASSERT_TRUE(ask && thank);
  ASSERT_TRUE(ui.tap(ask->bubbleImageView())) << ui.lastFailure();
  EXPECT_TRUE(ask->isPlaying());
  // Starting the second cell has to stop the first, although they are separate views with their
  // own playing state.
  ASSERT_TRUE(ui.tap(thank->bubbleImageView())) << ui.lastFailure();
  EXPECT_TRUE(thank->isPlaying());
  EXPECT_FALSE(ask->isPlaying());
}

TEST_F(SFFlowerMessageViewControllerTest, RecorderFailuresSayWhatHappenedAndWakeTheScreen) {
  open();
  const char* domain = "com.jw.ZXUAudioRecorderErrorDomain";
  struct Case {
    long long code;
    std::vector<std::string> toasts;
    bool alert;
  } const cases[] = {{0, {"找不到麦克风"}, false},
                     {3, {"cannot create"}, false},
                     {5, {"录音时间太短"}, false},
                     {2, {}, false},
                     {4, {}, false},
                     {1, {}, true}};
  for (const auto& c : cases) {
    // Turned on before each case, so the check below proves that the handler itself lets the
    // screen sleep again, even for the silent codes.
    plat::Application::shared().setIdleTimerDisabled(true);
    page->audioRecordingViewFailed(plat::Error::withDescription(domain, c.code, "cannot create"));
    EXPECT_FALSE(plat::Application::shared().idleTimerDisabled()) << c.code;
    EXPECT_EQ(toasts(), c.toasts) << c.code;
    EXPECT_EQ(ui.currentAlert().has_value(), c.alert) << c.code;
    if (c.alert) ui.pressAlertButton(0);
    // Lets the toast run out before the next case. Otherwise the cases that expect no toast would
    // still find the previous one.
    time.advance(std::chrono::seconds(2));
    ui.runAnimations();
  }
}

}  // namespace
