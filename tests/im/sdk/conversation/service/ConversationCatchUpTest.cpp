// The inbox catch-up over the wire: pages fetched after the sign-in push, and a long stream of
// arrivals cut by connection drops, none of which may be lost or stored twice.

#include <gtest/gtest.h>

#include <map>

#include "ConversationEndToEndFixture.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "support/RunMainUntil.h"

using namespace conve2e;

namespace {

class ConversationCatchUpTest : public ConversationEndToEndTest {
 protected:
  ConversationCatchUpTest() {
    // Inbox fetches are answered from what the server has published: `limit` ids counting down
    // from the one asked for.
    FakeImServer::Rule page;
    page.payload = [this](const FakeImServer::Request& request) {
      const std::uint64_t from = FakeImServer::numberField(request.payload, 1).value_or(0);
      const std::uint64_t limit = FakeImServer::numberField(request.payload, 2).value_or(0);
      std::vector<FakeImServer::InboxEntry> entries;
      std::lock_guard lock(mutex_);
      for (std::uint64_t id = from; id > 0 && id + limit > from; --id)
        if (auto it = inbox_.find(id); it != inbox_.end()) entries.push_back(it->second);
      return FakeImServer::inboxPage(entries);
    };
    server.setRule(FakeImServer::kGetInboxMethod, page);
  }

  // Puts message `id` (inbox id `id`) of the friend's conversation into the server's inbox,
  // `daysOld` days before the sign-in.
  FakeImServer::InboxEntry publish(std::uint64_t id, std::uint64_t daysOld = 0) {
    auto e = entry("c1", kFriend, id, id, "m" + std::to_string(id));
    e.msgTime -= (daysOld * 86400) << 32;
    std::lock_guard lock(mutex_);
    inbox_[id] = e;
    return e;
  }

  bool execute(const std::string& sql) {
    bool done = false;
    layer()->messageDB()->databaseSource()->dataBaseQueue()->inDatabase(
        [&](sqlite::Database& db) { done = db.executeUpdate(sql, {}); });
    return done;
  }

  bool catchUpEnded(const WireObserver& service) {
    const auto pages = service.inboxPages();
    return !pages.empty() && pages.back().second == 0;
  }

  // True when the conversation holds exactly messages first..last, once each and in order.
  ::testing::AssertionResult holdsOnceInOrder(std::uint64_t last, std::uint64_t first = 1) {
    const auto stored = rows("c1");
    if (stored.size() != last - first + 1) return ::testing::AssertionFailure() << stored.size() << " rows";
    for (std::size_t i = 0; i < stored.size(); ++i) {
      const std::uint64_t expected = (last - i) * 1000;  // newest first
      if (stored[i]->msgId != expected)
        return ::testing::AssertionFailure() << "row " << i << " holds " << stored[i]->msgId;
    }
    return ::testing::AssertionSuccess();
  }

 private:
  std::mutex mutex_;
  std::map<std::uint64_t, FakeImServer::InboxEntry> inbox_;
};

TEST_F(ConversationCatchUpTest, PagesFetchedAfterTheSignInPushAreEachStoredOnce) {
  constexpr std::uint64_t kMessages = 250, kOld = 20;
  // The oldest ones are more than a day old: listed by the catch-up, never taken in.
  for (std::uint64_t id = 1; id <= kMessages; ++id)
    publish(id, id <= kOld ? 2 : 0);
  auto service = std::make_shared<WireObserver>();
  signIn();
  current()->addDelegate(service);
  // A push with more to come starts nothing yet.
  server.sendInboxBatch({entry("c1", kFriend, kMessages - 10, kMessages - 10, "early")}, 3, kMessages);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return rows("c1").size() == 1; }));
  ASSERT_TRUE(barrier());
  EXPECT_TRUE(server.requests(FakeImServer::kGetInboxMethod).empty());
  EXPECT_TRUE(server.requests(FakeImServer::kReadCursorBatchMethod).empty());

  // The last push carries the newest ten; the rest is fetched page by page, going back.
  std::vector<FakeImServer::InboxEntry> newest;
  for (std::uint64_t id = kMessages - 9; id <= kMessages; ++id)
    newest.push_back(entry("c1", kFriend, id, id, "m" + std::to_string(id)));
  server.sendInboxBatch(newest, 0, kMessages);

  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [&] { return catchUpEnded(*service); }, std::chrono::seconds(20)));
  EXPECT_GE(server.requests(FakeImServer::kGetInboxMethod).size(), 3u);
  EXPECT_EQ(server.requests(FakeImServer::kReadCursorBatchMethod).size(), 1u);
  EXPECT_TRUE(holdsOnceInOrder(kMessages, kOld + 1));
  EXPECT_EQ(conversation("c1")->unreadMessageAmount(), kMessages - kOld);
  ASSERT_TRUE(tickUntil([&] { return lastAck() == kMessages; }));
}

