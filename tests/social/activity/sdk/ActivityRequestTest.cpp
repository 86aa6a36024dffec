/*
 * Checks what the activity client sends and how it takes the answers: paths, queries, bodies,
 * signing, and which answers count as errors. A typical test sets a canned answer on the loopback
 * server, makes a call, runs the main queue until a handler has set a flag or counter, and then
 * looks at the last request and the delivered model. The wait has to come before those checks,
 * because the answer arrives after the call has returned. Many handlers capture locals by
 * reference, so these must outlive the wait.
 */
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "social/activity/sdk/ActivityDaos.h"
#include "social/activity/sdk/ActivityFixture.h"
#include "support/BadAnswers.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using plat::Value;

class ActivityRequestTest : public ActivityTest {
 protected:
  // A list of activities 1..n.
  static std::string activities(int n) {
    Value items = Value::array();
    for (int id = 1; id <= n; ++id)
      items.push_back(
          Value::dictionary({{"id", id}, {"activity_id", id}, {"name", "a" + std::to_string(id)}}));
    return items.toJSON();
  }
  // Sends the list page and waits for its answer.
  std::vector<Activity> listPage(const std::string& filter) {
    std::atomic<bool> done{false};
    std::vector<Activity> got;
    // Asks for offset 20 with a limit of 20, the page after the first.
    ActivityManager::getActivityListWithOffset(
        20, 20, filter,
        [&](const std::vector<Activity>& rows) {
          got = rows;
          done = true;
        },
        [&](const plat::Error& error) {
          // An error fails the test but also sets done, else the wait would run to its limit.
          ADD_FAILURE() << error;
          done = true;
        });
    EXPECT_TRUE(until(done));
    return got;
  }
};

TEST_F(ActivityRequestTest, AListPageSendsItsFilterOnlyWhenItHoldsMoreThanBlanks) {
  server.respond("GET", "/v0.2/activities", 200, activities(2));
  // Three blanks count as no filter: the parameter is absent, while orderby and offset are still
  // sent.
  EXPECT_EQ(listPage("   ").size(), 2u);
  EXPECT_EQ(last().path, "/v0.2/activities");
  EXPECT_FALSE(last().params.contains("filter"));
  EXPECT_EQ(last().param("orderby"), "created_at desc");
  EXPECT_EQ(last().param("offset"), "20");

  listPage("area0_id eq 100000");
  EXPECT_EQ(last().param("filter"), "area0_id eq 100000");
  // The decoded parameter alone would not show how it travelled. In the raw target each space is
  // %20, escaped once; a second escaping would give %2520.
  EXPECT_NE(last().target.find("filter=area0_id%20eq%20100000"), std::string::npos) << last().target;
}

TEST_F(ActivityRequestTest, OneActivityIsItsOwnPathWithoutAQuery) {
  server.respond("GET", "/v0.2/activities/42", 200, R"({"activity_id": 42, "name": "run"})");
  std::atomic<bool> done{false};
  Activity got;
  // No error handler is given, so a failure leaves done false and shows as a wait that ran out.
  ActivityManager::getActivityDetailsWithActivityId(
      42,
      [&](const Activity& activity) {
        got = activity;
        done = true;
      },
      nullptr);
  ASSERT_TRUE(until(done));
  EXPECT_EQ(got.name, "run");
  // The raw target is compared, so a query of any kind after the path would fail here.
  EXPECT_EQ(last().target, "/v0.2/activities/42");
}

