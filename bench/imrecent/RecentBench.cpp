// The recent-chat list as a person meets it: 500 conversations stored in the user's message
// database (unread counts, drafts, the newest message of each) loaded and drawn by the real page
// on the headless window, against the plain work under it: the SELECT of the 500 recent rows and
// the plain measure of their name and preview texts.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "common/BenchPair.h"
#include "common/HeapPeakReport.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/db/IMRecentDao.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Fills a message database with 500 conversations, then compares opening and drawing the real list
// page with a bare SELECT and text measure over the same recent rows. RecentScreens stores the
// data once through IMChatMsgDao, and StoredRecentSDK reads it back for the page whenever the list
// asks. RawRecent opens the same file read-only for the other side. Both benchmarks reach the
// screens through gScreens, which main sets before running them, and both end with one extra
// untimed pass that measures heap use.
constexpr int kConversations = 500;
constexpr std::uint64_t kFirstPeer = 20000;
constexpr std::uint64_t kFirstSecond = 1798000000;

// The list's services with the conversations read from the recent table on every ask, as the
// conversation layer loads them at sign-in.
class StoredRecentSDK : public FakeRecentSDK {
 public:
  // Gives an empty list until store() has set rows, which happens after the fixture has started.
  // Conversations without a latest message are left out.
  Conversations getAllConversations() override {
    if (!rows) return {};
    Conversations all = IMSConversation::fromRecentRows(*rows);
    std::erase_if(all, [](const auto& conversation) { return !conversation->latestMessage(); });
    // Taken only after the database read, so the lock is not held during it. The local list hides
    // the inherited member of the same name, hence the this-> below.
    std::lock_guard lock(mutex);
    this->all = all;
    return all;
  }
  std::shared_ptr<IMRecentDao> rows;
};

// The SQLite heap a piece of work takes above what was in use when it began.
struct SQLiteHeap {
  // Initialised before the constructor's body resets the high-water mark to the present use. With
  // 2 MB in use at the start and a mark of 5 MB later, peak() gives 3 MB. SQLite counts for the
  // whole process, so other connections' memory is included.
  long long start = sqlite3_memory_used();
  SQLiteHeap() { sqlite3_memory_highwater(1); }
  long long peak() const { return sqlite3_memory_highwater(0) - start; }
};

// Borrows the test fixture outside a test run: the constructor and destructor call SetUp and
// TearDown themselves, and TestBody is empty only because the base class demands it.
class RecentScreens : public RecentTest {
 public:
  RecentScreens() {
    stored = std::make_shared<StoredRecentSDK>();
    // Put in place before SetUp and start, so that whatever they build already meets the stored
    // conversations' service.
    recent = stored;
    SetUp();
    start();
    ready_ = store();
  }
  ~RecentScreens() override { TearDown(); }
  void TestBody() override {}

  bool ready() const { return ready_; }
  const std::string& databasePath() const { return databasePath_; }

  // Opens the list as the tab shell does and waits until every conversation has its row.
  bool openList() {
    const auto wrapper = manager()->getPage(KQPPageUri::pageURIWithURL("cmp://zad.av.uvariz.ed/chat_list"));
    // A missing page or a controller of another type both leave page null, and the open fails.
    page = wrapper ? std::dynamic_pointer_cast<RecentViewController>(wrapper->getController()) : nullptr;
    if (!page) return false;
    navigation = ui->showInNavigation(page);
    ui->settle();
    const auto table = page->tableView();
    // False means the rows did not all arrive. The page then stays set, so closeList() must follow
    // a failed open as well.
    if (!support::runMainUntil(support::Pump::Settle,
                               [&] { return table->numberOfRows(page->entrySection()) >= kConversations; }))
      return false;
    ui->settle();
    return true;
  }
  void draw() { benchmark::DoNotOptimize(plat::ScreenRenderer::render(*window, 1).pixels().data()); }
  // The window lets go of the controller first, then the references held here are dropped, so the
  // next openList() starts without the old page.
  void closeList() {
    window->setRootViewController(nullptr);
    navigation.reset();
    page.reset();
    ui->settle();
  }

