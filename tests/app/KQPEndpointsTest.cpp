/*
 * Writes small JSON endpoint files and checks that KQPEndpoints::apply sends each client to the
 * addresses they name, or refuses the file and leaves the clients as they were. A test builds its
 * text around userCenter(), write() stores it in the sandbox, apply reads it back, and the
 * environment classes are then asked for their current hosts. Those classes hold their hosts in
 * process-wide state, so the fixture resets around each test and some tests also clear the
 * singletons they touched. Where a client picks its environment after the file is read, the test
 * makes that choice itself and checks that the file's host survives it.
 */
#include "app/KQPEndpoints.h"
#include "rest/VXRCheckUpdate.h"

#include <gtest/gtest.h>

#include <fstream>

#include "container/KQPComponentBase.h"
#include "contentservice/CSEnvironment.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "platform/base/ResetRegistry.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "social/appbox/AppBoxManager.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/me/sdk/MeServiceManager.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace {

// The user centre and the content service are reset both before and after a test, so neither an
// earlier test in the process nor this one can affect what the next reads as its starting
// addresses.
class KQPEndpointsTest : public ::testing::Test {
 protected:
  KQPEndpointsTest() {
    UCEnvironment::reset();
    CSEnvironment::resetForTesting();
  }
  ~KQPEndpointsTest() override {
    UCEnvironment::reset();
    CSEnvironment::resetForTesting();
    // Runs last, after the two resets made by name, and takes in whatever else has registered
    // itself for a reset.
    plat::ResetRegistry::runAll();
  }

  // Truncates the same file on each call, so a test can apply several texts in turn but only the
  // latest one exists. The temporary stream closes at the end of its statement, so the whole text
  // is on disk before the path is returned.
  std::string write(const std::string& text) const {
    const std::string file = sandbox.path("endpoints.json");
    std::ofstream(file, std::ios::trunc) << text;
    return file;
  }

  // Returns only the object that belongs after "user_center":, so the caller supplies the outer
  // braces. The other four keys are filled in because a section holding the first key alone is
  // refused, as the last case of ABrokenFileChangesNothing shows. The api text is pasted in
  // without escaping, so it must not contain quotes or backslashes.
  static std::string userCenter(const std::string& api) {
    return R"({"UCCustomUserCenterServerURLKey": ")" + api +
           R"(", "UCCustomCSsessionServerURLKey": "http://127.0.0.1:1",
               "UCCustomAvatarServerURLKey": "http://127.0.0.1:1",
               "UCCustomAvatarCDNServerURLKey": "http://127.0.0.1:1", "UCCustomAvatarInstanceKey": "cscommon"})";
  }

  // Built before the constructor body runs and destroyed after the destructor body, so the
  // endpoints file is there for the whole test.
  TempSandbox sandbox;
};

