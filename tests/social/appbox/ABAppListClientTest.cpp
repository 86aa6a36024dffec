// The app-list client through the real data layer and a loopback catalogue: which answer comes
// first, errors, the bounded wait, mapping and the base addresses by environment.

#include <future>
#include <thread>

#include "AppBoxFixture.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// The calls under test block, so they run on a second thread while the main thread polls for their
// end. Server and clock come from the fixture: the tests move time themselves instead of waiting
// for a cache to expire.
class ABAppListClientTest : public AppBoxTest {
 protected:
  // One listener call off the main thread (it blocks until the data layer answers).
  std::optional<ABAppList> ask(bool force, plat::Error* error) {
    // The task writes through the caller's error pointer. That stays valid because ask() cannot
    // return before the task has ended: get() waits for it, and so does the destructor of a future
    // made by std::async.
    auto result = std::async(std::launch::async, [force, error] {
      return AppBoxManager::currentManager()->appboxListService()->getAppListWithRequest(force, error);
    });
    // Waiting for zero seconds only asks whether the call is done, so a call that hangs ends in a
    // reported failure and not in a blocked get().
    if (!support::runMainUntil(support::Pump::None, [&] {
          return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        })) {
      ADD_FAILURE() << "the list call did not return";
      return std::nullopt;
    }
    return result.get();
  }
  static std::string names(const std::optional<ABAppList>& list) {
    std::string out;
    if (!list || !list->categories) return "<none>";
    for (const auto& category : *list->categories)
      for (const auto& i : category.items)
        out += (out.empty() ? "" : ",") + i->name.value_or("");
    return out;
  }
};

TEST_F(ABAppListClientTest, AnExpiredCacheAnswersAtOnceAndTheNextCallHasTheRefreshedList) {
  serveCatalogue(catalogue({{"Study", {item("Mail", 1, "https://mail.example/")}}}));
  plat::Error error;
  EXPECT_EQ(names(ask(true, &error)), "Mail");
  EXPECT_FALSE(error);
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().back().target, "/v0.1/applists/IOS");

  // Fresh for two hours: not asked again.
  EXPECT_EQ(names(ask(false, &error)), "Mail");
  EXPECT_EQ(server.requestCount(), 1u);

  serveCatalogue(
      catalogue({{"Study", {item("Mail", 1, "https://mail.example/"), item("Exam", 2, "cmp://t/x")}}}));
  // One second past the limit, so the stored copy is certainly expired.
  time.advance(std::chrono::seconds(ABAppListDao::kExpire + 1));
  EXPECT_EQ(names(ask(false, &error)), "Mail");  // the expired copy, at once
  // The call above answered from the old copy and still set off this second request, which fetches
  // the new list.
  ASSERT_TRUE(server.waitForRequests(2));
  // The refreshed answer is stored by the data layer after the call returned.
  time.settle();
  // Asks again until the stored answer is the new one, since nothing tells the test when the
  // storing is done.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    plat::Error e;
    return names(ask(false, &e)) == "Mail,Exam";
  }));
}

TEST_F(ABAppListClientTest, AForcedCallWithTheNetworkDownGivesTheDataLayersError) {
  serveCatalogue(catalogue({{"Study", {item("Mail", 1, "https://mail.example/")}}}));
  plat::Error error;
  // This success leaves a stored list behind. The forced call below must fail all the same, which
  // shows that force does not fall back to the stored copy.
  ASSERT_EQ(names(ask(true, &error)), "Mail");
  AppBoxEnvironment::setHostOfDeployment(AppBoxEnvironment::kProduction, "http://127.0.0.1:1");
  const auto list = ask(true, &error);
  EXPECT_FALSE(list);
  ASSERT_TRUE(error);
  // The failure comes through as the data layer made it and is not replaced by one of the client's
  // own.
  EXPECT_NE(error.domain, ab_json::kErrorDomain);
}