 private:
  // Stops at the first failure. Both data objects share one manager; the recent one stays in
  // stored->rows so the list can read after this function has returned.
  bool store() {
    auto manager = std::make_shared<IMMsgDataBaseManager>();
    if (!manager->setupDatabase(sandbox.path("Documents/bench/1001"))) return false;
    databasePath_ = manager->dataBasePath();
    IMChatMsgDao messages;
    messages.setDatabaseSource(manager);
    stored->rows = std::make_shared<IMRecentDao>();
    stored->rows->setDatabaseSource(manager);
    for (int i = 0; i < kConversations; ++i) {
      const std::uint64_t peer = kFirstPeer + static_cast<std::uint64_t>(i);
      IMRecentConversationInfo row;
      row.conversationID = "p" + std::to_string(peer);
      row.contactURI = IMSURI::initWithStringUid(std::to_string(peer));
      row.contactName = "同学 " + std::to_string(peer);
      // Indexes 3, 10, 17 and so on get a draft, 71 of the 500. Some, such as 3, have unread
      // messages too.
      if (i % 7 == 3)
        row.ext = plat::Value::dictionary(
            {{"draft_text", "晚上一起去食堂吗"}, {"draft_time", static_cast<double>(kFirstSecond + i)}});
      // Every third conversation has unread messages: its newest ones arrive unread.
      const int count = i % 3 == 0 ? 3 : 1;
      for (int k = 0; k < count; ++k) {
        const std::string text = "辅导员：明天下午三点在图书馆报告厅开会，请准时参加 " + std::to_string(i) +
                                 "-" + std::to_string(k);
        auto message = IMSMessage::messageWithText(IMSMessage::composeContent("text/plain", text));
        message->content = IMSMessage::composeContent("text/plain", text);
        message->messageType = IMSMessageTypeText;
        message->conversationId = row.conversationID;
        message->sender = IMSURI::initWithStringUid(std::to_string(peer));
        // Ten minutes between conversations and a second between messages keep every time
        // distinct: the highest k is the newest in its chat, and conversation 499 is the newest of
        // all.
        message->time = (kFirstSecond + static_cast<std::uint64_t>(i) * 600 + static_cast<std::uint64_t>(k))
                        << 32;
        // Steps of ten leave room for up to three messages without a clash: conversation 3 gets
        // 31, 32 and 33.
        message->msgId = static_cast<std::uint64_t>(i) * 10 + static_cast<std::uint64_t>(k) + 1;
        message->isRead = i % 3 != 0;
        message->status = IMSMessageStatusDone;
        // The recent row travels with each message; no other call here writes it. In all 834
        // messages are stored, three for each of 167 conversations and one for each of the other
        // 333.
        if (!messages.conv_addMessage(*message, row)) return false;
      }
      RecentUser user;
      user.uid = peer;
      user.displayName = row.contactName;
      user.nickName = row.contactName;
      // The same name as in the row, so the list shows the same text whichever of the two it
      // takes.
      stored->users[peer] = user;
    }
    return true;
  }

  // The same object as the fixture's recent, kept under its own type because store() needs its
  // rows member.
  std::shared_ptr<StoredRecentSDK> stored;
  std::string databasePath_;
  bool ready_ = false;
};

RecentScreens* gScreens = nullptr;

void openOurs(benchmark::State& state) {
  RecentScreens& screens = *gScreens;
  if (!screens.ready()) return state.SkipWithError("the conversations were not stored");
  bool opened = true;
  for (auto _ : state) {
    // openList() comes first so that it runs even after an earlier failure, which the flag still
    // keeps.
    opened = screens.openList() && opened;
    screens.draw();
    state.PauseTiming();
    screens.closeList();
    state.ResumeTiming();
  }
  if (!opened) return state.SkipWithError("the list did not show every conversation");
  campus_bench::reportHeapPeak(state, [&] {
    const SQLiteHeap sqliteHeap;
    screens.openList();
    screens.draw();
    // Read before the list is closed, so the closing work cannot raise the figure.
    const long long sqliteBytes = sqliteHeap.peak();
    screens.closeList();
    return sqliteBytes;
  });
}

