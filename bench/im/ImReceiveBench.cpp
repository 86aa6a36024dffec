// 1,000 messages arriving at a signed-in client, from the bytes on the socket to the observer on
// the main queue (socket client, packet chain, decoding, the message, inbox and recent rows stored
// in one transaction per message, delivery), against the limit: the same frame bytes parsed with
// the generated protobuf classes down to the message text, and the three rows inserted with raw
// prepared statements, one transaction per message, in tables copied from the client's own file.
// Both sides get the frames already built; the server writes them in one go.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/conversation/service/IMConversationServiceLayer.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/IMAuthEnvironment.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "platform/files/Sandbox.h"
#include "platform/notify/Reachability.h"
#include "support/FakeImServer.h"
#include "support/RunMainUntil.h"

namespace {

constexpr int kMessages = 1000;
constexpr std::uint64_t kUid = 42;
constexpr std::uint64_t kFriend = 2002;
// In seconds. nextFrames puts this into the upper 32 bits of a message's time, and RawStore shifts
// it down again.
constexpr std::uint64_t kServerSeconds = 1'767'600'000;
constexpr const char* kConversation = "c1";

// Answers the client's questions about credentials and device with fixed values. User defaults
// read as empty and writes to them are dropped, so nothing carries over from one run to the next.
class BenchAuthEnvironment : public IMAuthEnvironment {
 public:
  std::optional<IMMacCredentials> macCredentials(const IMSigningRequest&) override {
    return IMMacCredentials{"token-1", "1700000000000:abcd1234", "ma/c=="};
  }
  std::string bundleIdentifier() const override { return "com.example.campus"; }
  std::string deviceName() const override { return "Bench"; }
  std::string shortVersion() const override { return "1.0"; }
  IMNetworkStatus networkStatus() const override { return IMNetworkStatus::WIFI; }
  plat::Value userDefault(const std::string&) const override { return {}; }
  void setUserDefault(const std::string&, const plat::Value&) override {}
};

// Knows a single conversation, kConversation, and answers its friend's id as text; another id gets
// nullopt.
class OneFriend : public IMConversationDirectory {
 public:
  std::optional<std::string> friendUriByConvId(const std::string& id) override {
    if (id == kConversation) return std::to_string(kFriend);
    return std::nullopt;
  }
};

// Keeps the latest connection status and a running total of messages. The total is not reset
// between batches, so a waiter works out its target from the total before it sends.
class Counter : public IMSObserver {
 public:
  void onConnectionStatusChange(std::int64_t status) override { status_ = status; }
  void onMessageReceived(const Message&) override { ++received_; }
  std::int64_t status() const { return status_; }
  std::int64_t received() const { return received_; }

 private:
  std::atomic<std::int64_t> status_{0};
  std::atomic<std::int64_t> received_{0};
};

// The signed-in client of the whole program, with its server.
struct Client {
  FakeImServer server{std::chrono::hours(2)};
  std::shared_ptr<Counter> facadeObserver = std::make_shared<Counter>();
  std::shared_ptr<Counter> conversationObserver = std::make_shared<Counter>();
  std::uint64_t nextId = 0;
  bool ready = false;

  // Signs in and hooks up the observers. The credentials, the host and the two install calls come
  // before startIM, so that they are in place when the client connects. `ready` turns true only at
  // the very end: a sign-in that takes over 30 seconds or a missing conversation layer leaves it
  // false.
  Client() {
    plat::Reachability::shared()->startMonitoring();
    IMOutPacketProtobufCreatManager::sharedManager()->setAuthEnvironment(
        std::make_shared<BenchAuthEnvironment>());
    IMEnvironment::setImsHost(IMEnvironment::kProduction, {"http://127.0.0.1", server.port()});
    // With no fallback hosts, the local server is the only production host the client is given.
    IMEnvironment::setFallbackHosts(IMEnvironment::kProduction, {});
    IMSocketClient::install();
    IMConversationServiceLayer::install([](IMServiceManager&) { return std::make_shared<OneFriend>(); }, {});
    auto& facade = IMSManager::currentManager();
    facade.setIMManager(kUid);
    facade.addObserver(facadeObserver);
    facade.startIM();
    // The main queue has to run during the wait, since this constructor occupies the main thread.
    if (!support::runMainUntil([&] { return facadeObserver->status() == 4; }, std::chrono::seconds(30)))
      return;
    const auto manager = facade.currentServiceManager();
    // Null both when there is no service manager and when its layer is of another type; either way
    // the client stays not ready.
    const auto layer =
        manager ? std::dynamic_pointer_cast<IMConversationServiceLayer>(manager->serviceLayer()) : nullptr;
    if (!layer) return;
    layer->conversationManager()
        ->getConversation(kConversation)
        ->addConversationObserver(conversationObserver);
    ready = true;
  }
  ~Client() {
    IMSManager::currentManager().terminateIM();
    // The condition is never true, so this runs the main queue for the full 100 ms and lets work
    // that the termination left there finish before the conversation layer is uninstalled.
    support::runMainUntil([] { return false; }, std::chrono::milliseconds(100));
    IMConversationServiceLayer::uninstall();
  }