TEST_F(ABAppListClientTest, AServerErrorCarriesItsBodyAndAnAnswerThatDoesNotMapFails) {
  server.respond("GET", "/v0.1/applists/IOS", 503,
                 R"({"code": "APPLIST/OUT_OF_SERVICE", "message": "Closed for maintenance"})");
  plat::Error error;
  EXPECT_FALSE(ask(true, &error));
  ASSERT_TRUE(vxr_isVQJError(error));
  EXPECT_EQ(vxr_VQJErrorInfo(error)->code, "APPLIST/OUT_OF_SERVICE");

  serveCatalogue(R"({"categories": "not a list"})");
  // A new error object, so the server error from the step before cannot satisfy the check.
  plat::Error mapping;
  EXPECT_FALSE(ask(true, &mapping));
  EXPECT_EQ(mapping.domain, ab_json::kErrorDomain);

  // No categories: a list without any.
  serveCatalogue(R"({"platform": "IOS", "created_at": "2026-03-01T08:30:00.250+08:00"})");
  plat::Error empty;
  const auto list = ask(true, &empty);
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->categories);
  ASSERT_TRUE(list->createdTime);
  // 08:30 at +08:00 is 00:30 UTC, so both the offset and the quarter second have to survive the
  // parsing.
  EXPECT_DOUBLE_EQ(list->createdTime->secondsSince1970, 1772325000.25);
}

TEST_F(ABAppListClientTest, TheRoleListAndTheSynchronousReadsMapLikeTheOthers) {
  // The two addresses serve different items, so a method that asks the wrong one shows up by name.
  server.respond("GET", "/v0.1/applists/IOS/roles", 200,
                 catalogue({{"Staff", {item("Grades", 1, "https://grades.example/")}}}));
  serveCatalogue(catalogue({{"Study", {item("Mail", 1, "https://mail.example/")}}}));
  auto service = AppBoxManager::currentManager()->appboxListService();
  // Runs one blocking call on a second thread and hands back its result. The lambdas may capture
  // by reference because run() does not return before the call has ended.
  auto run = [](auto call) {
    auto f = std::async(std::launch::async, call);
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    return f.get();
  };
  plat::Error error;
  EXPECT_EQ(names(run([&] { return service->getAppListByRoleWithRequest(true, &error); })), "Grades");
  EXPECT_EQ(names(run([&] { return service->getAppByRoleListWithError(&error); })), "Grades");
  EXPECT_EQ(names(run([&] { return service->getAppListWithError(&error); })), "Mail");
  EXPECT_FALSE(error);
}

// An access object whose data layer never reports.
class SilentDao : public ABAppListDao {
 public:
  // Only keeps the listener and never answers, so the waiting call can end through its time limit
  // alone.
  void getModelWithListener(VXRDataRetrieveListenerPtr listener, const plat::Value&, bool) override {
    kept = std::move(listener);
  }
  // Tells the test that the call has reached the data layer, and later serves to deliver the late
  // answer.
  VXRDataRetrieveListenerPtr kept;
};

