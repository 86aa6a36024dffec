// The configuration readers and the declaration reader over shipped-like resource folders.
#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "container/KQPBundle.h"
#include "container/KQPJSONComponentParserImp.h"
#include "container/KQPWendel.h"

namespace {

const char* const kEnvError = "环境变量配置有误，请检查wendel/app/config.json文件";
const char* const kConfigError = "解析配置文件失败，请检查wendel/app/config.json文件";

// One config.json and what the three readers make of it; envError tells whether the environment
// error is logged.
struct ConfigCase {
  const char* config;  // the whole config.json, or nullptr for no file
  int stage;
  int client;
  int env;
  bool envError;
};

class ConfigurationReaders : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigurationReaders, ReadStageClientAndEnvironment) {
  ContainerFixture f;
  const auto& c = GetParam();
  // For nullptr no file is written at all, which tests a missing file rather than an empty one.
  if (c.config) f.writeConfig(c.config);
  EXPECT_EQ(KQPWendel::getStageType(), c.stage);
  EXPECT_EQ(KQPWendel::getStageClientType(), c.client);
  EXPECT_EQ(KQPWendel::getEnvironmnent(), c.env);
  EXPECT_EQ(f.log.contains(kqplog::Error, kEnvError), c.envError) << c.config;
  // The environment is read once: the error line is not repeated.
  KQPWendel::getEnvironmnent();
  // At most one line even after two reads; a row with a usable environment has none.
  EXPECT_LE(f.log.errors().size(), 1u);
}

// Stage and client names are matched exactly, so "Release" gives 0. The same word can have another
// number in each: "release" is stage 3 but client 4. The environment may be a number or a string
// of digits ("9" gives 9); a missing or unusable one, and also the number 3, gives 8 and the error
// line.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigurationReaders,
    ::testing::Values(
        ConfigCase{R"({"stage": "dev", "env_client": "dev", "env": 1})", 1, 1, 1, false},
        ConfigCase{R"({"stage": "debug", "env_client": "test", "env": 2})", 2, 2, 2, false},
        ConfigCase{R"({"stage": "release", "env_client": "preproduction", "env": 5})", 3, 3, 5, false},
        ConfigCase{R"({"stage": "aws", "env_client": "release", "env": 16})", 4, 4, 16, false},
        ConfigCase{R"({"stage": "Release", "env_client": "aws", "env": "9"})", 0, 5, 9, false},
        ConfigCase{R"({"stage": "RELEASE", "env_client": "party", "env": 10})", 0, 6, 10, false},
        ConfigCase{R"({"stage": 3, "env_client": "Dev", "env": 3})", 0, 0, 8, true},
        ConfigCase{R"({"stage": "dev", "env": true})", 1, 0, 8, true},
        ConfigCase{R"({"stage": "dev", "env": [9]})", 1, 0, 8, true},
        ConfigCase{R"({"stage": "dev", "env": "x"})", 1, 0, 8, true},
        ConfigCase{R"({"stage": "dev"})", 1, 0, 8, true}, ConfigCase{nullptr, 0, 0, 8, true}));

TEST(ContainerConfiguration, MalformedConfigIsLoggedAndReadsAsEmpty) {
  ContainerFixture f;
  f.writeConfig(R"({"stage": "release", "launcher": )");
  EXPECT_TRUE(KQPWendel::packageConfig().isNull());
  // The text breaks off after "launcher", so the whole file is refused: the stage reads 0 although
  // "release" stands before the break.
  EXPECT_EQ(KQPWendel::getStageType(), 0);
  EXPECT_TRUE(KQPWendel::getConfigWithKey("launcher").isNull());
  // Three reads, but one line: the failed parse is not tried or logged again.
  EXPECT_EQ(f.log.errors(), std::vector<std::string>{kConfigError});
}