TEST_F(ActivityRequestTest, AnAnswerOfAnotherShapeOrAnIdOutOfRangeIsAnError) {
  // The two wrappers drop the rows or the record they receive, so both calls take the same pair of
  // handlers and fit one table.
  const auto list = [](auto done, auto failed) {
    ActivityManager::getActivityListWithOffset(
        0, 20, "", [done](const auto&) { done(); }, failed);
  };
  const auto detail = [](auto done, auto failed) {
    ActivityManager::getActivityDetailsWithActivityId(
        42, [done](const auto&) { done(); }, failed);
  };
  // Each entry pairs a body that must pass with the call that reads it. The list appears twice:
  // once with a few plain members, once with a date, a nested form and counts.
  const struct {
    const char* name;
    std::string good;
    std::function<void(std::function<void()>, std::function<void(const plat::Error&)>)> call;
  } clients[] = {
      {"the list", R"([{"id": 1, "activity_id": 1, "name": "run", "uid": 5}])", list},
      {"a list of whole records",
       R"([{"activity_id": 1, "name": "run", "begin_date": "2016-03-01T08:30:15.250GMT+08:00",)"
       R"( "model_fields": {"size": "M"}, "show_map": 1, "join_num": 3}])",
       list},
      {"the detail", R"({"activity_id": 42, "name": "run", "join_num": 3})", detail},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    std::vector<support::BadAnswer> more;
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and -1e30 lies far
    // below the smallest. Each number is wrapped both as a list and as a single record, because
    // the two calls read different shapes.
    for (const std::string& number : {std::string(support::kNumberPast64Bits),
                                      std::string("9223372036854775808"), std::string("-1e30")}) {
      more.push_back({"an id of " + number, R"([{"activity_id": )" + number + "}]"});
      more.push_back({"an id of " + number, R"({"activity_id": )" + number + "}"});
    }
    // One path pattern covers both the list and the detail address. The last function makes the
    // call once and returns true when the answer was accepted.
    support::expectOnlyGoodAnswersPass(
        client.good, more,
        [&](const std::string& body) { server.respond("GET", "/v0.2/activities.*", 200, body); },
        [&] {
          std::atomic<bool> done{false};
          bool failed = false;
          // failed is set first: the wait ends as soon as done is true, and failed is read right
          // after it.
          client.call([&] { done = true; }, [&](const plat::Error&) { failed = true, done = true; });
          EXPECT_TRUE(until(done));
          return !failed;
        });
  }
}

TEST_F(ActivityRequestTest, MembersAskTheNewestFirstOnlyWhenNotAscending) {
  server.respond("GET", "/v0.2/activities/5/users", 200, R"([{"uid": "9"}])");
  for (const bool ascending : {true, false}) {
    std::atomic<bool> done{false};
    std::vector<ActivityMember> got;
    ActivityManager::getActivityMembersWithActivityId(
        5, 20, 20, ascending,
        [&](const std::vector<ActivityMember>& members) {
          got = members;
          done = true;
        },
        nullptr);
    ASSERT_TRUE(until(done));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].uid, 9u);
    std::vector<std::string> keys;
    // Only the parameter names are compared: limit and offset go out in both directions, orderby
    // only when not ascending.
    for (const auto& [key, value] : last().params)
      keys.push_back(key);
    EXPECT_EQ(keys, ascending ? (std::vector<std::string>{"limit", "offset"})
                              : (std::vector<std::string>{"limit", "offset", "orderby"}));
  }
}

TEST_F(ActivityRequestTest, ApplicationsCarryTheFormOnlyWhenFilledAndWithdrawByPath) {
  server.respond("POST", "/v0.2/applications", 200, "{}");
  server.respond("PUT", "/v0.2/applications", 200, "{}");
  server.respond("DELETE", "/v0.2/applications/.*", 200, "{}");
  Activity activity;
  activity.activityId = 8;
  // One counter serves all three writes, so each wait names the total so far: 1, 2, then 3.
  std::atomic<int> answers{0};
  auto counted = [&](const std::shared_ptr<ZXUHTTPRequestOperation>&, const Value&) { ++answers; };

  activity.signAsySuccess(counted, nullptr);
  ASSERT_TRUE(until(answers, 1));
  // The whole body is compared, so an unset jsonParam must add no model_fields key. The uid is
  // that of the user the fixture signed in.
  EXPECT_EQ(lastBody(), Value::dictionary({{"activity_id", 8}, {"uid", 77}}));

  activity.jsonParam = Value::dictionary({{"phone", "123"}});
  activity.modifyApplyFormSuccess([&](const Value&) { ++answers; }, nullptr);
  ASSERT_TRUE(until(answers, 2));
  EXPECT_EQ(last().method, "PUT");
  // The filled form is held in jsonParam but travels under the name model_fields.
  EXPECT_EQ(lastBody()["model_fields"], Value::dictionary({{"phone", "123"}}));

  activity.unSignAsySuccess(counted, nullptr);
  ASSERT_TRUE(until(answers, 3));
  EXPECT_EQ(last().method, "DELETE");
  // The activity's id 8 and the signed-in user's 77 both go into the path.
  EXPECT_EQ(last().target, "/v0.2/applications/activity/8/user/77");
}