  // The next batch's frames, each a live arrival with ids the client has not seen.
  std::string nextFrames() {
    std::string frames;
    for (int i = 0; i < kMessages; ++i) {
      FakeImServer::InboxEntry e;
      e.conversationId = kConversation;
      e.senderUid = kFriend;
      // The counter runs on over batches and is shared by both sides: the first batch has ids 1 to
      // 1000, the next 1001 to 2000. Reused ids could be taken for messages already received.
      e.convMsgId = ++nextId;
      e.inboxId = nextId;
      // Seconds in the upper half, the id in the lower: message 7 gets kServerSeconds * 2^32 + 7,
      // and shifting right by 32 gives kServerSeconds back. Later messages thus have later times
      // within the same second.
      e.msgTime = (kServerSeconds << 32) + nextId;
      e.content = FakeImServer::textContent("See you at the library after the lecture, room " +
                                            std::to_string(nextId));
      frames += FakeImServer::frame(
          FakeImServer::kOpRequest,
          FakeImServer::noticeBody(FakeImServer::kInboxNoticeMethod, FakeImServer::inboxEntry(e),
                                   FakeImServer::conversationAddress(kConversation)));
    }
    return frames;
  }
};

// Made and ended by main, so that the IM stack stops before the process's statics go.
Client* gClient = nullptr;
// Usable only after main has set the pointer, which it does before it runs the benchmarks.
Client& client() {
  return *gClient;
}

// Searches the whole tree below `root` and answers the first file with that name, or an empty path
// when there is none. A `root` that does not exist makes the iterator throw.
std::string messageDatabasePath(const std::string& root) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename() == "IMMsg.db") return entry.path().string();
  }
  return {};
}

// Times a batch from the send until the observer has counted all of it. Building the frames is
// kept out of the time, as it is on the other side.
void receiveOurs(benchmark::State& state) {
  Client& c = client();
  if (!c.ready) {
    state.SkipWithError("the client did not sign in");
    return;
  }
  bool delivered = true;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string frames = c.nextFrames();
    // Taken before the send, so that every message of this batch counts towards it: with 3000
    // received so far, the wait ends at 4000.
    const std::int64_t expected = c.conversationObserver->received() + kMessages;
    state.ResumeTiming();
    c.server.send(frames);
    // The wait stands left of the &&, so it still runs after an earlier batch has failed. In the
    // other order later batches would be sent without being waited for.
    delivered = support::runMainUntil([&] { return c.conversationObserver->received() >= expected; },
                                      std::chrono::seconds(120)) &&
                delivered;
  }
  if (!delivered) state.SkipWithError("not every message reached the observer");
  state.SetItemsProcessed(state.iterations() * kMessages);
}

