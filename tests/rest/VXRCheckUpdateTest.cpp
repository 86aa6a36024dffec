// The framework's update check against a loopback app-update service.
#include <gtest/gtest.h>

#include <future>

#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "rest/VXRCheckUpdate.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempSandbox.h"

namespace {

// Sets only the two fields the decision depends on. The version code is text, as in the service's
// answer, while the running version is a number.
std::shared_ptr<VXRAppUpdateModel> model(const std::string& versionCode, long long force) {
  auto m = std::make_shared<VXRAppUpdateModel>();
  m->versionCode = versionCode;
  m->isForceUpdate = force;
  return m;
}

// The type is 2 for a newer version with the force flag at 1, 1 for a newer version with another
// flag, and 0 otherwise. So 101 against 100 gives 2 with flag 1 but only 1 with flag 2, and an
// equal or older version gives 0 even when forced. A code that is no number, such as "soon", is no
// update even against version 0, and neither is a missing model.
TEST(VXRCheckUpdate, UpdateTypes) {
  const VXRCheckUpdate checker;
  const struct {
    long long current;
    std::shared_ptr<VXRAppUpdateModel> latest;
    int type;
  } cases[] = {
      {100, model("101", 1), 2}, {100, model("101", 0), 1}, {100, model("101", 2), 1},
      {101, model("101", 1), 0}, {102, model("101", 0), 0}, {0, model("soon", 1), 0},
      {5, nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checker.confirmUpdateTypeWithVersion(c.current, c.latest), c.type)
        << c.current << " vs " << (c.latest ? c.latest->versionCode : "none");
  }
}

class VXRCheckUpdateTest : public TempSandboxTest {
 protected:
  // Identifier and build become parts of the requested path, and the build is also the running
  // version, 123. The base address ends in a slash because the path is appended without one.
  VXRCheckUpdateTest() {
    plat::Bundle::main().setBundleIdentifier("com.jw.campus.test");
    plat::Bundle::main().setBuild("123");
    VXRCheckUpdate::setStageBaseAddress(1, server.baseUrl() + "/");
  }
  // The checker is shared by the whole process, so its stage and client are set again on each
  // call. Stage 1 is the one pointed at the loopback server, and client 1 gives the word "release"
  // in the path.
  VXRCheckUpdate& checker() {
    auto& c = VXRCheckUpdate::shareInstance();
    c.STAGE = 1;
    c.ENV_CLIENT = 1;
    return c;
  }
  LoopbackHttpServer server;
};

TEST_F(VXRCheckUpdateTest, AForcedUpdateIsReadFromTheStagesService) {
  // 124 is newer than the running 123 and the flag is 1, hence a forced update.
  server.respond("GET", "/v0.2/client/ios/com.jw.campus.test/release/123", 200,
                 R"({"data": {"app_id": 9, "version_code": "124", "version_name": "2.0", "is_force_update": 1,
                     "plist_url": "https://dl.example.com/app.plist", "version_describe": "new things"}})");
  plat::Error error;
  EXPECT_EQ(checker().checkForUpdate(&error), VXRCheckUpdate::kForcedUpdate);
  EXPECT_FALSE(error) << error;
  EXPECT_EQ(checker().versionName(), "2.0");
  EXPECT_EQ(checker().versionMessage(), "new things");
  EXPECT_EQ(checker().downloadPlistUrl(), "https://dl.example.com/app.plist");
  EXPECT_TRUE(VXRCheckUpdate::checkForceUpdateTime());
  EXPECT_TRUE(checker().syncCheckForUpdate(&error));
}

// The automatic check and the settings page's run on different threads against the one shared
// checker: each answer replaces the last whole, none is lost (a lost one stays allocated, which
// the leak check at the end of the process reports) and the last one is readable.
TEST_F(VXRCheckUpdateTest, ChecksOnTwoThreadsAtOnceKeepOneWholeAnswer) {
  server.respond("GET", "/v0.2/client/ios/com.jw.campus.test/release/123", 200,
                 R"({"data": {"version_code": "124", "version_name": "2.0"}})");
  // Fetched once before the threads start: checker() writes STAGE and ENV_CLIENT, and calling it
  // inside the loops would write them from both threads.
  auto& shared = checker();
  const auto checks = [&](bool sync) {
    for (int i = 0; i < 20; ++i) {
      plat::Error error;
      if (sync ? !shared.syncCheckForUpdate(&error)
               : shared.checkForUpdate(&error) != VXRCheckUpdate::kOptionalUpdate)
        return false;
    }
    return true;
  };
  // The async policy is needed for real overlap; without it the library may defer the work until
  // get() and run the two loops one after the other.
  auto automatic = std::async(std::launch::async, checks, false);
  auto settings = std::async(std::launch::async, checks, true);
  EXPECT_TRUE(automatic.get());
  EXPECT_TRUE(settings.get());
  EXPECT_EQ(shared.versionName(), "2.0");
}