// The application, its withdrawal, a sign and a photo's removal read nothing of their answer:
// done on no body or an object, and on no other answer.
TEST_F(ActivityRequestTest, TheWritesAreDoneOnlyOnNoBodyOrAnObject) {
  Activity activity;
  activity.activityId = 8;
  // Makes the two handlers for one state: 0 means unanswered, 1 done and 2 failed. They accept any
  // arguments, so the same pair fits every write in the table.
  const auto outcome = [](std::atomic<int>& state) {
    return std::pair{[&state](const auto&...) { state = 1; }, [&state](const auto&...) { state = 2; }};
  };
  // Each entry names the route to answer on and the write that must reach it; a mismatch would
  // leave the canned answer unused.
  const struct {
    const char* name;
    const char* method;
    const char* path;
    std::function<void(std::atomic<int>&)> write;
  } writes[] = {
      {"an application", "POST", "/v0.2/applications",
       [&](std::atomic<int>& state) {
         const auto [done, failed] = outcome(state);
         activity.signAsySuccess(done, failed);
       }},
      {"a withdrawal", "DELETE", "/v0.2/applications/.*",
       [&](std::atomic<int>& state) {
         const auto [done, failed] = outcome(state);
         activity.unSignAsySuccess(done, failed);
       }},
      {"a sign", "POST", "/v0.2/signs",
       [&](std::atomic<int>& state) {
         const auto [done, failed] = outcome(state);
         activity.checkInAndOut(1, 31.5, 121.25, 0, done, failed);
       }},
      {"a photo's removal", "DELETE", "/v0.2/images/.*",
       [&](std::atomic<int>& state) {
         const auto [done, failed] = outcome(state);
         ActivityManager::deleteActivityImageWithImageId("p1", done, failed);
       }},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.name);
    support::expectAWriteDoneOnlyOnGoodAnswers(
        [&](const std::string& body) { server.respond(write.method, write.path, 200, body); },
        [&] {
          // A new state for every answer, so an earlier outcome cannot stand in for this one.
          std::atomic<int> state{0};
          write.write(state);
          // Waits for either outcome, so a write that calls neither handler fails here and does
          // not pass as a refusal.
          EXPECT_TRUE(support::runMainUntil([&] { return state != 0; }));
          return state == 1;
        });
  }
}

TEST_F(ActivityRequestTest, ASignSendsTheTypeThePlaceAndTheWarningChoice) {
  server.respond("POST", "/v0.2/signs", 200, "{}");
  Activity activity;
  activity.activityId = 3;
  std::atomic<bool> done{false};
  // The arguments are the type, the latitude, the longitude and the warning choice. The two
  // coordinates differ, so a swap would show in the body: 31.5 must arrive as lat and 121.25 as
  // lng.
  activity.checkInAndOut(
      2, 31.5, 121.25, 1, [&](const auto&, const Value&) { done = true; }, nullptr);
  ASSERT_TRUE(until(done));
  EXPECT_EQ(lastBody(), Value::dictionary({{"activity_id", 3},
                                           {"uid", 77},
                                           {"sign_type", 2},
                                           {"lng", 121.25},
                                           {"lat", 31.5},
                                           {"warning_ignore", 1}}));
}

TEST_F(ActivityRequestTest, APhotoRecordIsPostedAndComesBackAsAPhoto) {
  // The answer gives activity_id as text and created_at as a day without a time. The photo ends up
  // with the number 3 and with the date text exactly as sent.
  server.respond("POST", "/v0.2/images", 200,
                 R"({"uid": 77, "activity_id": "3", "image_id": "img-1", "created_at": "2016-03-01"})");
  std::atomic<bool> done{false};
  ActivityImage got;
  ActivityManager::addActivityImageWithImageId(
      "img-1", 3,
      [&](const ActivityImage& image) {
        got = image;
        done = true;
      },
      nullptr);
  ASSERT_TRUE(until(done));
  EXPECT_EQ(lastBody(), Value::dictionary({{"activity_id", 3}, {"uid", 77}, {"image_id", "img-1"}}));
  EXPECT_EQ(got.imgageId, "img-1");
  EXPECT_EQ(got.uid, 77u);
  EXPECT_EQ(got.activityId, 3);
  EXPECT_EQ(got.createdTime, "2016-03-01");
}