TEST_F(KQPEndpointsTest, PointsTheUserCentreAndTheIMAccessServerAtTheFile) {
  // Each service gets its own port, so a host handed to the wrong client shows up in the
  // comparisons below. Only the core tool and the content service share one, 4400.
  const std::string file = write(R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                                 R"(, "im": {"host": "127.0.0.1", "port": 4200},
          "im_services": {"friends": "http://127.0.0.1:4300", "groups": "http://127.0.0.1:4500",
                          "official_accounts": "http://127.0.0.1:4600",
                          "core_tool": "http://127.0.0.1:4400", "roam": "http://127.0.0.1:4700"},
          "content_service": {"CSCustomServerURLKey": "http://127.0.0.1:4400/",
                              "CSCustomCDNServerURLKey": "http://127.0.0.1:4400/"}})");
  std::string error;
  ASSERT_TRUE(KQPEndpoints::apply(file, &error)) << error;
  // Compares just the start, which leaves the version segment after /uc/ open. An unset address
  // becomes an empty text and fails the check.
  EXPECT_TRUE(UCEnvironment::currentAPIURL().value_or("").starts_with("http://127.0.0.1:4100/uc/"));
  EXPECT_EQ(IMEnvironment::imsHost(), (IMURL{"http://127.0.0.1", 4200}));
  // With a host from the file the fallback list has to be empty as well, or the client would still
  // know IM servers the file doesn't name.
  EXPECT_TRUE(IMEnvironment::fallbackHosts(KQPComponentBase::getEnvironmnent()).empty());
  EXPECT_EQ(IMEnvironment::myFiendsHost(), "http://127.0.0.1:4300/v0.1");
  EXPECT_EQ(IMEnvironment::imCoreToolHost(), "http://127.0.0.1:4400/v0.2/api");
  EXPECT_EQ(IMEnvironment::myGroupHost(), "http://127.0.0.1:4500/v0.2");
  EXPECT_EQ(IMEnvironment::myOfficialAccountsHost(), "http://127.0.0.1:4600/v1.8");
  EXPECT_EQ(IMRoamMessagePage::roamingMessageHost(), "http://127.0.0.1:4700");
  // The file's address ends in a slash, yet the result has a single one before v0.1.
  EXPECT_EQ(CSEnvironment::currentAPIURL(), "http://127.0.0.1:4400/v0.1");
  EXPECT_EQ(CSEnvironment::currentDownURL(), "http://127.0.0.1:4400/v0.1");
}

