// The drawn keyboard's return key says what it does for the field typed into.
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/screen/KeyboardLayout.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class KeyboardLayoutTest : public ScreenTest {};

// Runs both fields through each language and compares the return key's labels in the order they
// were typed into.
TEST_F(KeyboardLayoutTest, TheReturnKeyNamesWhatItDoesInTheDevicesLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> titles;  // a search field's, a plain field's
  };
  for (const Case& c : {Case{"zh-Hans-CN", {"搜索", "换行"}}, Case{"en-GB", {"Search", "return"}}}) {
    // Changes only the language and keeps the device's other facts. It is set before the fields
    // and the keyboard are made.
    auto facts = Device::current();
    facts.preferredLanguages = {c.language};
    Device::set(facts);
    auto search = std::make_shared<SearchBar>(Rect{{0, 20}, {320, 44}});
    auto plain = std::make_shared<TextField>(Rect{{0, 80}, {320, 30}});
    window->addSubview(search);
    window->addSubview(plain);
    std::vector<std::string> shown;
    // The search field comes first, as in the titles.
    for (const std::shared_ptr<Responder>& typedInto :
         {std::shared_ptr<Responder>(search->searchField()), std::shared_ptr<Responder>(plain)}) {
      // The layout is asked for after the field takes focus, since the key's label depends on
      // which field is being typed into.
      ASSERT_TRUE(typedInto->becomeFirstResponder());
      const auto keyboard = KeyboardLayout::forWindow(*window);
      ASSERT_TRUE(keyboard);
      // Found by its key, because the label is what changes.
      const auto enter = std::find_if(keyboard->keys.begin(), keyboard->keys.end(),
                                      [](const KeyboardLayout::Key& key) { return key.key == "Enter"; });
      ASSERT_NE(enter, keyboard->keys.end());
      shown.push_back(enter->label);
    }
    EXPECT_EQ(shown, c.titles) << c.language;
    // Clears the window, so the next language starts with fresh fields.
    search->removeFromSuperview();
    plain->removeFromSuperview();
  }
}

}  // namespace
