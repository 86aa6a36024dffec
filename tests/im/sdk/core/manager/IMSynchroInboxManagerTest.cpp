// The inbox catch-up: the gap walk between held inbox ids, the saved cursor and its age limit,
// the backward walk without a cursor, failures, and one catch-up through the packet chain.
#include <gtest/gtest.h>

#include <map>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/manager/IMSynchroInboxManager.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/shared/IMInboxFetchHandle.h"
#include "platform/files/UserDefaults.h"

namespace {

using Item = IMSynchroInboxItem;
using Items = std::vector<IMSynchroInboxItem>;
using Delivery = FakeServiceManager::InboxDelivery;

// An inbox table held in memory, with one time per inbox id, kept in order of id. Each override
// takes the mutex itself, and the mutex is not recursive, so one locked method must not call
// another.
class MemoryInboxDB : public IMInboxDB {
 public:
  std::vector<IMSInboxMessage> inbox_getAllMessage() override {
    std::lock_guard lock(mutex);
    std::vector<IMSInboxMessage> all;
    // Walking the map backwards returns the highest id first, the same order in which the gap
    // cases list their rows.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      all.push_back({it->first, it->second});
    return all;
  }
  bool inbox_deleteLessThanInboxId(std::uint64_t id) override {
    std::lock_guard lock(mutex);
    // The given id goes as well, despite "less than" in the name: with a cursor at 100, row 100 is
    // removed.
    std::erase_if(rows, [id](const auto& row) { return row.first <= id; });
    return true;
  }
  bool inbox_deleteLessThanTime(std::uint64_t time) override {
    std::lock_guard lock(mutex);
    // Here the bound is strict, so a row exactly as old as the given time stays.
    std::erase_if(rows, [time](const auto& row) { return row.second < time; });
    return true;
  }
  bool inbox_deleteMoreThanInboxId(std::uint64_t id) override {
    std::lock_guard lock(mutex);
    // Also strict: with 160 as the highest id, row 160 stays and row 170 goes.
    std::erase_if(rows, [id](const auto& row) { return row.first > id; });
    return true;
  }
  IMSInboxMessage inbox_getInboxMessage(std::uint64_t id) override {
    std::lock_guard lock(mutex);
    auto it = rows.find(id);
    // An id without a row gives a default record, not an error.
    return it == rows.end() ? IMSInboxMessage{} : IMSInboxMessage{it->first, it->second};
  }
  bool inbox_addMessage(const IMSInboxMessage& message) override {
    std::lock_guard lock(mutex);
    // Adding an id twice replaces its time, so a message fetched again does not produce a second
    // row.
    rows[message.inboxId] = message.time;
    return true;
  }
  // Takes no lock of its own, because inbox_getAllMessage() already locks the mutex and locking it
  // again here would block.
  std::vector<std::uint64_t> ids() {
    std::vector<std::uint64_t> all;
    for (const auto& row : inbox_getAllMessage())
      all.push_back(row.inboxId);
    return all;
  }

  std::mutex mutex;
  std::map<std::uint64_t, std::uint64_t> rows;
};

// Records the fetches the catch-up asks for; the test ends each one, as the conversation layer
// would: the rows of the fetched messages go into the table first.
class ScriptedFetchHandle : public IMInboxFetchHandle {
 public:
  explicit ScriptedFetchHandle(std::shared_ptr<MemoryInboxDB> db) : db_(std::move(db)) {}

  void getInboxMessage(std::uint64_t inboxMsgId, std::uint32_t limit) override {
    std::lock_guard lock(mutex_);
    const std::int32_t seq = ++nextSeq_;
    // The fetch is registered with the manager before this returns. Nothing is answered here, so
    // the catch-up stays open until the test calls finish() with the index of this request.
    catchUp->addSeq(seq);
    asked_.push_back({{inboxMsgId, limit}, seq});
  }

  Items asked() {
    std::lock_guard lock(mutex_);
    Items items;
    for (const auto& [item, seq] : asked_)
      items.push_back(item);
    return items;
  }

  // Ends the index-th fetch with the given records, or as failed.
  void finish(std::size_t index, const std::vector<IMSInboxMessage>& records, bool failed = false) {
    std::int32_t seq = 0;
    {
      // The lock covers just the lookup. handleReceiveInboxMessage() below may ask for the next
      // page, which calls getInboxMessage() on this same object and needs the mutex again.
      std::lock_guard lock(mutex_);
      seq = asked_.at(index).second;
    }
    IMMessageDispatcher::Messages messages;
    for (const IMSInboxMessage& record : records) {
      db_->inbox_addMessage(record);
      // Each record enters the table, but those older than appointTime() are not passed on as
      // messages. Null pointers are enough, since the tests compare just how many were delivered.
      if (record.time >= catchUp->appointTime()) messages.push_back(nullptr);
    }
    // The order matters: the failure must be noted and this seq removed before the manager handles
    // the answer, because that is where it decides whether the catch-up is over and whether the
    // cursor may move.
    if (failed) catchUp->setHasSynchroFailed(true);
    catchUp->removeSeq(seq);
    catchUp->handleReceiveInboxMessage(records, messages);
  }