TEST_F(ActivityRequestTest, ANicknameIsTheFirstItemsNameAndAnUnknownUserAnEmptyOne) {
  std::atomic<int> calls{0};
  std::string name;
  // Sets the answer, forgets earlier requests and asks for one user's name. Success and failure
  // both raise calls, so the count only shows that the caller was answered; name shows how.
  auto ask = [&](const std::string& answer) {
    server.respond("POST", "/v0.1/pages/users/actions/query", 200, answer);
    server.clearRequests();
    ActivityManager::getNickNameWithUid(
        10086,
        [&](const std::string& got) {
          name = got;
          ++calls;
        },
        [&](const plat::Error&) { ++calls; });
    ASSERT_TRUE(server.waitForRequests(1));
  };
  ask(R"({"items": [{"name": "Lin"}, {"name": "other"}]})");
  ASSERT_TRUE(until(calls, 1));
  EXPECT_EQ(name, "Lin");
  Value body = Value::array();
  // The query body is an array with one user in it, and the numeric uid goes out as text.
  body.push_back(Value::dictionary({{"user_id", "10086"}}));
  EXPECT_EQ(lastBody(), body);

  // A user the service does not know has no name, and its caller hears so: it never waits.
  int asked = 1;
  for (const char* unknown : {R"({"items": []})", R"({})", R"({"items": null})"}) {
    SCOPED_TRACE(unknown);
    // A marker that has to be overwritten: had the error handler run instead, name would still
    // hold it.
    name = "kept";
    ask(unknown);
    // One call was counted before the loop, so the three passes wait for 2, 3 and 4.
    ASSERT_TRUE(until(calls, ++asked));
    EXPECT_EQ(name, "");
  }
}

TEST_F(ActivityRequestTest, AnUnknownEnvironmentChangesNoAddress) {
  const std::string activityBase = ActivityEnvironment::activityBaseAddress();
  const std::string myPageBase = ActivityEnvironment::myPageBaseAddress();
  EXPECT_EQ(activityBase, server.baseUrl() + "/v0.2");
  EXPECT_EQ(myPageBase, server.baseUrl() + "/v0.1");
  // 7 stands for no known environment, so both addresses stay as the fixture set them. The change
  // to 0 further down shows that the setter does act on a known number.
  ActivityManager::setEnvironment(7);
  EXPECT_EQ(ActivityEnvironment::activityBaseAddress(), activityBase);
  EXPECT_EQ(ActivityEnvironment::myPageBaseAddress(), myPageBase);
  ActivityManager::setEnvironment(0);
  EXPECT_EQ(ActivityEnvironment::activityBaseAddress(), "https://activity.dev.vqj.jw/v0.2");
  EXPECT_EQ(ActivityEnvironment::myPageBaseAddress(), "https://mypage.dev.vqj.jw/v0.1");
}

// A REST object of another service on its own loopback host.
class OtherServiceDao : public VXRRestDao {
 public:
  explicit OtherServiceDao(std::string address) : address_(std::move(address)) {}
  // Returns the full address as given, which lets a request leave for a host that is neither of
  // the client's two bases.
  std::string resourceURI() const override { return address_; }

 private:
  std::string address_;
};

TEST_F(ActivityRequestTest, RequestsAreSignedForTheTwoBasesOnly) {
  uctest::signInTheSigner();
  LoopbackHttpServer myPage;
  // The fixture gave both services one host. Here each gets its own, so the header can be checked
  // for each service separately, and start is called again once the hosts have changed.
  ActivityEnvironment::setHostsOfEnvironment(ActivityEnvironment::kProduction,
                                             {server.baseUrl(), myPage.baseUrl()});
  ActivityManager::start();
  server.respond("GET", ".*", 200, "[]");
  myPage.respond("POST", ".*", 200, R"({"items": [{"name": "n"}]})");
  std::atomic<int> answers{0};
  listPage("");
  ActivityManager::getNickNameWithUid(
      1, [&](const std::string&) { ++answers; }, nullptr);
  ASSERT_TRUE(until(answers, 1));
  EXPECT_NE(last().header("Authorization").find("access"), std::string::npos);
  EXPECT_NE(myPage.requests().back().header("Authorization").find("access"), std::string::npos);

  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  std::atomic<bool> done{false};
  // Either handler ends the wait, since only the headers of the request matter here, not its
  // answer.
  std::make_shared<OtherServiceDao>(other.baseUrl() + "/x")
      ->getAsynchronous(
          Value::dictionary(), ModelClass::undeclared(), [&](const Value&) { done = true; },
          [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(until(done));
  EXPECT_FALSE(other.requests().back().hasHeader("Authorization"));

  // The handler pool and the delegate are reached through static calls and outlive this test, so
  // they are cleared for the tests that follow.
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