// The limit's database: the client's three tables, copied by their statements.
class RawStore {
 public:
  // Copies the structure and no rows: it reads the CREATE statements of the source file and runs
  // them in a new one. Each failure returns early and leaves ok() false, so callers must ask
  // before they store.
  RawStore(const std::string& source, const std::string& path) {
    sqlite3* from = nullptr;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(from);
      return;
    }
    std::vector<std::string> schema;
    sqlite3_stmt* list = nullptr;
    // Entries without SQL are left out. These are indexes SQLite makes by itself for UNIQUE and
    // PRIMARY KEY constraints, and they come back when their table is created.
    sqlite3_prepare_v2(
        from, "SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index') AND sql NOT NULL", -1,
        &list, nullptr);
    while (list && sqlite3_step(list) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
      schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
      // The message table is known by the conversation id in its name. The CREATE TABLE test keeps
      // out an index whose name contains the id too.
      if (name.find(kConversation) != std::string::npos && name.rfind("sqlite_", 0) != 0 &&
          schema.back().rfind("CREATE TABLE", 0) == 0)
        messageTable_ = name;
    }
    sqlite3_finalize(list);
    sqlite3_close(from);
    // Creating the tables would fail in a file that already has them.
    std::filesystem::remove(path);
    if (messageTable_.empty() ||
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      return;
    for (const auto& statement : schema) {
      if (!exec(statement)) return;
    }
    // True only if every step works, as the chain stops at the first failure. The recent row is
    // put in here because store() only updates it: without the row the UPDATE would change nothing
    // and still report success.
    ok_ =
        exec(
            "INSERT INTO RecentConversationInfo (conversationID, entityGroupType, contactUri, "
            "unreadMessageAmount) "
            "VALUES ('c1', 0, '2002', 0)") &&
        prepare(
            "INSERT INTO \"" + messageTable_ +
                "\" (sender, time, isRead, isAck, isListen, status, content, ext, messageType, messageId, "
                "inboxMessageId) VALUES (?, ?, 0, 1, 0, 0, ?, '', 0, ?, ?)",
            &message_) &&
        prepare("INSERT OR REPLACE INTO inbox (inboxMessageId, time) VALUES (?, ?)", &inbox_) &&
        prepare(
            "UPDATE RecentConversationInfo SET unreadMessageAmount = unreadMessageAmount + 1, messageId = ? "
            "WHERE conversationID = ?",
            &recent_);
  }
  ~RawStore() {
    // Statements that were never prepared are null, and finalizing null does nothing. All of them
    // must go before the connection is closed.
    for (sqlite3_stmt* s : {message_, inbox_, recent_})
      sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  RawStore(const RawStore&) = delete;
  RawStore& operator=(const RawStore&) = delete;

  bool ok() const { return ok_; }

  // One arrival: its three rows in one transaction.
  bool store(const impb::InboxMsgArrivedNotify& notice, const std::string& sender, const std::string& text) {
    // Either all three changes are kept or none: a failing step skips the rest and rolls back. The
    // answer is true only when the commit has worked as well.
    if (!exec("BEGIN")) return false;
    const auto id = static_cast<sqlite3_int64>(notice.convmsgid());
    // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy, so the sender, the text
    // and the notice must stay unchanged until the statements have run. They do, because the steps
    // are finished before this method returns.
    sqlite3_bind_text(message_, 1, sender.data(), static_cast<int>(sender.size()), SQLITE_STATIC);
    sqlite3_bind_int64(message_, 2, static_cast<sqlite3_int64>(notice.msgtime() >> 32));
    sqlite3_bind_text(message_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    sqlite3_bind_int64(message_, 4, id);
    sqlite3_bind_int64(message_, 5, static_cast<sqlite3_int64>(notice.inboxmsgid()));
    sqlite3_bind_int64(inbox_, 1, static_cast<sqlite3_int64>(notice.inboxmsgid()));
    sqlite3_bind_int64(inbox_, 2, static_cast<sqlite3_int64>(notice.msgtime() >> 32));
    sqlite3_bind_int64(recent_, 1, id);
    sqlite3_bind_text(recent_, 2, notice.convid().data(), static_cast<int>(notice.convid().size()),
                      SQLITE_STATIC);
    const bool done = step(message_) && step(inbox_) && step(recent_);
    // After a rollback that works the answer is still false, because of the last operand.
    return exec(done ? "COMMIT" : "ROLLBACK") && done;
  }

 private:
  bool exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  bool prepare(const std::string& sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql.c_str(), -1, statement, nullptr) == SQLITE_OK;
  }
  static bool step(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Resets after success and failure alike, so that the next arrival can bind new values. The
    // old bindings survive a reset, but store() replaces every one of them.
    sqlite3_reset(statement);
    return done;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* message_ = nullptr;
  sqlite3_stmt* inbox_ = nullptr;
  sqlite3_stmt* recent_ = nullptr;
  std::string messageTable_;
  bool ok_ = false;
};

// Frame by frame: the header, the envelope, its notice, the arrival, the sender, the text.
bool parseAndStore(const std::string& frames, RawStore& store) {
  std::size_t at = 0;
  // Declared outside the loop so that their memory can be used again from frame to frame; each
  // parse clears the former content first.
  impb::Body body;
  impb::RequestMsg request;
  impb::InboxMsgArrivedNotify notice;
  impb::UriResourceUserPoint sender;
  while (at + 8 <= frames.size()) {
    const auto* h = reinterpret_cast<const unsigned char*>(frames.data() + at);
    // The body's length is in bytes 4 to 7 of the 8-byte header, lowest byte first: 2C 01 00 00 is
    // 300, so the next frame starts 308 bytes further on.
    const std::uint32_t length = h[4] | (h[5] << 8) | (h[6] << 16) | (static_cast<std::uint32_t>(h[7]) << 24);
    if (!body.ParseFromArray(frames.data() + at + 8, static_cast<int>(length)) || body.msgs_size() == 0 ||
        !request.ParseFromString(body.msgs(0)) || !notice.ParseFromString(request.dataappend()) ||
        !sender.ParseFromString(notice.senderuauri().resourcedata()))
      return false;
    const std::string& content = notice.content();
    // The text follows the first blank line of the content; content without a blank line is taken
    // whole.
    const auto blank = content.find("\r\n\r\n");
    const std::string text = blank == std::string::npos ? content : content.substr(blank + 4);
    if (!store.store(notice, sender.uid(), text)) return false;
    at += 8 + length;
  }
  // One to seven bytes left over cannot hold a header, so the batch counts as failed.
  return at == frames.size();
}

// Made once, after the client has made its tables.
RawStore* gRawStore = nullptr;
// Like client(), this needs main to have set the pointer first.
RawStore& rawStore() {
  return *gRawStore;
}

// Parses and stores a fresh batch from the same builder as receiveOurs, so both sides handle
// frames of the same form and number. Only the building is left out of the time.
void receiveLimit(benchmark::State& state) {
  Client& c = client();
  RawStore& store = rawStore();
  if (!store.ok()) {
    state.SkipWithError("no raw tables like the client's");
    return;
  }
  bool stored = true;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string frames = c.nextFrames();
    state.ResumeTiming();
    // The call comes before the old result, so a batch is processed even after an earlier one has
    // failed.
    stored = parseAndStore(frames, store) && stored;
  }
  if (!stored) state.SkipWithError("a frame did not parse or store");
  state.SetItemsProcessed(state.iterations() * kMessages);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the client and the raw store, so it is destroyed after them: both files are
  // closed or given up before the folder is deleted.
  campus_bench::BenchSandbox sandbox;
  // With a bound of 1.5, a limit median of 40 ms allows ours up to 60 ms.
  auto [ours, limit] = campus_bench::registerPair(
      "im_receive",
      "1,000 arriving messages decoded, stored and delivered / parsed with protobuf and inserted raw",
      campus_bench::Bound::ratioAtMost(1.5), receiveOurs, receiveLimit);
  ours->Unit(benchmark::kMillisecond);
  limit->Unit(benchmark::kMillisecond);
  // The client signs in once, before either side runs, and takes a first batch: the limit copies
  // the tables the client has made by then.
  Client signedIn;
  gClient = &signedIn;
  if (signedIn.ready) {
    // Waits for the whole batch, so the message, inbox and recent tables exist before RawStore
    // reads the schema. A timeout makes the client not ready, and receiveOurs then skips with an
    // error.
    const std::int64_t expected = signedIn.conversationObserver->received() + kMessages;
    signedIn.server.send(signedIn.nextFrames());
    signedIn.ready = support::runMainUntil(
        [&] { return signedIn.conversationObserver->received() >= expected; }, std::chrono::seconds(120));
  }
  RawStore store(signedIn.ready ? messageDatabasePath(plat::Sandbox::documents() + "/..") : "",
                 plat::Sandbox::documents() + "/raw-receive.db");
  gRawStore = &store;
  // Both pointers must be set by now, because the benchmark functions take only a state and reach
  // the client and the store through them.
  return campus_bench::runBenchmarks(argc, argv);
}