TEST(ContainerConfiguration, FreeKeysAndTheFileIsReadOncePerProcess) {
  ContainerFixture f;
  f.writeConfig(R"({"launcher": "cmp://a.b/c", "custom": {"k": [1, 2]}})");
  EXPECT_EQ(KQPWendel::getConfigWithKey("custom")["k"][1].intValue(), 2);
  EXPECT_TRUE(KQPWendel::getConfigWithKey("absent").isNull());
  // Written after the first read, so the next check still sees the old launcher.
  f.writeConfig(R"({"launcher": "cmp://changed/c"})");
  EXPECT_EQ(KQPWendel::getConfigWithKey("launcher").stringValue(), "cmp://a.b/c");
}

struct LanguageCase {
  std::vector<std::string> preferred;
  std::vector<std::string> shipped;
  std::string expected;  // the folder found, "" for none
};

class LanguageFolder : public ::testing::TestWithParam<LanguageCase> {};

// Each shipped folder's file holds the folder's own name, so the value read under "which" tells
// which folder was chosen.
TEST_P(LanguageFolder, ChoosesByPreferenceThenEnglishThenChinese) {
  ContainerFixture f;
  const auto& c = GetParam();
  for (const auto& folder : c.shipped)
    f.write("wendel/" + folder + "/app/config.json", R"({"which": ")" + folder + "\"}");
  // Also drops the cached folder and configuration, so the reads below choose anew.
  ContainerFixture::setPreferredLanguages(c.preferred);
  EXPECT_EQ(KQPWendel::getConfigWithKey("which").stringValue(), c.expected);
  // The directory is asked for as well: both ways must agree on the folder, or both find none.
  const auto main = KQPBundle::kqp_mainDirectory();
  EXPECT_EQ(main.empty() ? "" : std::filesystem::path(main).filename().string(), c.expected);
}

// Script and region do not have to match: "zh-Hans-CN" and "zh-Hant" both find zh-CN, and "id-ID"
// finds id. A language without a folder, such as "fr-FR", or no preference at all falls back to
// en, then to zh-CN when en is not shipped.
INSTANTIATE_TEST_SUITE_P(Table, LanguageFolder,
                         ::testing::Values(LanguageCase{{"zh-Hans-CN"}, {"zh-CN", "en"}, "zh-CN"},
                                           LanguageCase{{"zh-Hant"}, {"zh-CN", "en"}, "zh-CN"},
                                           LanguageCase{{"id-ID"}, {"zh-CN", "id", "en"}, "id"},
                                           LanguageCase{{"th"}, {"zh-CN", "th", "en"}, "th"},
                                           LanguageCase{{"fr-FR"}, {"zh-CN", "en"}, "en"},
                                           LanguageCase{{"pt-BR"}, {"zh-CN"}, "zh-CN"},
                                           LanguageCase{{"th"}, {"zh-CN", "en"}, "en"},
                                           LanguageCase{{}, {"zh-CN", "en"}, "en"},
                                           LanguageCase{{"en"}, {}, ""}));

TEST(ComponentDeclarations, EntriesPropertiesAndHandlers) {
  ContainerFixture f;
  // The announcements come first, the build list second. Ids are compared without the white space
  // around their parts: " com.x\n" with "a " is still com.x.a, since the doubled backslash reaches
  // the JSON as its escape for a line break.
  f.writeDeclarations(
      R"([
        {"component": )" +
          componentJson("com.x", "a") + R"(, "ios": "OldClass"},
        {"component": )" +
          componentJson(" com.x\\n", "a ") + R"(, "ios": "ClassA"},
        {"component": )" +
          componentJson("com.x", "gone") + R"(, "ios": "Gone"},
        {"component": )" +
          componentJson("com.x", "gone") + R"(},
        {"component": )" +
          componentJson("com.x", "announced_only") + R"(, "ios": "Never"}
      ])",
      R"([
        {"component": )" +
          componentJson(" com.x ", "a") + R"(,
         "properties": [{"name": "empty"}, {"name": "off", "value": false}, {"name": "nil", "value": null},
                        {"name": "n", "value": 1}, {"name": "n", "value": 2}, {"value": "no name"}],
         "event": [{"name": "e1", "handlers": [
                      {"component": )" +
          componentJson("com.x", "b") + R"(, "handler": "h0", "sync": 0},
                      {"component": )" +
          componentJson("com.x", "a") + R"(, "handler": "h1", "sync": 1},
                      {"component": )" +
          componentJson("com.x", "a") + R"(, "handler": "h2", "sync": 2},
                      {"component": )" +
          componentJson("com.x", "a") + R"(, "handler": "h3", "sync": "1"},
                      {"component": )" +
          componentJson("com.x", "a") + R"(, "handler": "h4"}]},
                   {"name": "e2", "handlers": []}]},
        {"component": )" +
          componentJson("com.x", "gone") + R"(},
        {"component": )" +
          componentJson("com.x", "a") + R"(, "properties": [{"name": "n", "value": 3}]},
        {"component": {"namespace": "com.x"}, "properties": []},
        "not an object"
      ])");
  KQPJSONComponentParserImp parser;
  parser.parse();
  const auto& entries = parser.getComponentEntries();
  // Three of the five build elements are usable. An announcement without a build element,
  // "announced_only", gives no entry.
  ASSERT_EQ(entries.size(), 3u);

  const auto& a = entries[0];
  EXPECT_EQ(a.nameSpace, " com.x ");  // kept as written
  EXPECT_EQ(a.name, "a");
  EXPECT_EQ(a.entryClass, "ClassA");  // the later announcement of the same id wins
  EXPECT_EQ(a.href, "");
  // A property without a value reads as an empty string, while a null one stays declared as null.
  EXPECT_EQ(a.properti["empty"], plat::Value(""));
  EXPECT_EQ(a.properti["off"], plat::Value(false));
  EXPECT_TRUE(a.properti.contains("nil"));
  EXPECT_TRUE(a.properti["nil"].isNull());
  EXPECT_EQ(a.properti["n"].intValue(), 2);
  // empty, off, nil and n: the second n replaced the first, and the property without a name was
  // left out.
  EXPECT_EQ(a.properti.size(), 4u);

  // All five come from e1; e2 has an empty handler list and adds none.
  ASSERT_EQ(a.handlerEventInfos.size(), 5u);
  // Each row is id, method and synchronous flag. The flag is true for 1, "1" and a missing "sync",
  // and false for 0 and 2. The first handler belongs to another component than the one declaring
  // it.
  const std::vector<std::tuple<std::string, std::string, bool>> expected = {{"com.x.b", "h0", false},
                                                                            {"com.x.a", "h1", true},
                                                                            {"com.x.a", "h2", false},
                                                                            {"com.x.a", "h3", true},
                                                                            {"com.x.a", "h4", true}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& info = a.handlerEventInfos[i];
    EXPECT_EQ(info.wantReristerEventName, "e1");
    EXPECT_EQ(info.wantReristerId, std::get<0>(expected[i]));
    EXPECT_EQ(info.handlerEventDealWithMethod, std::get<1>(expected[i]));
    EXPECT_EQ(info.isSyncRegister, std::get<2>(expected[i])) << i;
  }

  // An announcement without "ios" removes the class; a duplicate id gives a second entry.
  EXPECT_EQ(entries[1].entryClass, "");
  EXPECT_TRUE(entries[1].properti.empty());
  EXPECT_EQ(entries[2].properti["n"].intValue(), 3);
  // Unusable elements are logged and skipped.
  EXPECT_EQ(f.log.errors().size(), 2u);
}

TEST(ComponentDeclarations, MissingOrMalformedFilesAreLoggedAndGiveNothing) {
  ContainerFixture f;
  {
    KQPJSONComponentParserImp parser;
    parser.parse();
    EXPECT_TRUE(parser.getComponentEntries().empty());
    EXPECT_EQ(f.log.errors().size(), 2u);  // both files missing
  }
  f.log.clear();
  // The first text is valid JSON but not a list, the second is cut off; each counts as one error.
  f.writeDeclarations("{}", "[{");
  KQPJSONComponentParserImp parser;
  parser.parse();
  EXPECT_TRUE(parser.getComponentEntries().empty());
  EXPECT_EQ(f.log.errors().size(), 2u);
}

}  // namespace