TEST_F(ConversationCatchUpTest, APageWithAMessageThatCouldNotBeStoredKeepsNoneOfItAndIsFetchedAgain) {
  constexpr std::uint64_t kMessages = 30;
  for (std::uint64_t id = 1; id <= kMessages; ++id)
    publish(id);
  signIn();
  auto service = std::make_shared<WireObserver>();
  current()->addDelegate(service);
  server.sendInboxNotice(entry("c1", kFriend, 1, 1, "m1"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return rows("c1").size() == 1; }));
  // One row cannot be written for now.
  ASSERT_TRUE(
      execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Msg_0_c1\" WHEN NEW.messageId = 15000 "
              "BEGIN SELECT RAISE(ABORT, 'full'); END"));
  server.sendInboxBatch({entry("c1", kFriend, kMessages, kMessages, "m30")}, 0, kMessages);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return catchUpEnded(*service); }));
  // The page holding it keeps none of its rows and tells no one of them; the push before it stays.
  EXPECT_EQ(rows("c1").size(), 2u);
  for (const auto& [count, remain] : service->inboxPages())
    EXPECT_EQ(count, 0u) << remain;

  ASSERT_TRUE(execute("DROP TRIGGER refuse"));
  ASSERT_TRUE(reconnectAfterDrop());
  const auto pagesBefore = service->inboxPages().size();
  server.sendInboxBatch({entry("c1", kFriend, kMessages, kMessages, "m30")}, 0, kMessages);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return service->inboxPages().size() > pagesBefore && catchUpEnded(*service);
  }));
  EXPECT_TRUE(holdsOnceInOrder(kMessages));
}

TEST_F(ConversationCatchUpTest, AThousandArrivalsAcrossFiftyDropsAreStoredOnceInOrderAndAcknowledged) {
  constexpr std::uint64_t kRounds = 50, kPerRound = 20, kLostFrom = 8, kLost = 4;
  signIn();
  std::uint64_t published = 0;
  std::size_t fetchesBefore = 0;
  for (std::uint64_t round = 0; round < kRounds; ++round) {
    // A few in the middle of each round never arrive; the last ones may still be on their way
    // when the connection drops.
    for (std::uint64_t k = 0; k < kPerRound; ++k) {
      const auto e = publish(++published);
      if (k < kLostFrom || k >= kLostFrom + kLost) server.sendInboxNotice(e);
    }
    ASSERT_TRUE(reconnectAfterDrop()) << "round " << round;
    // The sign-in push repeats the newest messages, some of them already stored.
    std::vector<FakeImServer::InboxEntry> newest;
    for (std::uint64_t id = published - 2; id <= published; ++id)
      newest.push_back(entry("c1", kFriend, id, id, "m" + std::to_string(id)));
    server.sendInboxBatch(newest, 0, published);
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::Settle, [&] { return rows("c1").size() == published; }, std::chrono::seconds(10)))
        << "round " << round << ": " << rows("c1").size() << " of " << published;
    const std::size_t fetches = server.requests(FakeImServer::kGetInboxMethod).size();
    EXPECT_GT(fetches, fetchesBefore) << "round " << round << " healed without a catch-up";
    fetchesBefore = fetches;
  }
  EXPECT_TRUE(holdsOnceInOrder(kRounds * kPerRound));
  // Repeats count once in the unread figure too; the conversation hears the last rows on the main
  // queue after they are stored.
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return conversation("c1")->unreadMessageAmount() == kRounds * kPerRound;
  })) << conversation("c1")->unreadMessageAmount();
  EXPECT_EQ(layer()->messageDB()->conv_getUnreadMessageAmount("c1", 0), kRounds * kPerRound);
  ASSERT_TRUE(tickUntil([&] { return lastAck() == kRounds * kPerRound; }));
}

}  // namespace