// Most cases carry a valid user-centre section and break something after it. The user-centre
// address must still be the old one, so apply has to check the whole file before it sets anything.
TEST_F(KQPEndpointsTest, ABrokenFileChangesNothing) {
  const auto api = UCEnvironment::currentAPIURL();
  const auto ims = IMEnvironment::imsHost();
  const auto friends = IMEnvironment::myFiendsHost();
  const auto content = CSEnvironment::currentAPIURL();
  // Starts with the comma after the user-centre section and ends with the brace that closes the
  // whole object. Only the last case uses it.
  const std::string im = R"(, "im": {"host": "127.0.0.1", "port": 4200}})";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{"},
      {"no IM port",
       R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") + R"(, "im": {"host": "x"}})"},
      {"a friend service host that is no text",
       R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
           R"(, "im": {"host": "127.0.0.1", "port": 4200}, "im_services": {"friends": 4300}})"},
      {"a content-service address that is not http",
       R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
           R"(, "im": {"host": "127.0.0.1", "port": 4200}, "content_service":
               {"CSCustomServerURLKey": "ftp://127.0.0.1:4400/", "CSCustomCDNServerURLKey": "http://127.0.0.1:4400/"}})"},
      {"a microblog address that is no text",
       R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
           R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": {"microblog": 4700}})"},
      {"a missing user-centre address",
       R"({"user_center": {"UCCustomUserCenterServerURLKey": "http://h/uc"})" + im},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by an earlier case can't satisfy the check
    // that this one gave a reason.
    std::string error;
    EXPECT_FALSE(KQPEndpoints::apply(write(c.text), &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(UCEnvironment::currentAPIURL(), api) << c.name;
    EXPECT_EQ(IMEnvironment::imsHost(), ims) << c.name;
    EXPECT_EQ(IMEnvironment::myFiendsHost(), friends) << c.name;
    EXPECT_EQ(CSEnvironment::currentAPIURL(), content) << c.name;
  }
  // A file that doesn't exist is reported by the return value, and the error pointer may be left
  // out.
  EXPECT_FALSE(KQPEndpoints::apply(sandbox.path("missing.json")));
}

TEST_F(KQPEndpointsTest, PointsTheForumAtTheFileAndABrokenEntryChangesNothing) {
  const int environment = KQPComponentBase::getEnvironmnent();
  // Leaves the outer object open. Each call below adds its own section and the closing brace.
  const std::string head = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                           R"(, "im": {"host": "127.0.0.1", "port": 4200})";
  const auto before = ForumEnvironment::baseAddressOfEnvironment(environment);
  std::string error;
  // Two ways to be wrong: a number where the address belongs, then a list where the whole section
  // should be an object.
  EXPECT_FALSE(KQPEndpoints::apply(write(head + R"(, "social_services": {"forum": 4700}})"), &error));
  EXPECT_FALSE(KQPEndpoints::apply(write(head + R"(, "social_services": ["forum"]})"), &error));
  EXPECT_EQ(ForumEnvironment::baseAddressOfEnvironment(environment), before);
  ASSERT_TRUE(KQPEndpoints::apply(
      write(head + R"(, "social_services": {"forum": "http://127.0.0.1:4700/v0.2/"}})"), &error))
      << error;
  // Unlike the IM services, the forum address is kept exactly as written, version and final slash
  // included.
  EXPECT_EQ(ForumEnvironment::baseAddressOfEnvironment(environment), "http://127.0.0.1:4700/v0.2/");
  // The file fills the entry of one environment; the current address follows only once that
  // environment is selected.
  ForumEnvironment::selectEnvironment(environment);
  EXPECT_EQ(ForumEnvironment::currentBaseAddress(), "http://127.0.0.1:4700/v0.2/");
}

}  // namespace

// Stands after the unnamed namespace but still finds the fixture, because that namespace's names
// stay visible in the rest of this source file.
TEST_F(KQPEndpointsTest, PointsTheSocialServicesOfTheCurrentEnvironmentAtTheFile) {
  // Stops right after the "social_services" key, so the first closing brace in each call ends that
  // section and the second ends the file.
  const std::string start = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                            R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": )";
  const int environment = KQPComponentBase::getEnvironmnent();
  const auto before = CmtIrtEnvironment::baseAddressOfEnvironment(environment);
  std::string error;
  EXPECT_FALSE(KQPEndpoints::apply(write(start + R"({"interaction": 4700}})"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(CmtIrtEnvironment::baseAddressOfEnvironment(environment), before);
  ASSERT_TRUE(
      KQPEndpoints::apply(write(start + R"({"interaction": "http://127.0.0.1:4700/v0.1/"}})"), &error))
      << error;
  EXPECT_EQ(CmtIrtEnvironment::baseAddressOfEnvironment(environment), "http://127.0.0.1:4700/v0.1/");
}

TEST_F(KQPEndpointsTest, PointsTheActivityClientsTwoHostsAtTheFile) {
  const std::string start = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                            R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": )";
  std::string error;
  EXPECT_FALSE(KQPEndpoints::apply(write(start + R"({"activity": 4800}})"), &error));
  EXPECT_EQ(ActivityEnvironment::activityBaseAddress(), "");
  // Two different ports, 4800 and 4801, would reveal a mix-up of the two hosts. Each also gets its
  // own version path, v0.2 and v0.1.
  ASSERT_TRUE(KQPEndpoints::apply(
      write(start + R"({"activity": "http://127.0.0.1:4800", "mypage": "http://127.0.0.1:4801"}})"), &error))
      << error;
  // The container's environment selects production for the activity client.
  EXPECT_EQ(ActivityEnvironment::activityBaseAddress(), "http://127.0.0.1:4800/v0.2");
  EXPECT_EQ(ActivityEnvironment::myPageBaseAddress(), "http://127.0.0.1:4801/v0.1");
}

TEST_F(KQPEndpointsTest, PointsTheAlbumClientAtTheFile) {
  const std::string start = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                            R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": )";
  std::string error;
  ASSERT_TRUE(KQPEndpoints::apply(write(start + R"({"album": "http://127.0.0.1:4900"}})"), &error)) << error;
  // Selecting the environment after the file was applied must not bring back a built-in host.
  PeopleAlbumManager::setEnvironment(KQPComponentBase::getEnvironmnent());  // as the component starts
  EXPECT_EQ(PeopleAlbum_API_HOST(), "http://127.0.0.1:4900");
}

TEST_F(KQPEndpointsTest, PointsThePersonalPageFlowerAndBackpackClientsAtTheFileWhateverTheirNumbering) {
  BackpackManager::start();  // as the app does before it reads the file
  const std::string host = "http://127.0.0.1:4800";
  std::string error;
  ASSERT_TRUE(KQPEndpoints::apply(
      write(R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
            R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": {"me": ")" + host +
            R"(", "flower": ")" + host + R"(", "backpack": ")" + host + R"("}})"),
      &error))
      << error;
  MeServiceManager::changeEnvironment(KQPComponentBase::getEnvironmnent());
  EXPECT_EQ(MeServiceManager::meApiHost(), host + "/v0.1/");
  // Read before any setEnvironment call, so the file has to reach a client that was already
  // started.
  EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), host + "/v0.3");
  // The flower and backpack components choose their own numbers later: each names the host.
  for (const std::int64_t number : {0, 1, 2, 3, 4, 5}) {
    // Has to accept all six numbers; a refusal ends the test here, before the host is compared.
    ASSERT_TRUE(SendFlowerEnvironment::selectEnvironment(number));
    EXPECT_EQ(SendFlower_API_HOST(), host + "/v0.3") << number;
    BackpackManager::setEnvironment(number);
    EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), host + "/v0.3") << number;
  }
}

TEST_F(KQPEndpointsTest, PointsTheLotteryClientAtTheFileWhateverEnvironmentItsComponentChooses) {
  LotteryManager::start();  // as the app does before it reads the file
  const std::string host = "http://127.0.0.1:4850";
  std::string error;
  ASSERT_TRUE(KQPEndpoints::apply(
      write(R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
            R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": {"lottery": ")" + host +
            R"("}})"),
      &error))
      << error;
  // Checked once as the started client stands, then again after each number the component might
  // choose.
  EXPECT_EQ(LotteryEnvironment::currentBaseAddress(), host + "/v0.2");
  for (const std::int64_t number : {0, 1, 2, 3, 4, 5}) {
    LotteryManager::setEnvironment(number);
    EXPECT_EQ(LotteryEnvironment::currentBaseAddress(), host + "/v0.2") << number;
  }
  // The environment and the shared manager outlive the test, so the host on port 4850 is cleared
  // here.
  LotteryEnvironment::reset();
  LotteryManager::resetShared();
}

TEST_F(KQPEndpointsTest, PointsTheAppListClientAtTheFileWhateverDeploymentItsComponentChoosesAndSignsIt) {
  const std::string host = "http://127.0.0.1:4860";
  std::string error;
  ASSERT_TRUE(KQPEndpoints::apply(
      write(R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
            R"(, "im": {"host": "127.0.0.1", "port": 4200}, "social_services": {"appbox": ")" + host +
            R"("}})"),
      &error))
      << error;
  EXPECT_EQ(AppBoxSDK_API_HOST(), host + "/v0.1");
  // Pointing the client at a new host isn't enough: the user centre's delegate must also count
  // that host among its service hosts, tested here with a full app list address.
  EXPECT_TRUE(UCDelegateObject::singleton()->isServiceHost(host + "/v0.1/applists/IOS"));
  for (const std::int64_t code : {0, 1, 2, 3, 6, 7, 8}) {
    AppBoxManager::setEnvironment(code);
    EXPECT_EQ(AppBoxSDK_API_HOST(), host + "/v0.1") << code;
  }
  // The delegate is a singleton, so the "appbox" source is set to null before the environment
  // behind it is reset.
  UCDelegateObject::singleton()->addServiceHostSource("appbox", nullptr);
  AppBoxEnvironment::reset();
}

TEST_F(KQPEndpointsTest, AnAboutRowNeedsItsTitleAndItsPage) {
  const std::string head = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                           R"(, "im": {"host": "127.0.0.1", "port": 4200})";
  std::string error;
  // The broken entries are a title without a page, a section that is plain text, and a title that
  // is a number. The message must name app_setting, so that whoever edits the file can find the
  // entry.
  for (const char* broken : {R"("app_setting": {"about_text": "About"})", R"("app_setting": "about")",
                             R"("app_setting": {"about_text": 1, "about_page": "http://127.0.0.1:1/a"})"}) {
    EXPECT_FALSE(KQPEndpoints::apply(write(head + ", " + broken + "}"), &error)) << broken;
    EXPECT_NE(error.find("app_setting"), std::string::npos) << error;
  }
  EXPECT_TRUE(KQPEndpoints::apply(
      write(head + R"(, "app_setting": {"about_text": "About", "about_page": "http://127.0.0.1:1/a"}})"),
      &error))
      << error;
}

TEST_F(KQPEndpointsTest, ACircleListIsAnAddress) {
  const std::string head = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                           R"(, "im": {"host": "127.0.0.1", "port": 4200})";
  std::string error;
  // Both entries are well-formed JSON, so the refusal comes from the check on this key and the
  // message has to name it.
  for (const char* broken : {R"("microblog_circles": "")", R"("microblog_circles": 7)"}) {
    EXPECT_FALSE(KQPEndpoints::apply(write(head + ", " + broken + "}"), &error)) << broken;
    EXPECT_NE(error.find("microblog_circles"), std::string::npos) << error;
  }
  EXPECT_TRUE(KQPEndpoints::apply(
      write(head + R"(, "microblog_circles": "http://127.0.0.1:1/v0.1/circles"})"), &error))
      << error;
}

// The feedback account is a user id and a name; anything else is refused before the + menu offers it.
TEST_F(KQPEndpointsTest, AFeedbackAccountIsAUserIdWithAName) {
  const std::string head = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                           R"(, "im": {"host": "127.0.0.1", "port": 4200})";
  std::string error;
  // The id must be text: 1005 as a number is refused while "1005" passes. A slash inside it, as in
  // 10/05, is refused too, and so is an id without a name.
  for (const char* broken :
       {R"("im_feedback": {"uid": "1005"})", R"("im_feedback": {"uid": 1005, "name": "Help"})",
        R"("im_feedback": {"uid": "", "name": "Help"})", R"("im_feedback": {"uid": "10/05", "name": "Help"})",
        R"("im_feedback": "1005")"}) {
    EXPECT_FALSE(KQPEndpoints::apply(write(head + ", " + broken + "}"), &error)) << broken;
    EXPECT_NE(error.find("im_feedback"), std::string::npos) << error;
  }
  EXPECT_TRUE(
      KQPEndpoints::apply(write(head + R"(, "im_feedback": {"uid": "1005", "name": "Help"}})"), &error))
      << error;
}

TEST_F(KQPEndpointsTest, PointsTheUpdateCheckOfEveryStageAtTheFileAndABrokenEntryChangesNothing) {
  const std::string head = R"({"user_center": )" + userCenter("http://127.0.0.1:4100/uc") +
                           R"(, "im": {"host": "127.0.0.1", "port": 4200})";
  VXRCheckUpdate::resetSharedInstance();
  // Created before the file is applied and never handed to apply, so the new address can reach it
  // only through state that the instances share.
  VXRCheckUpdate checker;
  const auto before = checker.parseAPPStage(1);
  std::string error;
  EXPECT_FALSE(KQPEndpoints::apply(write(head + R"(, "app_update": 4900})"), &error));
  EXPECT_EQ(checker.parseAPPStage(1), before);
  ASSERT_TRUE(KQPEndpoints::apply(write(head + R"(, "app_update": "http://127.0.0.1:4900/"})"), &error))
      << error;
  // One address serves all four stages, with its final slash kept.
  for (const std::int64_t stage : {0, 1, 2, 3})
    EXPECT_EQ(checker.parseAPPStage(stage), "http://127.0.0.1:4900/") << stage;
  VXRCheckUpdate::resetSharedInstance();
}
