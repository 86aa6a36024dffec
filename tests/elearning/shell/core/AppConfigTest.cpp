#include "elearning/shell/core/AppConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/Object.h"
#include "platform/notify/Reachability.h"
#include "support/ShippedTexts.h"

namespace {

std::string entry(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><string>" + value + "</string>";
}
std::string section(const std::string& key, const std::string& entries) {
  return "<key>" + key + "</key><dict>" + entries + "</dict>";
}

class AppConfigTest : public ElearningCoreTest {
 protected:
  std::shared_ptr<AppConfig> config() { return AppConfig::shareInstance(); }
};

TEST_F(AppConfigTest, SectionsOverrideTheTopLevelAndEmptyTextsEraseNothing) {
  setEnvironment(1);
  writeConfig(entry("项目名称", "demo") + entry("HTTP_Url_Base", "https://top.example") +
              entry("Website", "https://site.example") + entry("appName", "Top") + entry("PlatCode", "pc") +
              entry("PlatCodeForiPhone", "pc-phone") + "<key>VideoQuality</key><integer>3</integer>" +
              "<key>LoginWebsiteHidden</key><true/>" +
              section("ProjectInfo-demo", entry("appName", "Demo") + entry("Website", "") +
                                              entry("HTTP_Url_BaseJob", "https://job.example")) +
              section("ProjectInfo-demo-测试", entry("appName", "Demo test") + entry("appScript", "s")));
  const auto c = config();
  EXPECT_EQ(c->appName, "Demo test");
  EXPECT_EQ(c->appScript, "s");
  EXPECT_EQ(c->website, "https://site.example");
  EXPECT_EQ(c->platCode, "pc-phone");
  EXPECT_EQ(c->httpUrlBase, "https://top.example");
  EXPECT_EQ(c->httpUrlBaseJob, "https://job.example");
  // No log address of its own: it follows the main one.
  EXPECT_EQ(c->httpUrlBaseLog, "https://top.example");
  EXPECT_TRUE(c->loginWebsiteHidden);
  EXPECT_FALSE(c->loginAppNameHidden);
  EXPECT_EQ(c->envType, 1);
  EXPECT_TRUE(c->enviIsDebug);
  EXPECT_FALSE(c->isVLCPlayer);
  ASSERT_TRUE(c->infoFromOvrin);

  // A section that moves the main address takes the services without addresses of their own along.
  writeConfig(entry("项目名称", "demo") + entry("HTTP_Url_Base", "https://top.example") +
              entry("HTTP_Url_BaseJob", "https://job.example") +
              section("ProjectInfo-demo-测试", entry("HTTP_Url_Base", "https://test.example")));
  EXPECT_EQ(config()->httpUrlBaseJob, "https://test.example");
  EXPECT_EQ(config()->httpUrlBaseLog, "https://test.example");
}

TEST_F(AppConfigTest, TheEnvironmentChoosesItsSectionsAndTheDocumentAddress) {
  const std::string file =
      entry("项目名称", "p") + entry("HTTP_Url_BaseDocument_Production", "https://doc") +
      entry("HTTP_Url_BaseDocument_Customer", "https://doc-customer") +
      entry("HTTP_Url_BaseDocument_Test", "https://doc-test") +
      section("ProjectInfo-p-vemk", entry("appName", "vemk")) +
      section("ProjectInfo-p-测试", entry("appName", "test")) +
      section("ProjectInfo-p-正式", entry("appName", "production")) +
      section("ProjectIDs", entry("ProjectId_Tolm", "t") + entry("ProjectId_Ravu", "r")) +
      section("ProjectIDs-vemk", entry("ProjectId_Ravu", "r16") + entry("ProjectId_Tolm", ""));
  struct Case {
    int environment;
    const char* document;
    bool debug;
    const char* appName;
    const char* ravu;
  };
  const std::vector<Case> cases = {
      {16, "https://doc-customer", false, "vemk", "r16"},
      {7, "https://doc-test", true, "test", "r"},
      {9, "https://doc", false, "production", "r"},
      {5, "https://doc", false, "", "r"},
  };
  for (const auto& c : cases) {
    setEnvironment(c.environment);
    writeConfig(file);
    EXPECT_EQ(config()->httpUrlBaseDocument, c.document) << c.environment;
    EXPECT_EQ(config()->enviIsDebug, c.debug) << c.environment;
    EXPECT_EQ(config()->appName, c.appName) << c.environment;
    EXPECT_EQ(config()->projectId_Ravu, c.ravu) << c.environment;
    EXPECT_EQ(config()->projectId_Tolm, "t") << c.environment;
  }
  EXPECT_FALSE(AppConfig::KQPEnvironmentIsProduction());  // still 5
  setEnvironment(8);
  EXPECT_TRUE(AppConfig::KQPEnvironmentIsProduction());

  const std::vector<std::pair<int, const char*>> texts = {
      {1, "测试"}, {2, "测试"},  {6, "测试"}, {7, "测试"},  {5, "预生产"}, {8, "正式"},
      {9, "正式"}, {-1, "正式"}, {10, "aws"}, {16, "vemk"}, {3, "正式"}};
  for (const auto& [environment, text] : texts)
    EXPECT_EQ(AppConfig::getEnvironmentType(environment), text);
}

TEST_F(AppConfigTest, TheComponentDecidesProjectIdAndClientCredentials) {
  const std::string file = entry("ProjectId", "from-file") + entry("ClientID", "file-client");
  setEnvironment(8);
  writeConfig(file);
  // Without the component's properties they are absent whatever the file says.
  EXPECT_EQ(config()->projectId, "");
  EXPECT_EQ(config()->clientID, "");

  declareComponent(
      R"({"appid": 42, "clientid": "c", "appclient": "secret", "pre_appid": "", "pre_clientid": "pc"})");
  EXPECT_EQ(config()->projectId, "42");
  EXPECT_EQ(config()->clientID, "c");
  EXPECT_EQ(config()->clientSecret, "secret");

  setEnvironment(5);
  declareComponent(
      R"({"appid": "a", "clientid": "c", "appclient": "secret", "pre_appid": "", "pre_clientid": "pc"})");
  EXPECT_EQ(config()->projectId, "a");  // an empty pre_ form does not replace it
  EXPECT_EQ(config()->clientID, "pc");
  EXPECT_EQ(config()->clientSecret, "secret");
}

TEST_F(AppConfigTest, TheClientSecretIsNeverWrittenOut) {
  writeConfig(entry("HTTP_Url_Base", "https://top.example"));
  declareComponent(R"({"appid": "a", "appclient": "VERYSECRET"})");
  const auto c = config();
  EXPECT_EQ(c->clientSecret, "VERYSECRET");
  EXPECT_EQ(c->description().find("VERYSECRET"), std::string::npos);
  const std::string all = joinedLog();
  EXPECT_NE(all.find("AppConfig.plist取值完毕 "), std::string::npos) << all;
  EXPECT_EQ(all.find("VERYSECRET"), std::string::npos) << all;
}

TEST_F(AppConfigTest, WithoutTheFileNothingIsRead) {
  declareComponent(R"({"appid": "a"})");
  const auto c = config();
  EXPECT_EQ(c->projectId, "");
  EXPECT_EQ(c->httpUrlBase, "");
  EXPECT_EQ(c->envType, 0);
  EXPECT_NE(joinedLog().find("AppConfig.plist 下没找到文件"), std::string::npos) << joinedLog();
  // A new read after the file appeared sees it.
  writeConfig(entry("HTTP_Url_Base", "https://top.example"));
  EXPECT_EQ(config()->httpUrlBase, "https://top.example");
}

TEST_F(AppConfigTest, VideoQualityIsTheConfiguredOneOnWifiOnly) {
  writeConfig("<key>VideoQuality</key><integer>3</integer>");
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  EXPECT_EQ(config()->videoQuality(), plat::Value(3));
  reachability->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  EXPECT_EQ(config()->videoQuality(), plat::Value(1));
}

TEST_F(AppConfigTest, WithoutAConfiguredQualityWiFiUsesTheStandardOne) {
  writeConfig("");
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  EXPECT_EQ(config()->videoQuality(), plat::Value(1));
}

TEST_F(AppConfigTest, TheAlternativePlayerIsThereWhenItsClassIs) {
  plat::ClassFactory::shared().registerClass<plat::Object>("VLCPlayerController");
  EXPECT_TRUE(config()->isVLCPlayer);
  plat::ClassFactory::shared().unregisterClass("VLCPlayerController");
}

TEST_F(AppConfigTest, TheShippedDevelopmentFileServesLoopbackOnly) {
  plat::Bundle::main().setResourcePath(campus::test::shippedResources());
  AppConfig::deleteInstance();
  const auto c = config();
  for (const std::string* base :
       {&c->httpUrlBase, &c->httpUrlBaseJob, &c->httpUrlBaseLog, &c->httpUrlBaseDocument})
    EXPECT_EQ(base->rfind("http://127.0.0.1:", 0), 0u) << *base;
  EXPECT_EQ(c->clientSecret, "");
}

}  // namespace