TEST_F(ABAppListClientTest, AListenerCallThatHearsNothingEndsAtItsBound) {
  auto dao = std::make_shared<SilentDao>();
  plat::Error error;
  auto result =
      std::async(std::launch::async, [&] { return ABAppBoxListService::firstAnswer(dao, false, &error); });
  // Time may move only once the call has handed over its listener. Moved earlier, it would not
  // count towards the wait.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return dao->kept != nullptr; }));
  time.advance(ABAppBoxListService::kWaitBound - std::chrono::seconds(1));
  // One second short of the bound the call must still be waiting. The 50 milliseconds are real
  // time, in which a call that ends too early would show itself.
  EXPECT_EQ(result.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  time.advance(std::chrono::seconds(1));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  EXPECT_FALSE(result.get());
  EXPECT_EQ(error.domain, ab_json::kErrorDomain);
  EXPECT_EQ(error.code, ab_json::kErrorTimedOut);
  // A late answer changes nothing.
  dao->kept->onServerDataRetrieve(plat::Value::dictionary());
  // The access object and the listener hold each other, so without this reset neither would ever
  // be freed.
  dao->kept.reset();  // it held the access object
}

TEST(ABAppBoxEnvironment, CodesSelectTheirDeploymentAndTheRestLeaveTheAddress) {
  struct Case {
    std::int64_t code;
    std::string expected;
  };
  // Beta gets an address of its own for this test, so that codes 6 and 9 can be told apart from
  // the others.
  AppBoxEnvironment::setHostOfDeployment(AppBoxEnvironment::kBeta, "https://beta.example");
  EXPECT_EQ(AppBoxSDK_API_HOST(), "https://applist.vqj.jw/v0.1");
  // The selected address is shared and the rows run in this order. Code 3 follows debug and code 2
  // follows party, so both have to switch back to production and cannot just leave the address
  // alone.
  for (const Case& c : std::vector<Case>{{0, "https://applist.dev.vqj.jw/v0.1"},
                                         {4, "https://applist.dev.vqj.jw/v0.1"},
                                         {1, "https://applist.debug.vqj.jw/v0.1"},
                                         {5, "https://applist.debug.vqj.jw/v0.1"},
                                         {3, "https://applist.vqj.jw/v0.1"},
                                         {6, "https://beta.example/v0.1"},
                                         {9, "https://beta.example/v0.1"},
                                         {7, "https://applist.aws.vqj.jw/v0.1"},
                                         {8, "https://applist.party.vqj.jw/v0.1"},
                                         {2, "https://applist.vqj.jw/v0.1"}}) {
    AppBoxManager::setEnvironment(c.code);
    EXPECT_EQ(AppBoxSDK_API_HOST(), c.expected) << "code " << c.code;
  }
}

TEST(ABAppBoxEnvironment, ContainerEnvironmentsMapToTheAppBoxCodes) {
  // The container and the app box number their environments differently: container 5 becomes code
  // 6, which is beta in the test above, and container 8 becomes code 2, production. Numbers 3 and
  // 0 have no counterpart and give an empty result, not a default code.
  const std::vector<std::pair<int, std::optional<std::int64_t>>> table = {
      {1, 0},           {2, 1}, {5, 6}, {6, 4}, {7, 5}, {8, 2}, {9, 3}, {10, 7}, {16, 8}, {3, std::nullopt},
      {0, std::nullopt}};
  for (const auto& [environment, code] : table)
    EXPECT_EQ(AppBoxComponent::appBoxEnvironmentCode(environment), code) << "environment " << environment;
}

TEST(ABModels, ACategoryCopyFiltersItsOwnListAndSharesTheItems) {
  const auto category = ABCategory::fields().fromJSON(plat::Value::fromJSON(
      R"({"category_name": "Study", "items": [{"name": "Mail", "type": 1}, {"name": "Exam", "type": 4,
          "ver_info": {"ver_name": "2.0", "is_force": 1}}]})"));
  ASSERT_TRUE(category);
  // The copy has its own list but points to the same items. Removing the last one leaves the
  // original with two, whereas changing an item through the copy would change it for both.
  ABCategory copy = category->mutableCopy();
  copy.items.pop_back();
  ASSERT_EQ(category->items.size(), 2u);
  // Compares the pointers, so this asks for the same object and not merely for an equal one.
  EXPECT_EQ(copy.items.front(), category->items.front());
  EXPECT_EQ(category->items[1]->verInfo->isForce, 1);
  // No platform data: not installed.
  EXPECT_FALSE(category->items[1]->isInstalled());
  // An identifier the platform does not know gives no version, rather than an empty text.
  EXPECT_EQ(ABUtil::getVersionByAppIdentifier("com.example.none"), std::nullopt);
}

}  // namespace