  // Set after construction, since the manager and this handle are built separately. It must be in
  // place before the first fetch, which uses it unchecked.
  std::shared_ptr<IMSynchroInboxManager> catchUp;

 private:
  // The same table the manager works on, so rows added by finish() are seen by its next step.
  std::shared_ptr<MemoryInboxDB> db_;
  std::mutex mutex_;
  std::int32_t nextSeq_ = 0;
  std::vector<std::pair<Item, std::int32_t>> asked_;
};

std::vector<IMSInboxMessage> records(std::uint64_t highest, std::uint64_t lowest, std::uint64_t time) {
  std::vector<IMSInboxMessage> all;
  // Both ends are included: records(149, 121, t) gives 29 records, highest first. The test for id
  // > 0 ends the loop before the unsigned id could wrap below zero when lowest is 0.
  for (std::uint64_t id = highest; id >= lowest && id > 0; --id)
    all.push_back({id, time});
  return all;
}

TEST(IMSynchroInboxGapTest, FetchItemsFillTheGapsInRequestsOfAtMostOneHundred) {
  struct Case {
    const char* name;
    std::vector<std::uint64_t> rows;
    std::uint64_t highest;
    std::optional<std::uint64_t> cursor;
    Items items;
  };
  // In the first case ids 160 to 101 are wanted and 150 and 120 are held, leaving 160..151 (10),
  // 149..121 (29) and 119..101 (19). Each item is the highest id wanted and how many to take
  // downwards. Without a cursor the walk goes one page below the held rows, starting at the lowest
  // held id itself, and a limit does not exceed the id: 60 gives {60, 60}.
  const Case cases[] = {
      {"cursor, two rows", {150, 120}, 160, 100, {{160, 10}, {149, 29}, {119, 19}}},
      {"cursor, no rows", {}, 350, 100, {{350, 100}, {250, 100}, {150, 50}}},
      {"gap of exactly 100", {}, 200, 100, {{200, 100}}},
      {"gap of 101", {}, 200, 99, {{200, 100}, {100, 1}}},
      {"nothing missing", {102, 101}, 102, 100, {}},
      {"no cursor, empty table", {}, 60, std::nullopt, {{60, 60}}},
      {"no cursor, rows", {300, 250}, 300, std::nullopt, {{299, 49}, {250, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<IMSInboxMessage> rows;
    for (std::uint64_t id : c.rows)
      rows.push_back({id, 1});
    std::optional<IMSInboxMessage> cursor;
    // Rows and cursor share the time 1, so these cases depend on ids alone.
    if (c.cursor) cursor = IMSInboxMessage{*c.cursor, 1};
    EXPECT_EQ(IMSynchroInboxManager::fetchItems(rows, c.highest, cursor), c.items);
  }
}

// Joins the manager, the memory table and the scripted fetches on top of the core chain fixture.
// The connection starts as connected, since otherwise the end of a catch-up would not be reported.
class IMSynchroInboxManagerTest : public IMCoreChainTest {
 protected:
  IMSynchroInboxManagerTest() {
    catchUp = std::make_shared<IMSynchroInboxManager>(service, db);
    fetcher->catchUp = catchUp;
    service->fetchHandle = fetcher;
    socket->status = IMSocketClientBase::kStatusConnected;
  }

  static std::uint64_t now() { return ServerTime::time(); }
  static std::string key() { return "42_LastSynchroInbox_InboxIndex"; }
  // Takes an arbitrary value, so a test can also store something that is not a valid cursor.
  void storeCursor(plat::Value cursor) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(cursor, key()));
  }
  // The valid form is an array of exactly two entries, the inbox id followed by its time in
  // seconds.
  void storeCursor(std::uint64_t id, std::uint64_t time) {
    storeCursor(
        plat::Value::array({static_cast<unsigned long long>(id), static_cast<unsigned long long>(time)}));
  }
  plat::Value cursor() { return plat::UserDefaults::standard()->objectForKey(key()); }
  static plat::Value cursorValue(std::uint64_t id, std::uint64_t time) {
    return plat::Value::array({static_cast<unsigned long long>(id), static_cast<unsigned long long>(time)});
  }

  // Must stay above the fetcher, whose initializer copies this pointer; members are initialized in
  // the order they are declared.
  std::shared_ptr<MemoryInboxDB> db = std::make_shared<MemoryInboxDB>();
  std::shared_ptr<ScriptedFetchHandle> fetcher = std::make_shared<ScriptedFetchHandle>(db);
  std::shared_ptr<IMSynchroInboxManager> catchUp;
};

TEST_F(IMSynchroInboxManagerTest, NothingToFetchReportsTheConnectionAtOnce) {
  // Two ways to have nothing to fetch: a highest id of 0, and a highest id equal to the cursor's.
  // Each reports the connected status once, which explains the two entries.
  catchUp->start(0);
  storeCursor(500, now() - 60);
  catchUp->start(500);
  EXPECT_TRUE(fetcher->asked().empty());
  EXPECT_EQ(service->statuses(), (std::vector<std::int64_t>{1, 1}));

  socket->status = IMSocketClientBase::kStatusConnecting;
  catchUp->start(0);
  EXPECT_EQ(service->statuses().size(), 2u) << "no report while the core is not connected";
}

TEST_F(IMSynchroInboxManagerTest, ACursorIsUsedOnlyWhenItHoldsTwoEntriesYoungerThanTheAgeLimit) {
  struct Case {
    const char* name;
    plat::Value stored;
    bool used;
  };
  // A cursor stored with exactly this time has reached the limit and is refused; one second
  // younger is accepted.
  const std::uint64_t limit = now() - IMSynchroInboxManager::kAgeLimitSeconds;
  const Case cases[] = {
      {"young", cursorValue(500, limit + 1), true},
      {"exactly 24 hours old", cursorValue(500, limit), false},
      {"three entries", plat::Value::array({500, static_cast<unsigned long long>(now()), 1}), false},
      {"not an array", plat::Value(500), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new handle and manager for each case, so that neither requests nor a cursor from the
    // previous case are carried over.
    auto fresh = std::make_shared<ScriptedFetchHandle>(db);
    auto manager = std::make_shared<IMSynchroInboxManager>(service, db);
    fresh->catchUp = manager;
    service->fetchHandle = fresh;
    storeCursor(c.stored);
    manager->start(500);
    // The highest id equals the cursor's, so an accepted cursor leaves nothing to fetch, while a
    // refused one falls back to the first page of 100 from id 500.
    EXPECT_EQ(fresh->asked(), c.used ? Items() : (Items{{500, 100}}));
    EXPECT_EQ(manager->lastSynInboxMsg().has_value(), c.used);
  }
}

TEST_F(IMSynchroInboxManagerTest, ACatchUpFromTheCursorFetchesTheGapsThenSavesTheCursorAndReports) {
  storeCursor(100, now() - 600);
  // Row 90 lies below the cursor at 100 and row 170 above the highest id 160, so both are dropped;
  // 120 and 150 remain and split the range into three gaps.
  for (std::uint64_t id : {90, 120, 150, 170})
    db->inbox_addMessage({id, now() - 300});
  catchUp->start(160);
  EXPECT_EQ(db->ids(), (std::vector<std::uint64_t>{150, 120}))
      << "rows up to the cursor and above the highest id go";
  ASSERT_EQ(fetcher->asked(), (Items{{160, 10}, {149, 29}, {119, 19}}));

  // The fetches end out of order on purpose. The cursor may not move while a gap is open, or a
  // catch-up cut short would skip that gap next time.
  fetcher->finish(1, records(149, 121, now() - 200));
  // An empty answer is not a failure: the cursor still advances at the end although nothing came
  // for 119 to 101.
  fetcher->finish(2, {});
  EXPECT_EQ(cursor(), cursorValue(100, now() - 600)) << "unchanged until the last fetch ends";
  EXPECT_TRUE(service->statuses().empty());
  fetcher->finish(0, records(160, 151, now() - 100));

  // Deliveries follow the order in which fetches end. The second number is 1 as long as something
  // is still to come, however much, and 0 for the last.
  EXPECT_EQ(service->inboxDeliveries(), (std::vector<Delivery>{{29, 1}, {0, 1}, {10, 0}}));
  // The saved cursor is the highest id together with the time of that message, not the time of
  // saving.
  EXPECT_EQ(cursor(), cursorValue(160, now() - 100));
  EXPECT_EQ(service->statuses(), std::vector<std::int64_t>{1});
}

TEST_F(IMSynchroInboxManagerTest, AFailedFetchKeepsTheCursorForThatCatchUpOnly) {
  storeCursor(100, now() - 600);
  catchUp->start(150);
  fetcher->finish(0, {}, /*failed=*/true);
  EXPECT_EQ(cursor(), cursorValue(100, now() - 600));
  EXPECT_EQ(service->inboxDeliveries(), (std::vector<Delivery>{{0, 0}}));
  // The status is reported even after a failure, so the connection does not appear to be stuck in
  // the catch-up.
  EXPECT_EQ(service->statuses(), std::vector<std::int64_t>{1});

  // As the cursor stayed at 100, this start covers the failed range again: 160 to 101, 60 ids in
  // one request.
  catchUp->start(160);
  ASSERT_EQ(fetcher->asked().size(), 2u);
  fetcher->finish(1, records(160, 101, now() - 50));
  EXPECT_EQ(cursor(), cursorValue(160, now() - 50)) << "a new catch-up starts without the earlier failure";
}

TEST_F(IMSynchroInboxManagerTest, WithoutACursorItPagesBackwardsUntilMessagesAreTooOldOrNothingComes) {
  catchUp->start(300);
  ASSERT_EQ(fetcher->asked(), (Items{{300, 100}}));
  fetcher->finish(0, records(300, 201, now() - 100));
  // The first page reached down to 201 with recent messages, so the next one starts just below it,
  // at 200.
  ASSERT_EQ(fetcher->asked(), (Items{{300, 100}, {200, 100}}));
  // These records are twice the age limit old. They reach the table but are not delivered as
  // messages, and they stop the walk, hence the final {0, 0}.
  fetcher->finish(1, records(200, 150, now() - 2 * IMSynchroInboxManager::kAgeLimitSeconds));
  EXPECT_EQ(fetcher->asked().size(), 2u) << "the oldest fetched message is beyond the age limit";
  EXPECT_EQ(service->inboxDeliveries(), (std::vector<Delivery>{{100, 1}, {0, 0}}));
  // The cursor takes the newest message of the whole walk, found on the first page, not the last
  // record received.
  EXPECT_EQ(cursor(), cursorValue(300, now() - 100));

  struct Case {
    const char* name;
    std::vector<IMSInboxMessage> answer;
    std::int64_t status;
  };
  // Each entry ends the walk after one page for its own reason. The third is a full page of recent
  // messages that would lead on to id 300 if the connection had not gone before the answer.
  const Case ends[] = {
      {"an empty answer", {}, IMSocketClientBase::kStatusConnected},
      {"inbox id 1 reached", records(100, 1, now() - 10), IMSocketClientBase::kStatusConnected},
      {"the connection is lost", records(400, 301, now() - 10), IMSocketClientBase::kStatusConnecting},
  };
  for (const Case& c : ends) {
    SCOPED_TRACE(c.name);
    // The previous case leaves a cursor and rows behind. Either would change where the next
    // catch-up starts, so both are cleared.
    EXPECT_TRUE(plat::UserDefaults::standard()->removeObject(key()));
    db->rows.clear();
    // The handle keeps the requests of earlier cases, so the count before start() is also the
    // index of the request about to be made.
    const std::size_t asked = fetcher->asked().size();
    socket->status = IMSocketClientBase::kStatusConnected;
    // An empty answer has no first record to take the highest id from, so 400 is used.
    catchUp->start(c.answer.empty() ? 400 : c.answer.front().inboxId);
    socket->status = c.status;
    fetcher->finish(asked, c.answer);
    EXPECT_EQ(fetcher->asked().size(), asked + 1);
    EXPECT_EQ(service->inboxDeliveries().back().remain, 0);
  }
}

TEST_F(IMSynchroInboxManagerTest, AnInboxIdThatArrivedUnreadableIsFetchedDespiteTheCursor) {
  storeCursor(500, now() - 60);
  // Id 480 lies below the cursor, so by the cursor alone it would not be asked for again. The
  // range is widened to 500..480, which is 21 ids.
  core->context()->addMissedInboxId(480);
  catchUp->start(500);
  ASSERT_EQ(fetcher->asked(), (Items{{500, 21}}));
  fetcher->finish(0, records(500, 480, now() - 30));
  // Once the records have arrived the missed id must be forgotten, or each later catch-up would
  // fetch it again.
  EXPECT_TRUE(core->context()->missedInboxIds().empty());
  EXPECT_EQ(cursor(), cursorValue(500, now() - 30));
}

// The conversation layer's fetch, over the core manager, as that layer does it.
class ChainFetchHandle : public IMInboxFetchHandle {
 public:
  void getInboxMessage(std::uint64_t inboxMsgId, std::uint32_t limit) override {
    auto fetch = IMCoreMessage::initWithType(IMCoreNotifyGetInboxMessage);
    fetch->content.set(kCN_GET_INBOX_MSG_INBOX_MSG_ID, static_cast<unsigned long long>(inboxMsgId));
    fetch->content.set(kCN_GET_INBOX_MSG_LIMIT, limit);
    // Registered before sending, so that an answer cannot arrive for a seq the manager does not
    // know yet.
    catchUp->addSeq(fetch->seq());
    // The callbacks hold their own shared pointers and not this handle, so they stay valid if the
    // handle is replaced before the answer comes.
    auto manager = catchUp;
    auto table = db;
    core->sendCoreMessage(
        fetch,
        [manager, table, seq = fetch->seq()](const IMCoreMessagePtr& answered) {
          std::vector<IMSInboxMessage> fetched;
          for (const plat::Value& entry : answered->content[kCN_CONV_MSG_ARRIVED_MSG_BATCH].arrayItems()) {
            const auto arrived = entry.as<IMCoreMessage>();
            // The message time carries seconds in its upper 32 bits; the shift brings it to the
            // unit used by the table and the cursor.
            const IMSInboxMessage record{
                arrived->content[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue(),
                arrived->content[kCN_CONV_MSG_ARRIVED_MSG_TIME].unsignedLongLongValue() >> 32};
            table->inbox_addMessage(record);
            fetched.push_back(record);
          }
          manager->removeSeq(seq);
          manager->handleReceiveInboxMessage(fetched, IMMessageDispatcher::Messages(fetched.size()));
        },
        [manager, seq = fetch->seq()](const plat::Error&) {
          // An error ends the fetch like an empty answer, but with the failure noted first, so
          // that the cursor is kept when the last seq goes.
          manager->setHasSynchroFailed(true);
          manager->removeSeq(seq);
          manager->handleReceiveInboxMessage({}, {});
        });
  }

  std::shared_ptr<IMSynchroInboxManager> catchUp;
  std::shared_ptr<IMCoreManager> core;
  std::shared_ptr<MemoryInboxDB> db;
};

TEST_F(IMSynchroInboxManagerTest, ACatchUpThroughTheChainEndsEvenWhenAFetchGoesUnanswered) {
  auto handle = std::make_shared<ChainFetchHandle>();
  handle->catchUp = catchUp;
  handle->core = core;
  handle->db = db;
  service->fetchHandle = handle;
  const std::uint64_t cursorTime = now() - 600;
  storeCursor(100, cursorTime);
  authenticate();

  catchUp->start(250);
  settle();
  const auto fetches = written(IMProtocolMethods::kGetInboxMsg);
  // The gap from 250 down to 101 is 150 ids, so it is split into 100 from id 250 and the remaining
  // 50 from id 150.
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_EQ(fetches[0].as<impb::GetInboxMsgRequest>().inboxmsgid(), 250u);
  EXPECT_EQ(fetches[1].as<impb::GetInboxMsgRequest>().limit(), 50u);

  impb::GetInboxMsgResponse answer;
  // Fills just the first request, ids 250 to 151. The second one is left without an answer.
  for (std::uint64_t id = 250; id > 150; --id) {
    impb::InboxMsgArrivedNotify* entry = answer.add_msg();
    *entry->mutable_senderuauri() = IMAddress::ownPoint(7, 1);
    entry->set_inboxmsgid(id);
    entry->set_convmsgid(id);
    entry->set_msgtime((now() - 20) << 32);
    entry->set_convtype(0);
    entry->set_read(false);
    entry->set_listen(false);
    entry->set_ack(true);
    entry->set_content("x");
  }
  // Qualified because the local variable named answer hides the fixture's method.
  IMCoreChainTest::answer(fetches[0].seq, &answer);
  EXPECT_EQ(service->inboxDeliveries(), (std::vector<Delivery>{{100, 1}}));

  // Ten seconds are enough for the open fetch to time out, which runs the error callback and
  // closes the catch-up with an empty delivery.
  tick(10);
  EXPECT_EQ(service->inboxDeliveries(), (std::vector<Delivery>{{100, 1}, {0, 0}}));
  // Although 100 messages did arrive, the cursor stays at 100, so the next catch-up will look for
  // the gap below 151 again.
  EXPECT_EQ(cursor(), cursorValue(100, cursorTime)) << "the unanswered fetch failed the catch-up";
  EXPECT_EQ(service->statuses(), std::vector<std::int64_t>{1});
  EXPECT_TRUE(catchUp->seqArray().empty());
}

}  // namespace
