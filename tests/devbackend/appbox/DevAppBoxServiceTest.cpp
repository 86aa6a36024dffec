// The app-list service through the client's own app box calls, over real sockets: alice signs in,
// every deployment of the app-list client names the backend (as the endpoints file sets them),
// and the list page's loader, the list service and its catalogue of roles read the seeded apps.
// Refusals are checked with signed requests.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "datalayer/db/VXRDbManager.h"
#include "devbackend/DevBackendFixture.h"
#include "rest/VXRSecurityChannel.h"
#include "social/appbox/AppBoxManager.h"
#include "social/appbox/AppService.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

constexpr std::uint64_t kAlice = 1001;

// Issues a new session for alice on each call, so a request depends neither on signIn nor on the
// one before. By default the request is correctly signed; the two flags spoil that.
httplib::Result signedRequest(DevSessions& sessions, std::uint16_t port, const std::string& method,
                              const std::string& target, const std::string& body = {}, bool wrongMac = false,
                              bool sign = true) {
  return signedRequestTo(sessions, sessions.issue(kAlice), port, method, target, body,
                         signingOf(wrongMac, sign));
}

// Parses without exceptions: a body that is not JSON gives a discarded value, and a request
// without a response gives null.
json answerOf(const httplib::Result& result) {
  return result ? json::parse(result->body, nullptr, false) : json();
}

// Blocks the caller until the new thread has finished, so lambdas may capture locals by reference.
// The result type must be default constructible.
template <class F>
auto offMain(F f) {
  decltype(f()) out;
  std::thread([&] { out = f(); }).join();
  return out;
}

// "category: name name | category: name" of a catalogue.
std::string shape(const std::vector<ABCategory>& categories) {
  // The separator is added only once something has been written. Category A with x and y, then B
  // with z, gives "A: x y | B: z"; a missing name shows as "?", and an empty category keeps its
  // bare colon.
  std::string out;
  for (const auto& c : categories) {
    out += (out.empty() ? "" : " | ") + c.categoryName.value_or("?") + ":";
    for (const auto& item : c.items)
      out += " " + item->name.value_or("?");
  }
  return out;
}

// The whole seeded catalogue in the form shape() writes: four categories with 7, 4, 2 and 1 apps.
// The literals join into one string, so the space that ends a piece is part of the expected text.
const std::string kSeeded =
    "社交: 论坛 我的论坛 微博 活动 我的背包 鲜花 送花任务 | 校园生活: 幸运抽奖 我的中奖记录 人物相册 图书馆 | 学习: "
    "在线学习 我的学习 | 设置: "
    "应用设置";

class DevAppBoxServiceTest : public DevBackendTest {
 protected:
  DevAppBoxServiceTest() {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    const auto host = endpoints["social_services"]["appbox"].stringValue();
    // Every deployment gets the same host, so whichever one the environment below selects, the
    // calls reach this backend. The cast relies on the values running from 0 without gaps.
    for (int d = 0; d < AppBoxEnvironment::kDeploymentCount; ++d)
      AppBoxEnvironment::setHostOfDeployment(static_cast<AppBoxEnvironment::Deployment>(d), host);
    AppBoxManager::setEnvironment(8);  // as the component does for the customer deployment
  }
  // Pending work settles first, while the backend is still alive. The static objects are then
  // reset, since they outlive the fixture and would carry this run's address into the next test.
  ~DevAppBoxServiceTest() override {
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource("appbox", nullptr);
    AppService::resetInstance();
    AppBoxManager::resetShared();
    AppBoxEnvironment::reset();
  }

  static std::shared_ptr<ABIAppBoxListService> list() {
    return AppBoxManager::currentManager()->appboxListService();
  }
};

TEST_F(DevAppBoxServiceTest, TheListPageLoaderAndTheListServiceReadTheSeededCatalogue) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // An optional, so that an empty catalogue can be told from no answer yet.
  std::optional<std::vector<ABCategory>> shown;
  plat::Error failed;
  // This loader reports through callbacks and is therefore called directly, not through offMain.
  // The callbacks write to locals of this test, so it has to wait for one of them before it goes
  // on.
  AppService::instance()->getAppInfoListFromNetWithSuccess(
      [&](const std::vector<ABCategory>& categories) { shown = categories; },
      [&](const plat::Error& error) { failed = error; }, true);
  // The wait ends on failure as well, so an error shows up with its text in the next check and not
  // as a timeout.
  ASSERT_TRUE(support::runMainUntil([&] { return shown || failed; }));
  ASSERT_TRUE(shown) << failed.localizedDescription();
  EXPECT_EQ(shape(*shown), kSeeded);
  const auto& draw = *(*shown)[1].items[0];
  EXPECT_EQ(draw.itemId, "lottery");
  EXPECT_EQ(draw.type, ABCategoryItem::kComponent);
  EXPECT_EQ(draw.address, "cmp://rar.od.irodov.lottery/main");
  // A web app opens the backend's own page, at its address in this run.
  const auto& library = *(*shown)[1].items[3];
  EXPECT_EQ(library.type, ABCategoryItem::kWebApp);
  // The expected address is put together from baseUrl(), because it belongs to the running backend
  // and can't be written into the test as a fixed string.
  EXPECT_EQ(library.address, backend.content().baseUrl() + "/v0.1/static/cscommon/pages/library-hours.html");
  // The loader also keeps what it fetched: the shared instance now holds the same catalogue as the
  // callback received.
  EXPECT_EQ(shape(AppService::instance()->appInfoArr()), kSeeded);

  plat::Error error;
  const auto byRole = offMain([&] { return list()->getAppListByRoleWithRequest(true, &error); });
  ASSERT_TRUE(byRole && byRole->categories) << error.localizedDescription();
  EXPECT_EQ(shape(*byRole->categories), kSeeded);
  EXPECT_EQ(byRole->platform, "IOS");
  // The synchronous read, past the copy the first call cached.
  const auto cached = offMain([&] { return list()->getAppListWithError(&error); });
  ASSERT_TRUE(cached && cached->categories) << error.localizedDescription();
  EXPECT_EQ(shape(*cached->categories), kSeeded);
}