// The recent rows' names and previews, read with one SELECT and measured plainly.
class RawRecent {
 public:
  // A failed open or prepare leaves ok_ false. SQLite may hand out a connection even when opening
  // fails, so the destructor closes it in either case.
  explicit RawRecent(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      return;
    ok_ = sqlite3_prepare_v2(db_,
                             "SELECT conversationID, contactName, unreadMessageAmount, ext, time, content "
                             "FROM RecentConversationInfo ORDER BY time DESC",
                             -1, &select_, nullptr) == SQLITE_OK;
  }
  ~RawRecent() {
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  RawRecent(const RawRecent&) = delete;
  RawRecent& operator=(const RawRecent&) = delete;
  bool ok() const { return ok_; }

  // Sums the widths of all names and previews so that the work has a result to hand back. The
  // caller must have checked ok().
  double readAndMeasure(double width) {
    const auto nameFont = plat::Font::systemFont(16);
    const auto previewFont = plat::Font::systemFont(13);
    double total = 0;
    while (sqlite3_step(select_) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
      const auto* content = reinterpret_cast<const char*>(sqlite3_column_text(select_, 5));
      std::string preview = content ? content : "";
      // Stored content starts with header lines and a blank line: "Content-Type:text/plain", the
      // four characters of two line ends, then the text. Dropping up to blank + 4 leaves the text;
      // content without a blank line is measured whole.
      const auto blank = preview.find("\r\n\r\n");
      if (blank != std::string::npos) preview.erase(0, blank + 4);
      total += plat::TextMetrics::boundingSize(name ? name : "", nameFont, width).width;
      total += plat::TextMetrics::boundingSize(preview, previewFont, width).width;
    }
    // Takes the statement back to the first row for the next call; without it the read would not
    // be ended cleanly between passes.
    sqlite3_reset(select_);
    return total;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  bool ok_ = false;
};

void openLimit(benchmark::State& state) {
  RecentScreens& screens = *gScreens;
  RawRecent raw(screens.databasePath());
  if (!screens.ready() || !raw.ok()) return state.SkipWithError("the conversations were not stored");
  // The room the cell gives its texts beside the avatar and the time.
  const double width = 375 - 140;
  for (auto _ : state)
    benchmark::DoNotOptimize(raw.readAndMeasure(width));
  campus_bench::reportHeapPeak(state, [&] {
    // The connection and its prepared statement already exist here, so their memory counts as the
    // starting level and not as part of the peak.
    const SQLiteHeap sqliteHeap;
    benchmark::DoNotOptimize(raw.readAndMeasure(width));
    return sqliteHeap.peak();
  });
}

}  // namespace

int main(int argc, char** argv) {
  int result = 0;
  {
    // The inner scope tears the fixture down before main returns, once the benchmarks are done
    // with it.
    RecentScreens screens;
    gScreens = &screens;
    // This pair is bound on peak heap as well as on time, which is why both benchmarks finish with
    // reportHeapPeak.
    auto [openO, openL] = campus_bench::registerPair(
        "recent_open",
        "the recent list of 500 stored conversations loaded and drawn / the SELECT of the 500 rows and "
        "the plain measure of their names and previews",
        campus_bench::Bound::ratioAtMost(2.0).withPeakHeapAtMost(4.0), openOurs, openLimit);
    openO->Unit(benchmark::kMillisecond);
    openL->Unit(benchmark::kMillisecond);
    result = campus_bench::runBenchmarks(argc, argv);
    gScreens = nullptr;
  }
  return result;
}
