/*
 * Checks the reminder list model and the model that marks a reminder as read. ReminderServer
 * answers list pages by their index and can hold one back, which lets a test decide the order in
 * which answers land. The list tests cover first and later pages, repeated rows, late answers,
 * failures and the cache of each account. Tests fill the pages before asking for them, and the
 * fixture opens the gate on its way out so that no handler is left waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "elearning/training/model/RemindStateChangeModel.h"
#include "elearning/training/model/TrainRemindModel.h"
#include "elearning/training/model/TrainingModelFixture.h"
#include "support/Gate.h"

namespace {

using appfw::MessageState;
using namespace std::chrono_literals;

// Answers list pages by their "pageIndex" field from a table the test fills; a page can be held
// back until released (the fixture releases it as it goes, before its server stops).
class ReminderServer {
 public:
  // The handler keeps its own copy of the gate, and release() on held_ has to reach that copy, so
  // a Gate's copies act as one. A request without a pageIndex field is looked up under "none".
  explicit ReminderServer(LoopbackHttpServer& server) {
    server.post("/main/v3/P1/message/list",
                [this, gate = held_](const LoopbackHttpRequest& request, LoopbackHttpResponse& res) {
                  std::string index = "none";
                  for (const auto& part : request.parts)
                    if (part.name == "pageIndex") index = part.content;
                  bool held = false;
                  {
                    // Whether the page is held is decided under the lock, but the wait happens
                    // without it. Waiting with the lock held would block page(), hold() and the
                    // answers to other pages until the release.
                    std::lock_guard lock(mutex_);
                    held = index == heldPage_;
                  }
                  if (held) gate.wait();
                  std::lock_guard lock(mutex_);
                  res.contentType = "application/json";
                  // Read after the wait, so a held request gets the page as it stands at release.
                  // An index the test never filled gives an empty body.
                  res.body = pages_[index];
                });
  }
  void page(const std::string& index, const std::vector<int>& ids) {
    std::string items;
    for (const int id : ids)
      items += std::string(items.empty() ? "" : ",") + R"({"id": )" + std::to_string(id) +
               R"(, "create_time": "2020-01-02 03:04:05", "title": "M)" + std::to_string(id) +
               R"(", "status": 0})";
    std::lock_guard lock(mutex_);
    pages_[index] = R"({"items": [)" + items + R"(], "total_count": 99})";
  }
  // One page can be held at a time, and the name is compared as a request arrives, so call this
  // before asking for the page.
  void hold(const std::string& index) {
    std::lock_guard lock(mutex_);
    heldPage_ = index;
  }
  void release() { held_.open(); }

 private:
  std::mutex mutex_;
  const support::Gate held_;
  std::map<std::string, std::string> pages_;
  std::string heldPage_;
};

class TrainRemindModelTest : public TrainingModelTest {
 protected:
  // A destructor's body runs before members and base classes are destroyed, so a handler still
  // waiting after a failed assertion is let go while the server exists.
  ~TrainRemindModelTest() override { reminders.release(); }

  static std::vector<long long> ids(const std::vector<std::shared_ptr<TrainRemindEntity3>>& list) {
    std::vector<long long> out;
    for (const auto& message : list)
      out.push_back(message->Id().integerValue());
    return out;
  }

  ReminderServer reminders{server};
};

TEST_F(TrainRemindModelTest, FirstPagesStartOverLaterPagesAppendAndTheListIsStoredPerAccount) {
  reminders.page("none", {1, 2, 3});
  reminders.page("1", {4, 5});
  reminders.page("0", {9});
  auto model = make<TrainRemindModel>();
  model->loadCache();
  EXPECT_TRUE(model->contentArray().empty());

  // No index means the first page, which the server above answers from "none".
  model->getData_Pstart(std::nullopt, 10);
  ASSERT_TRUE(settleAll());
  model->getData_Pstart(1, 10);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1, 2, 3, 4, 5}));
  EXPECT_EQ(model->contentArray().front()->Title(), "M1");
  EXPECT_EQ(model->contentArray().front()->CreateTime(), "2020-01-02 03:04:05");
  EXPECT_EQ(model->dataLevel2()->TotalCount(), plat::Value(99));
  // The first page goes without an index.
  EXPECT_EQ(fields(server.requests().at(0)),
            (std::map<std::string, std::string>{{"app_id", "P1"}, {"pageSize", "10"}}));
  EXPECT_EQ(fields(server.requests().at(1)).at("pageIndex"), "1");

  // Stored under the account; a fresh model reads it back.
  EXPECT_EQ(model->getCacheKey(), "ann,TrainRemindModel");
  // The storage key is the entity's name, an underscore and the cache key, all in capitals.
  EXPECT_FALSE(stored("TRAINREMINDENTITY3_ANN,TRAINREMINDMODEL").empty());
  auto again = make<TrainRemindModel>();
  again->loadCache();
  EXPECT_EQ(ids(again->contentArray()), (std::vector<long long>{1, 2, 3, 4, 5}));
  // Clearing forgets the list in memory only.
  again->clearCache();
  EXPECT_TRUE(again->contentArray().empty());
  again->loadCache();
  EXPECT_EQ(again->contentArray().size(), 5u);

  // Page index 0 is a first page as well.
  model->getData_Pstart(0, 10);
  ASSERT_TRUE(settleAll());
  // Index 0 replaced the five rows instead of adding to them.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{9}));

  setAccount("bob");
  auto bobs = make<TrainRemindModel>();
  bobs->loadCache();
  EXPECT_TRUE(bobs->contentArray().empty());
}

TEST_F(TrainRemindModelTest, RepeatedAndStaleAnswersDoNotDuplicateOrResurrectMessages) {
  reminders.page("none", {1, 2, 3});
  reminders.page("1", {3, 4});
  auto model = make<TrainRemindModel>();
  model->getData_Pstart(std::nullopt, 10);
  ASSERT_TRUE(settleAll());
  model->getData_Pstart(1, 10);
  ASSERT_TRUE(settleAll());
  model->getData_Pstart(1, 10);
  ASSERT_TRUE(settleAll());
  // Message 3 is on both pages but is listed once, and asking for page 1 again adds nothing.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1, 2, 3, 4}));

  // A slow next page that lands after a newer first page belongs to the old list.
  reminders.hold("1");
  reminders.page("none", {7});
  model->getData_Pstart(1, 10);
  tick();
  // Three requests went before, so the fourth is the held page. It must have reached the server
  // before the newer call starts, or the late answer this test is about would never exist.
  ASSERT_TRUE(server.waitForRequests(4));
  // While the held page is in flight the wait moves no clock: the newer first page goes out at
  // the tick given here.
  model->getData_Pstart(std::nullopt, 10);
  tick();
  ASSERT_TRUE(server.waitForRequests(5));
  // Waits for the list itself, because the held request is still open at this point.
  ASSERT_TRUE(settle([&] { return ids(model->contentArray()) == std::vector<long long>{7}; }));
  reminders.release();
  ASSERT_TRUE(settleAll());
  // Page 1 now answers with 3 and 4, and neither may appear behind 7.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{7}));
  auto again = make<TrainRemindModel>();
  again->loadCache();
  EXPECT_EQ(ids(again->contentArray()), (std::vector<long long>{7}));
}

TEST_F(TrainRemindModelTest, AFailedPageChangesNothingAndAnEmptyFirstPageIsStoredEmpty) {
  reminders.page("none", {1});
  auto model = make<TrainRemindModel>();
  model->getData_Pstart(std::nullopt, 10);
  ASSERT_TRUE(settleAll());
  // Takes the path over from ReminderServer for the rest of this test.
  server.respond("POST", "/main/v3/P1/message/list", 500, "{}");
  model->getData_Pstart(std::nullopt, 10);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1}));

  // The answer has no "items" at all, which counts as an empty page.
  server.respond("POST", "/main/v3/P1/message/list", 200, R"({"total_count": 0})");
  model->getData_Pstart(std::nullopt, 10);
  ASSERT_TRUE(settleAll());
  EXPECT_TRUE(model->contentArray().empty());
  auto again = make<TrainRemindModel>();
  again->loadCache();
  // Had the empty list not been stored, message 1 would come back here.
  EXPECT_TRUE(again->contentArray().empty());
}

TEST_F(TrainRemindModelTest, MarkingReadSendsTheIdAndANewerCallReplacesTheRunningOne) {
  server.respond("POST", "/main/v3/P1/message/setread", 200, R"({"result": 1})");
  auto model = make<RemindStateChangeModel>();
  model->changeRemindState(5);
  // The first call is still pending here and is dropped, so message 5 is never sent.
  model->changeRemindState(6);
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(fields(server.requests().at(0)).at("id"), "6");
  EXPECT_TRUE(model->myRemindStateChangeEntity());
}

}  // namespace
