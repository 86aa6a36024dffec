// The chat-menu model: placeholders filled while a menu is read (values percent-encoded, keys
// only get the device id), nested sub-buttons, and writing back the filled values.
#include <gtest/gtest.h>

#include "CommonTestSupport.h"
#include "im/ui/common/PublicAccountMenuInfo.h"
#include "support/LogCapture.h"

namespace {

using plat::Value;

class MenuTest : public CommonUITest {
 protected:
  MenuTest() {
    auto facts = plat::Device::current();
    facts.identifierForVendor = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    plat::Device::set(facts);
  }
  static void signInAs(std::uint64_t uid, const std::string& nick) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName(nick);
    auto current = UCManager::newCurrentUser();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  // A button as its bar shows it: named "n" unless the JSON names it.
  static PublicAccountMenuInfo read(const std::string& json) {
    Value button = Value::fromJSON(json);
    if (!button.contains("name")) button.set("name", "n");
    const auto menu = PublicAccountMenuInfo::fromJSON(button);
    EXPECT_TRUE(menu) << json;
    return menu.value_or(PublicAccountMenuInfo{});
  }
};

TEST_F(MenuTest, PlaceholdersAreFilledAndEncodedWhileAMenuIsRead) {
  signInAs(42, "Tom & #uid# Jerry");
  struct Case {
    std::string json;
    std::optional<std::string> url;
    std::optional<std::string> key;
  };
  const std::vector<Case> cases = {
      {R"({"url": "http://h/p?a=#uid#&b=#uid#"})", "http://h/p?a=42&b=42", std::nullopt},
      {R"({"key": "K_#uid#_#udid#"})", std::nullopt, "K_#uid#_6F9619FF-8B86-D011-B42D-00C04FC964FF"},
      {R"({"url": "http://h/?n=#username#&u=#uid#"})", "http://h/?n=Tom%20%26%20%23uid%23%20Jerry&u=42",
       std::nullopt},
      {R"({"url": "http://h/?d=#udid#"})", "http://h/?d=6F9619FF-8B86-D011-B42D-00C04FC964FF", std::nullopt},
      {R"({"url": "http://h/plain", "key": "plain"})", "http://h/plain", "plain"},
      {R"({"url": null, "key": null})", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto menu = read(c.json);
    EXPECT_EQ(menu.url, c.url) << c.json;
    EXPECT_EQ(menu.key, c.key) << c.json;
  }
}

TEST_F(MenuTest, WithoutASignedInUserTheUidIsZeroAndTheNameEmpty) {
  UCManager::setCurrentUser(nullptr);
  EXPECT_EQ(read(R"({"url": "u=#uid#&n=#username#"})").url, std::optional<std::string>("u=0&n="));
}

TEST_F(MenuTest, NestedSubButtonsMapAndWriteBackTheFilledValues) {
  signInAs(7, "Ann");
  const auto menu = read(R"({"type": "view", "name": "Top", "extra": 1, "sub_buttons": [
      {"type": "click", "name": "Mid", "key": "mid", "sub_buttons": [
          {"type": "view", "name": "Leaf", "url": "http://h/?u=#uid#"}]},
      {"type": "click", "name": "Other", "key": "o"}]})");
  ASSERT_TRUE(menu.subButtons);
  ASSERT_EQ(menu.subButtons->size(), 2u);
  const auto& mid = (*menu.subButtons)[0];
  ASSERT_TRUE(mid.subButtons);
  ASSERT_EQ(mid.subButtons->size(), 1u);
  EXPECT_EQ((*mid.subButtons)[0].url, std::optional<std::string>("http://h/?u=7"));
  EXPECT_FALSE((*menu.subButtons)[1].subButtons);

  const Value written = menu.toJSON();
  EXPECT_EQ(written["sub_buttons"][0]["sub_buttons"][0]["url"].stringValue(), "http://h/?u=7");
  EXPECT_FALSE(written.contains("extra"));
  EXPECT_EQ(PublicAccountMenuInfo::fromJSON(written), menu);

  const auto buttons = PublicAccountMenuInfo::menuWithJSONArray(
      Value::fromJSON(R"([{"name": "a"}, 3, {"name": 5}, {"url": "u"}, {"name": null}, {"name": "b"}])"));
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1].name, std::optional<std::string>("b"));
}

TEST_F(MenuTest, AWriteForAnUnknownKeyIsLoggedAndIgnored) {
  LogCapture logs;
  PublicAccountMenuInfo menu;
  menu.setValueForKey("name", Value("A"));
  menu.setValueForKey("colour", Value("red"));
  menu.setValueForKey("name", Value());
  EXPECT_FALSE(menu.name);
  EXPECT_NE(logs.all().find("setValue:forUndefinedKey:\tkey:colour, value:\"red\""), std::string::npos);
}

}  // namespace