TEST_F(VXRCheckUpdateTest, APlainInstallAddressIsNotHandedOn) {
  // The code arrives as a JSON number this time and still counts: 200 is above 123. The http
  // address is dropped while the update itself is still reported.
  server.respond("GET", "/v0.2/client/ios/com.jw.campus.test/release/123", 200,
                 R"({"data": {"version_code": 200, "plist_url": "http://dl.example.com/app.plist"}})");
  plat::Error error;
  EXPECT_EQ(checker().checkForUpdate(&error), VXRCheckUpdate::kOptionalUpdate);
  EXPECT_EQ(checker().downloadPlistUrl(), std::nullopt);
}

TEST_F(VXRCheckUpdateTest, FailuresGiveNoUpdateAndKeepTheCheckTime) {
  const plat::Date earlier{1000};
  // A known time is stored first, so a failed check that overwrote it would be noticed.
  VXRCheckUpdate::setCheckForceUpdateTime(earlier);
  server.respond("GET", "/v0.2/client/ios/com.jw.campus.test/release/123", 503, "");
  plat::Error error;
  EXPECT_EQ(checker().checkForUpdate(&error), VXRCheckUpdate::kNoUpdate);
  EXPECT_EQ(error.code, -1011);
  EXPECT_EQ(checker().updateMessage(), nullptr);
  EXPECT_EQ(VXRCheckUpdate::checkForceUpdateTime(), earlier);

  // A stage without a service fails before anything is sent.
  checker();
  // Set on the shared instance directly, because going through checker() again would put the stage
  // back to 1.
  VXRCheckUpdate::shareInstance().STAGE = 7;
  error = {};
  EXPECT_EQ(VXRCheckUpdate::shareInstance().checkForUpdate(&error), VXRCheckUpdate::kNoUpdate);
  EXPECT_EQ(error.domain, VXRCheckUpdate::kErrorDomain);
  // The one request is the 503 from above; the check on stage 7 added none.
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(VXRCheckUpdate::checkForceUpdateTime(), earlier);
}

TEST_F(VXRCheckUpdateTest, AnAnswerWithoutDataIsNoUpdateButCountsAsChecked) {
  server.respond("GET", "/v0.2/client/ios/com.jw.campus.test/release/123", 200, R"({"status": "ok"})");
  plat::Error error;
  EXPECT_FALSE(checker().syncCheckForUpdate(&error));
  // An answer that arrives without data is not an error, so unlike the failures above it does
  // store a check time.
  EXPECT_FALSE(error);
  EXPECT_EQ(checker().updateMessage(), nullptr);
  EXPECT_TRUE(VXRCheckUpdate::checkForceUpdateTime());
}

TEST_F(VXRCheckUpdateTest, AddressesAndTables) {
  auto& c = checker();
  EXPECT_EQ(c.latestVersionAddress(), server.baseUrl() + "/v0.2/client/ios/com.jw.campus.test/release/123");
  EXPECT_EQ(VXRCheckUpdate::currentVersion(), 123);
  const char* words[] = {"dev", "release", "preproduction", "test", "aws"};
  // The position in the list is the client number; 5 is the first one past the end and gives no
  // word.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(c.parseAPPENVClient(i), words[i]);
  EXPECT_EQ(c.parseAPPENVClient(5), std::nullopt);
  EXPECT_EQ(c.parseAPPStage(4), std::nullopt);
  // Stage 1 holds the loopback address here, so the loop covers the others. The closing slash
  // matters because the request path is joined on without one.
  for (int stage : {0, 2, 3})
    EXPECT_TRUE(c.parseAPPStage(stage)->ends_with("/")) << stage;
  EXPECT_TRUE(c.isNeedChcekUpdate(plat::Date::now()));
}

}  // namespace
