// The headless UI's own titles show in the device's language, from the shipped table.
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/SystemStrings.h"
#include "support/ShippedTexts.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class SystemStringsTest : public ScreenTest {
 protected:
  // Changes only the languages and keeps the device's other facts. The tests call it before they
  // make a control, so that each title is looked up in the new language.
  void speak(const char* language) {
    auto facts = Device::current();
    facts.preferredLanguages = {language};
    Device::set(facts);
  }
};

TEST_F(SystemStringsTest, TheUIsOwnButtonsSpeakTheDevicesLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> titles;  // done, cancel, back, choose
  };
  for (const Case& c : {Case{"zh-Hans-CN", {"完成", "取消", "返回", "选取"}},
                        Case{"en-GB", {"Done", "Cancel", "Back", "Choose"}}}) {
    speak(c.language);
    std::vector<std::string> shown;
    // The titles are gathered in the order of Case::titles, done, cancel, back, choose, since the
    // two lists are compared whole.
    shown.push_back(BarButtonItem(BarButtonItem::SystemItem::Done).title());
    shown.push_back(SearchBar().cancelButton()->currentTitle());
    auto first = std::make_shared<ViewController>();
    auto nav = ui.showInNavigation(first);
    // A back button needs a second screen on the stack. Neither screen has a title, so the button
    // shows the system's own word.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    // The push is not animated and the driver is not settled here, so the bar is laid out by hand
    // before its button is read.
    nav->navigationBar()->layoutIfNeeded();
    shown.push_back(nav->navigationBar()->backButton()->currentTitle());
    auto cropper =
        std::make_shared<ImageCropViewController>(Image(), ImageCropViewController::CropMode::Square);
    (void)cropper->view();
    shown.push_back(cropper->chooseButton()->currentTitle());
    EXPECT_EQ(shown, c.titles) << c.language;
  }
  // A title no table holds shows its English key.
  EXPECT_EQ(SystemStrings::text("Undo"), "Undo");
}

TEST_F(SystemStringsTest, ASearchThatFoundNothingSaysSoInTheDevicesLanguage) {
  for (const auto& [language, text] : {std::pair{"zh-Hans-CN", "无结果"}, std::pair{"en-GB", "No Results"}}) {
    speak(language);
    // The label gets its text when the table is made; no search or data source is needed to read
    // it.
    EXPECT_EQ(SearchResultsTableView().noResultsLabel()->text(), text) << language;
  }
}

TEST(SystemStrings, EveryTitleIsShippedInEachLanguage) {
  // Checks the shipped tables themselves, so a title missing in one language is found even if no
  // test here shows it.
  campus::test::expectShippedTexts(std::string(SystemStrings::kBundleName) + ".bundle",
                                   {"Done", "Cancel", "Edit", "Save", "Search", "Refresh", "Trash", "Back",
                                    "Choose", "Take Photo", "return", "Send", "No Results"});
}

}  // namespace