TEST_F(DevAppBoxServiceTest, RefusesUnsignedForgedAndUnknownRequests) {
  auto& sessions = backend.sessions();
  const auto port = backend.appbox().port();
  // One row of the table. The flags default to a correctly signed request, so only the first two
  // rows set them; an empty code means that just the status is compared.
  struct Case {
    std::string name, method, target, body;
    int status;
    std::string code;
    bool wrongMac = false, sign = true;
  };
  // One byte over the limit, the smallest body that has to be refused.
  const std::string big(DevAppBoxService::kMaxBody + 1, ' ');
  const std::vector<Case> cases = {
      {"unsigned", "GET", "/v0.1/applists/IOS", "", 401, "", false, false},
      {"wrong MAC", "GET", "/v0.1/applists/IOS/roles", "", 401, "", true},
      {"another platform", "GET", "/v0.1/applists/ANDROID", "", 404, "APPLIST/PLATFORM_NOT_FOUND"},
      {"no such address", "GET", "/v0.1/applists", "", 404, "APPLIST/NOT_FOUND"},
      {"a write", "POST", "/v0.1/applists/IOS", "{}", 404, "APPLIST/NOT_FOUND"},
      {"oversized", "POST", "/v0.1/applists/IOS", big, 413, ""},
  };
  for (const auto& c : cases) {
    const auto result = signedRequest(sessions, port, c.method, c.target, c.body, c.wrongMac, c.sign);
    // The row's name is printed on failure, since all rows share these lines.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    if (!c.code.empty()) {
      EXPECT_EQ(answerOf(result)["code"], c.code) << c.name;
    }
  }
  // The counter-check: the same helper with a valid request gets all four categories, so the
  // refusals above are not due to the helper, and the service still answers after the oversized
  // body.
  EXPECT_EQ(answerOf(signedRequest(sessions, port, "GET", "/v0.1/applists/IOS"))["categories"].size(), 4u);
}

TEST(DevAppBoxSeed, KeepsOnlyTheOrganisationsReadableAppsInTheirCategoriesOrder) {
  auto seed = *DevSeed::load(DevSeed::defaultPath());
  // Six entries, of which ids 1, 3 and 5 stay. The others belong to another organisation, have no
  // id or are not an object at all; each is skipped without spoiling the rest.
  json apps = json::array({
      {{"org_id", 100},
       {"category", "B"},
       {"id", "1"},
       {"name", "one"},
       {"type", 2},
       {"address", "cmp://a/b"}},
      {{"org_id", 200}, {"category", "B"}, {"id", "2"}, {"name", "other school's"}, {"type", 2}},
      {{"org_id", 100}, {"category", "A"}, {"id", "3"}, {"name", "three"}, {"type", 3}, {"icon", "f-3"}},
      {{"org_id", 100}, {"category", "A"}, {"name", "no id"}, {"type", 2}},
      {{"org_id", 100}, {"category", "B"}, {"id", "5"}, {"name", "five"}, {"type", 2}},
      "no object",
  });
  // The seed holds this section as JSON text, so the object is serialised first.
  seed.appbox = json{{"apps", apps}}.dump();
  // Declared before the service, so it is destroyed after it.
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  DevAppBoxService service(seed, sessions);
  EXPECT_EQ(service.appCount(), 3u);
  const auto catalogue = answerOf(signedRequest(sessions, service.port(), "GET", "/v0.1/applists/IOS"));
  ASSERT_EQ(catalogue["categories"].size(), 2u);
  // Categories keep the order in which they first appear, not the alphabet's: id 1 brings B first,
  // then id 3 brings A. Id 5 comes after A but still joins B as its second item.
  EXPECT_EQ(catalogue["categories"][0]["category_name"], "B");
  EXPECT_EQ(catalogue["categories"][0]["items"].size(), 2u);
  EXPECT_EQ(catalogue["categories"][0]["items"][1]["name"], "five");
  EXPECT_EQ(catalogue["categories"][1]["items"][0]["icon"], "f-3");
  // An app without an icon has no such key in the answer, rather than an empty value.
  EXPECT_FALSE(catalogue["categories"][0]["items"][0].contains("icon"));

  std::ifstream in(DevSeed::defaultPath(), std::ios::binary);
  auto text = json::parse(in);
  // The rest of the default seed stays as it is, so the section's wrong type, an array in place of
  // an object, is the one reason to refuse it.
  text["appbox"] = json::array();
  std::string error;
  EXPECT_FALSE(DevSeed::parse(text.dump(), &error));
  // The message has to name the section, so that whoever edits the seed can find the mistake.
  EXPECT_NE(error.find("appbox"), std::string::npos) << error;
}

}  // namespace
