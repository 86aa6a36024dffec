/*
 * Runs the gift box page against a loopback server that hands out pages of gift records and a fake
 * content service that holds voice files. A test fills the pages with setLogs, calls openBox, and
 * then drives the page through taps, load-more and refresh. Requests are counted on the server
 * side, and waitForBox uses that count together with the table's two loading controls to know when
 * rows can be read. The last test needs no page and checks the wording of relative times directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GridFixture.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "foundation/categories/ZXUCalendar.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/Clock.h"
#include "platform/media/WavFile.h"
#include "social/backpack/ui/BPGiftBoxViewController.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

namespace fs = std::filesystem;

// Knows a single system, id 9; any other id gives null, which lets a test see how a row names a
// sender whose system cannot be found.
class FakeSystems : public BPIBusinessSystemService {
 public:
  std::shared_ptr<BPBusinessSystem> getBusinessSystemWithId(std::uint64_t sysId) override {
    if (sysId != 9) return nullptr;
    auto system = std::make_shared<BPBusinessSystem>();
    system->sysId = 9;
    system->name = "Lottery";
    return system;
  }
  std::vector<BPBusinessSystem> getBusinessSystemListWithForcedRequest(bool, plat::Error*) override {
    return {};
  }
  std::vector<BPBusinessSystem> getBusinessSystemListListWithOffset(std::uint64_t, std::uint64_t, bool,
                                                                    plat::Error*) override {
    return {};
  }
};

// The extra text goes in just before the closing brace, so it has to begin with a comma, as in ",
// \"source_sys_id\": 9".
std::string logJSON(int type, const std::string& extra = "") {
  return "{\"item_id\": 1, \"item_type_id\": 7, \"amount\": 2, \"log_type\": " + std::to_string(type) +
         ", \"source_uid\": 10002, \"log_time\": 1700000000000" + extra + "}";
}

class GiftBoxTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    BackpackManager::currentManager()->setSystemService(std::make_shared<FakeSystems>());
    // A request without an offset counts as offset 0. Each offset is recorded, and one with no
    // stored page is answered with an empty page, so a test only sets the pages it cares about.
    // The lock is shared with setLogs and logRequests because requests are handled apart from the
    // test's own steps.
    server.get("/v0.3/c/itemlog/produce", [this](const LoopbackHttpRequest& request,
                                                 LoopbackHttpResponse& response) {
      std::lock_guard lock(mutex);
      logOffsets.push_back(std::stoull(request.param("$offset").empty() ? "0" : request.param("$offset")));
      const auto it = logPages.find(logOffsets.back());
      response.contentType = "application/json";
      response.body = it == logPages.end() ? pageJSON({}) : it->second;
    });
  }
  // Replaces the page stored for this offset and leaves the others alone, so a test can change
  // what a later refresh finds.
  void setLogs(std::uint64_t offset, std::vector<std::string> rows) {
    std::lock_guard lock(mutex);
    logPages[offset] = pageJSON(rows);
  }
  std::size_t logRequests() {
    std::lock_guard lock(mutex);
    return logOffsets.size();
  }

  // The first request goes out while the page opens, so setLogs must come before this call. It
  // also fills box, host and nav, which the other helpers and the tests use.
  std::shared_ptr<BPGiftBoxViewController> openBox() {
    box = std::make_shared<BPGiftBoxViewController>();
    host = std::make_shared<HostPage>(box);
    nav = ui.showInNavigation(host);
    waitForBox(1);
    return box;
  }
  // The number is the total since the test began, not the number of new requests: opening waits
  // for 1, a following load-more for 2 and a refresh after that for 3.
  void waitForBox(std::size_t requests) {
    ASSERT_TRUE(settleUntil([&] {
      ui.runAnimations();
      return logRequests() >= requests;
    }));
    // The server having seen the request does not mean the rows have arrived. Only when neither
    // control is refreshing has the table taken the answer. Either control may be missing, hence
    // the null checks.
    ASSERT_TRUE(settleUntil([&] {
      ui.runAnimations();
      const auto top = PullToRefresh::refreshControl(*box->contentTableView());
      const auto bottom = PullToRefresh::loadMoreControl(*box->contentTableView());
      return !(top && top->isRefreshing()) && !(bottom && bottom->isRefreshing());
    }));
    ui.settle();
  }
  // Scrolls first, because a table only has cells for rows in view. The result is null if there is
  // no such row cell, so callers assert it before use.
  std::shared_ptr<BPGiftBoxCell> row(long index) {
    box->contentTableView()->scrollToRow(plat::IndexPath::forRow(index, 0),
                                         plat::TableView::ScrollPosition::None, false);
    ui.settle();
    return std::dynamic_pointer_cast<BPGiftBoxCell>(
        box->contentTableView()->cellForRow(plat::IndexPath::forRow(index, 0)));
  }
  // The tests see 0 after a full page of 20 rows, when more may follow, and 1 after a shorter
  // page.
  long long boxLoadMoreFlag() {
    const auto control = PullToRefresh::loadMoreControl(*box->contentTableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }

  // A voice message stored in the content service as AMR.
  void storeVoice(const std::string& id) {
    const std::string wav = sandbox.path("src.wav");
    plat::WavWriter writer;
    ASSERT_TRUE(writer.open(wav, 8000, 1));
    // 8000 * 2 samples at 8000 a second in one channel make two seconds of sound.
    std::vector<std::int16_t> samples(8000 * 2, 1000);
    writer.append(samples);
    // The file has to be finished before the converter opens it by path.
    writer.finish();
    ASSERT_TRUE(ZXUAudioUtility::convertWavFile(wav, wav + ".amr"));
    // Binary mode and stream-buffer iterators keep every byte, including those that look like
    // white space.
    std::ifstream in(wav + ".amr", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cs.addFile(FakeContentService::makeFile(id, "/voice/" + id, id + ".amr", bytes));
  }

  std::map<std::uint64_t, std::string> logPages;
  std::vector<std::uint64_t> logOffsets;
  std::shared_ptr<BPGiftBoxViewController> box;
};

TEST_F(GiftBoxTest, RowsShowTheSenderByKindOfRecord) {
  // Type 1 comes from a user and shows both buttons. Type 2 comes from a system: id 9 resolves to
  // its name and id 5 falls back to the general wording. Type 3 is the administrator, and type 8
  // leaves the sender empty. The last record has no sender or time and an item type of 77.
  setLogs(0,
          {logJSON(1), logJSON(2, ", \"source_sys_id\": 9"), logJSON(2, ", \"source_sys_id\": 5"), logJSON(3),
           logJSON(8), "{\"item_id\": 1, \"item_type_id\": 77, \"amount\": 1, \"log_type\": 1}"});
  openBox();
  ASSERT_EQ(box->giftInfoArray().size(), 6u);
  const auto first = row(0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->thankButton()->isHidden());
  EXPECT_FALSE(first->returnButton()->isHidden());
  EXPECT_EQ(first->uid(), 10002u);
  EXPECT_EQ(first->giftNameLabel()->text(), "Rose");
  struct Case {
    long index;
    std::string sender;
  } const cases[] = {{1, "Lottery"},
                     {2, text("BPGiftBoxViewController_Label_Title_Business_System")},
                     {3, text("BPGiftBoxViewController_Label_Title_Administrator")},
                     {4, ""}};
  for (const auto& c : cases) {
    const auto cell = row(c.index);
    ASSERT_TRUE(cell) << c.index;
    EXPECT_EQ(cell->senderNameLabel()->text(), c.sender) << c.index;
    EXPECT_TRUE(cell->thankButton()->isHidden()) << c.index;
    EXPECT_TRUE(cell->returnButton()->isHidden()) << c.index;
  }
  ASSERT_TRUE(row(5));
  // No item type 77 is found, so the row shows the number itself as the name.
  EXPECT_EQ(row(5)->giftNameLabel()->text(), "77");
  EXPECT_EQ(boxLoadMoreFlag(), 1);
}

// A gift's time is seen from now, as its row is drawn: the open box says it again each minute and
// on coming back, rather than keeping "9秒前".
TEST_F(GiftBoxTest, AGiftsTimeMovesWhileTheBoxIsOpen) {
  // Nine seconds before the test's clock. The record carries milliseconds, hence the factor 1000
  // below, while decodeSendGiftDate takes seconds.
  const auto sent = static_cast<std::uint64_t>(plat::Clock::current().secondsSince1970()) - 9;
  setLogs(0, {"{\"item_id\": 1, \"item_type_id\": 7, \"amount\": 1, \"log_type\": 1, \"source_uid\": 10002, "
              "\"log_time\": " +
              std::to_string(sent * 1000) + "}"});
  openBox();
  const auto shown = [&] {
    const auto cell = row(0);
    return cell ? cell->timeLabel()->text() : std::string("no row");
  };
  // Read anew at each call, so the second comparison uses the time after the advance.
  const auto now = [] { return static_cast<std::uint64_t>(plat::Clock::current().secondsSince1970()); };
  EXPECT_EQ(shown(), BPGiftBoxViewController::decodeSendGiftDate(sent, now()));
  const std::string first = shown();
  // Moves the test's clock by exactly one redraw interval; no reload or scroll happens in between,
  // so a changed text comes from the redraw.
  time.advance(QYVTableRedraw::kInterval);
  ui.settle();
  EXPECT_NE(shown(), first) << "a minute on";
  EXPECT_EQ(shown(), BPGiftBoxViewController::decodeSendGiftDate(sent, now()));
}

TEST_F(GiftBoxTest, PagingFollowsTheRowsOfEachPage) {
  std::vector<std::string> twenty(20, logJSON(1));
  setLogs(0, twenty);
  // The first card keeps a gap under the bar, as the cards keep between them.
  struct FirstRow {
    static double top(const std::shared_ptr<plat::TableView>& table) {
      return table->rectForRow(plat::IndexPath::forRow(0, 0)).y();
    }
  };
  setLogs(20, std::vector<std::string>(19, logJSON(1)));
  openBox();
  // A full page of 20 leaves load-more open.
  EXPECT_EQ(boxLoadMoreFlag(), 0);
  QYV_beginLoadMore(*box->contentTableView());
  // Checked while the next page is still loading, so the gap has to hold during the load as well.
  EXPECT_EQ(FirstRow::top(box->contentTableView()), 10);
  waitForBox(2);
  // The next offset is the number of rows already held: 20, and then 20 + 19 = 39 rows in all. The
  // short second page ends the paging.
  EXPECT_EQ(logOffsets.back(), 20u);
  EXPECT_EQ(box->giftInfoArray().size(), 39u);
  EXPECT_EQ(boxLoadMoreFlag(), 1);

  // The first page is now empty, so the refresh must drop all 39 rows and put the empty label in
  // the footer.
  setLogs(0, {});
  QYV_beginRefreshing(*box->contentTableView());
  waitForBox(3);
  EXPECT_EQ(box->contentTableView()->tableFooterView(), box->emptyLabel());
  EXPECT_EQ(box->emptyLabel()->text(), text("BPGiftBoxViewController_Label_Title_NoData"));
}

TEST_F(GiftBoxTest, AVoiceIsDownloadedOnceThenPlaysAndStops) {
  storeVoice("v-1");
  storeVoice("v-2");
  // Two playable voices, one id that would climb out of the voice folder if used as a file name,
  // and one record without a voice.
  setLogs(0, {logJSON(1, ", \"voice_message\": \"v-1\""), logJSON(1, ", \"voice_message\": \"v-2\""),
              logJSON(1, ", \"voice_message\": \"../x\""), logJSON(1)});
  openBox();
  const auto first = row(0);
  ASSERT_TRUE(first && first->voiceView());
  EXPECT_FALSE(first->voiceView()->isHidden());
  EXPECT_EQ(first->voiceImageView()->image().name(), "giftbox_cell_voice_noload.png");
  EXPECT_TRUE(!row(2)->voiceView() || row(2)->voiceView()->isHidden());  // "../x" is no file name
  EXPECT_TRUE(!row(3)->voiceView() || row(3)->voiceView()->isHidden());

  ASSERT_TRUE(ui.tap(first->voiceView())) << ui.lastFailure();
  // Read right after the tap, before anything lets the download finish.
  EXPECT_EQ(hudTexts(box->view()), std::vector<std::string>{text("Backpack_Msg_Downloading")});
  const std::string wav = *BackpackUtil::wavFilePathByName("v-1");
  ASSERT_TRUE(settleUntil([&] { return ZXUAudioPlayer::sharedInstance()->isPlaying(); }));
  EXPECT_TRUE(fs::exists(wav));
  // The downloaded AMR file is gone once the WAV file has been made from it.
  EXPECT_FALSE(fs::exists(*BackpackUtil::amrFilePathByName("v-1")));
  // The page remembers the record itself, which is how it tells a second tap on the same row from
  // a tap on another.
  EXPECT_EQ(box->playItem(), box->giftInfoArray()[0]);
  EXPECT_TRUE(first->voiceImageView()->isAnimating());

  // The playing row again: it stops.
  ASSERT_TRUE(ui.tap(first->voiceView()));
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  EXPECT_FALSE(box->playItem());
  EXPECT_FALSE(first->voiceImageView()->isAnimating());

  // Downloaded now: it plays at once; another row stops it first.
  ASSERT_TRUE(ui.tap(first->voiceView()));
  EXPECT_TRUE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  // Counted before the second row is tapped, so the wait below can tell the new download from the
  // earlier one.
  const std::size_t downloads =
      cs.requests("GET", std::string(FakeContentService::kVersion) + "/download").size();
  ASSERT_TRUE(ui.tap(row(1)->voiceView()));
  EXPECT_FALSE(first->voiceImageView()->isAnimating());
  // The second record becomes the current one at the tap, before its voice has been fetched.
  EXPECT_EQ(box->playItem(), box->giftInfoArray()[1]);
  // The main page switches away while the second voice downloads: the late download does not play.
  box->stopPlayAudio();
  // With no current record, the download that is still running has nothing to play when it ends.
  box->setPlayItem(nullptr);
  // Waits for the request, for the converted file and for the progress text to go. The comma
  // operator runs the animations before the texts are read, since the text leaves the screen by
  // animation.
  ASSERT_TRUE(settleUntil([&] {
    return cs.requests("GET", std::string(FakeContentService::kVersion) + "/download").size() > downloads &&
           fs::exists(*BackpackUtil::wavFilePathByName("v-2")) &&
           (ui.runAnimations(), hudTexts(box->view()).empty());
  }));
  ui.settle();
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  EXPECT_FALSE(box->playItem());
  // The voice was not played, but its icon has changed from the not-loaded one because the file is
  // now there.
  EXPECT_EQ(row(1)->voiceImageView()->image().name(), "giftbox_cell_voice3.png");
  ASSERT_TRUE(ui.tap(first->voiceView()));
  EXPECT_TRUE(ZXUAudioPlayer::sharedInstance()->isPlaying());

  // Leaving the page stops the voice.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  EXPECT_FALSE(box->playItem());
}

TEST_F(GiftBoxTest, AFailedDownloadToasts) {
  setLogs(0, {logJSON(1, ", \"voice_message\": \"missing\"")});
  openBox();
  ASSERT_TRUE(ui.tap(row(0)->voiceView()));
  // The progress text must give way to another one; only the change is checked, not the wording.
  ASSERT_TRUE(settleUntil([&] {
    const auto texts = hudTexts(box->view());
    return !texts.empty() && texts.front() != text("Backpack_Msg_Downloading");
  }));
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(GiftBoxTest, AVoiceThatCannotBeConvertedStaysSilent) {
  // The download itself succeeds here; it is the conversion that fails on these bytes.
  cs.addFile(FakeContentService::makeFile("bad", "/voice/bad", "bad.amr", "not a recording"));
  setLogs(0, {logJSON(1, ", \"voice_message\": \"bad\"")});
  openBox();
  ASSERT_TRUE(ui.tap(row(0)->voiceView()));
  ASSERT_TRUE(settleUntil([&] {
    ui.runAnimations();
    // An empty screen text alone could be read before the download began, so the request must have
    // been seen too.
    return !cs.requests("GET", std::string(FakeContentService::kVersion) + "/download").empty() &&
           hudTexts(box->view()).empty();
  }));
  ui.settle();
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
  EXPECT_TRUE(hudTexts(box->view()).empty());
  // The record stays current and its icon stays not-loaded, although nothing plays.
  EXPECT_EQ(box->playItem(), box->giftInfoArray()[0]);
  EXPECT_EQ(row(0)->voiceImageView()->image().name(), "giftbox_cell_voice_noload.png");
}

// A sender who is no friend yet has no chat page at once: the IM component is asked to open it
// from the box once it has it.
TEST_F(GiftBoxTest, ThankingASenderNotYetKnownHasTheChatOpenedOnceItIsKnown) {
  setLogs(0, {logJSON(1)});
  openBox();
  // Has to be set before the tap, as the picker is asked for the chat during it.
  picker->chatNotKnown = true;
  ASSERT_TRUE(ui.tap(row(0)->thankButton()));
  ui.runAnimations();
  ASSERT_EQ(picker->opened.size(), 1u);
  EXPECT_EQ(picker->opened[0].first, "cmp://zad.av.uvariz.ed/chat?id=10002");
  EXPECT_EQ(picker->opened[0].second, box);
  // Nothing was pushed: the link was handed over together with the box as the page to open it
  // from.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(GiftBoxTest, ThankOpensTheChatAndReturnOpensTheGiftChoice) {
  setLogs(0, {logJSON(1)});
  openBox();
  // Starts at true so that the check after the tap proves thanking turned it off: the chat is an
  // ordinary screen. Returning a gift opens a backpack screen and turns it on again.
  host->setIsBackpackNavForNext(true);
  ASSERT_TRUE(ui.tap(row(0)->thankButton()));
  ui.runAnimations();
  ASSERT_FALSE(picker->pages.empty());
  EXPECT_EQ(picker->pages.back(), "cmp://zad.av.uvariz.ed/chat?id=10002");
  EXPECT_FALSE(host->isBackpackNavForNext());
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  // The box must be on top again before its return button can be tapped.
  nav->popViewController(false);
  ui.settle();

  ASSERT_TRUE(ui.tap(row(0)->returnButton()));
  ui.runAnimations();
  const auto choice = std::dynamic_pointer_cast<BPMyBackpackViewController>(nav->topViewController());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->type(), 1);
  EXPECT_EQ(choice->uid(), 10002u);
  EXPECT_TRUE(choice->hidesBottomBarWhenPushed());
  EXPECT_TRUE(host->isBackpackNavForNext());
}

TEST(GiftBoxTimeTest, RelativeTimesFollowTheDeviceCalendar) {
  const ZXUCalendar calendar;
  // Builds times through the device calendar, so the expected days and hours hold in any time
  // zone.
  const auto at = [&](int day, int hour, int minute, int second = 0) {
    return static_cast<std::uint64_t>(
        calendar.dateFromComponents(2026, 3, day, hour, minute, second).secondsSince1970);
  };
  const auto word = [](const char* key) { return BackpackUtil::localizedString(key); };
  const auto n = [](const char* key, long long value) {
    return plat::formatText(BackpackUtil::localizedString(key), {std::to_string(value)});
  };
  const std::uint64_t noon = at(10, 12, 0);
  // Under an hour the elapsed time wins even across midnight: 23:30 to 00:20 is 50 minutes ago.
  // From an hour on the day matters: 23:30 to 01:00 is 90 minutes but reads as yesterday. No
  // elapsed time still says 1 second, 30 days are capped at 7, and a time one second ahead shows
  // its date.
  struct Case {
    std::uint64_t send, now;
    std::string text;
  } const cases[] = {
      {noon, noon, n("BPGiftBoxViewController_Label_Title_N_SecondsAgo", 1)},
      {noon - 59, noon, n("BPGiftBoxViewController_Label_Title_N_SecondsAgo", 59)},
      {noon - 60, noon, n("BPGiftBoxViewController_Label_Title_N_MinutesAgo", 1)},
      {noon - 3599, noon, n("BPGiftBoxViewController_Label_Title_N_MinutesAgo", 59)},
      {noon - 3600, noon, n("BPGiftBoxViewController_Label_Title_N_HoursAgo", 1)},
      {at(9, 23, 30), at(10, 0, 20), n("BPGiftBoxViewController_Label_Title_N_MinutesAgo", 50)},
      {at(9, 23, 30), at(10, 1, 0),
       word("BPGiftBoxViewController_Label_Title_Yesterday") +
           word("BPGiftBoxViewController_Label_Title_Midnight")},
      {at(7, 9, 0), noon,
       n("BPGiftBoxViewController_Label_Title_N_Days_Ago", 3) +
           word("BPGiftBoxViewController_Label_Title_Forenoon")},
      {noon - 30 * 86400, noon,
       n("BPGiftBoxViewController_Label_Title_N_Days_Ago", 7) +
           word("BPGiftBoxViewController_Label_Title_Noon")},
      {noon + 1, noon,
       plat::DateFormatter("M-d").stringFromDate(plat::Date{static_cast<double>(noon + 1)}) +
           word("BPGiftBoxViewController_Label_Title_Noon")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BPGiftBoxViewController::decodeSendGiftDate(c.send, c.now), c.text) << c.send << " " << c.now;

  // Takes both ends of most bands, where an off-by-one would show: 22 is still evening and 23
  // already midnight, which runs on through 0. The keys are compared with their case, so "dawn"
  // and "dusk" stay lower-case.
  struct Hour {
    int hour;
    const char* key;
  } const hours[] = {{0, "Midnight"}, {23, "Midnight"},  {1, "Before_Dawn"},   {2, "Before_Dawn"},
                     {3, "dawn"},     {4, "dawn"},       {5, "Early_Morning"}, {6, "Morning"},
                     {7, "Morning"},  {8, "Forenoon"},   {10, "Forenoon"},     {11, "Noon"},
                     {12, "Noon"},    {13, "Afternoon"}, {16, "Afternoon"},    {17, "dusk"},
                     {18, "Evening"}, {22, "Evening"}};
  for (const auto& h : hours)
    EXPECT_EQ(BPGiftBoxViewController::timeOfDayKey(h.hour),
              std::string("BPGiftBoxViewController_Label_Title_") + h.key)
        << h.hour;
}

}  // namespace
