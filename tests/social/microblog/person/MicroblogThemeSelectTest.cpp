// The topic picker: checks of a typed topic, favourites kept in order in the per-user file (and
// taken over once from the legacy place), the hot topics, swipe to delete and what the
// composer receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PersonFixture.h"
#include "platform/base/Text.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/microblog/person/MicroblogThemeSelectViewController.h"

namespace {

using plat::Value;
using Picker = MicroblogThemeSelectViewController;

// Stands in for the composer and keeps the received topics in order. It is a plat::Object too,
// which lets it travel to the picker inside the Value dictionary.
class Chosen : public plat::Object, public MicroblogThemeSelectViewControllerDelegate {
 public:
  void didSelectTheTheme(const std::string& theme) override { themes.push_back(theme); }
  std::vector<std::string> themes;
};

// The constructor signs in before a picker exists, because the favourites file lies in the folder
// of the signed-in user. Tests write that file first and then open the picker on it.
class ThemeSelectTest : public PersonTest {
 protected:
  ThemeSelectTest() { signInWithToken(kMe); }
  // Made the way the composer makes it.
  std::shared_ptr<Picker> open() {
    Picker::registerScreen();
    // The two organisation ids differ, 3 and 4, so a mix-up between them would show in the
    // recorded hot topic request.
    auto picker = std::dynamic_pointer_cast<Picker>(MicroblogScreenFactory::create(
        Picker::kScreen, Value::dictionary({{"delegate", Value(chosen)}, {"orgId", 3}, {"vOrgId", 4}})));
    EXPECT_EQ(picker->orgId(), 3u);
    showPage(picker);
    return picker;
  }
  static void writeList(const std::string& path, const std::vector<std::string>& topics) {
    Value list = Value::array();
    for (const auto& t : topics)
      list.push_back(Value(t));
    // The parent folder may not exist yet in a fresh user folder, and the write needs it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(plat::AtomicFile::write(path, list.toPropertyList()));
  }
  // A file that cannot be read gives a null Value, which differs from an empty array, so a missing
  // file is not taken for an empty list.
  static Value readList(const std::string& path) {
    const auto bytes = plat::AtomicFile::read(path);
    return bytes ? Value::fromPropertyList(*bytes) : Value();
  }
  // Types the text and taps the add button; the hint shown, "" when none.
  std::string add(Picker& picker, const std::string& text) {
    picker.textField()->setText(text);
    EXPECT_TRUE(ui.tap(picker.addButton())) << ui.lastFailure();
    ui.settle();
    std::string hint;
    // Read and taken away, so the next tap reaches the button.
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(picker.view())) {
      hint = hud->detailsLabelText();
      hud->removeFromSuperview();
    }
    return hint;
  }
  std::string themeFile() const { return userFolder(kMe) + "/plist/favoriteTheme.plist"; }

  // One recorder serves each picker a test opens, so its topics add up over them.
  std::shared_ptr<Chosen> chosen = std::make_shared<Chosen>();
};

TEST_F(ThemeSelectTest, ATypedTopicPassesTheChecksInOrderOrShowsTheFirstFailingHint) {
  const auto picker = open();
  std::string chinese40, chinese41;
  // Each of these characters takes three bytes in UTF-8, so the 40 that are accepted make 120
  // bytes: the limit does not count bytes up to 40.
  for (int i = 0; i < 40; ++i)
    chinese40 += "跑";
  chinese41 = chinese40 + "跑";
  struct Case {
    std::string text;
    const char* hint;  // nullptr: accepted
  };
  // The rows share one picker and depend on their order: the last is a duplicate only because a+b
  // was accepted before, and only after its blanks are trimmed. 43 letters weigh just 22 in the
  // weighted length, yet they are refused while 40 Chinese characters weighing 40 pass, so that
  // length is not the sole bound.
  for (const Case& c : std::vector<Case>{{"   \n ", Picker::kEmptyKey},
                                         {"a-b", Picker::kForbiddenKey},
                                         {"a；b", Picker::kForbiddenKey},
                                         {"a【b", Picker::kForbiddenKey},
                                         {"a.b", Picker::kForbiddenKey},
                                         {"a|b", Picker::kForbiddenKey},
                                         {"a+b", nullptr},
                                         {"a_b", nullptr},
                                         {chinese40, nullptr},
                                         {chinese41, Picker::kTooLongKey},
                                         {std::string(42, 'q'), nullptr},
                                         {std::string(43, 'w'), Picker::kTooLongKey},
                                         {std::string(81, 'e'), Picker::kTooLongKey},
                                         {"  a+b ", Picker::kDuplicateKey}}) {
    SCOPED_TRACE(c.text);
    const std::string hint = add(*picker, c.text);
    if (c.hint) {
      EXPECT_EQ(hint, text(c.hint));
      // A refused text stays in the field exactly as typed, blanks included, so the user can
      // correct it. An accepted one clears the field and goes to the front of the list, trimmed.
      EXPECT_EQ(picker->textField()->text(), c.text);
    } else {
      EXPECT_EQ(hint, "");
      ASSERT_FALSE(picker->dataArray().empty());
      EXPECT_EQ(picker->dataArray().front(), plat::text::trimWhitespaceAndNewlines(c.text));
      EXPECT_EQ(picker->textField()->text(), "");
    }
  }
  // Newest first, and just the four accepted rows; no refused text has left a trace.
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{std::string(42, 'q'), chinese40, "a_b", "a+b"}));
}

// Two ASCII characters or blanks make one, and an odd half is rounded up: abc is 1.5 and gives 2,
// 81 letters are 40.5 and give 41. Blanks count between other characters, but a text of nothing
// but blanks gives 0.
TEST_F(ThemeSelectTest, TheWeightedLengthCountsNonAsciiAsOneAndAsciiAndBlanksAsHalves) {
  std::string letters79blank = std::string(40, 'a') + " " + std::string(39, 'b');
  // The last row is the ideographic space. It is not ASCII, so it counts as 1 even alone, unlike
  // the three plain blanks.
  for (const auto& [text, length] :
       std::vector<std::pair<std::string, std::int64_t>>{{"", 0},
                                                         {"   ", 0},
                                                         {"a", 1},
                                                         {"ab", 1},
                                                         {"abc", 2},
                                                         {std::string(80, 'a'), 40},
                                                         {std::string(81, 'a'), 41},
                                                         {letters79blank, 40},
                                                         {"跑步", 2},
                                                         {"跑 a", 2},
                                                         {"\u3000", 1}})
    EXPECT_EQ(Picker::lengthOfContentAsSinaWeibo(text), length) << text;
}

TEST_F(ThemeSelectTest, ChoosingAFavouriteMovesItFirstAndTheFileHoldsTheOrderAfterClosing) {
  writeList(themeFile(), {"one", "two", "three"});
  const auto picker = open();
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"one", "two", "three"}));
  // Typing a topic that is already there is refused and leaves the order alone; choosing its row
  // is what moves a favourite to the front.
  EXPECT_EQ(add(*picker, "two"), text(Picker::kDuplicateKey));
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"one", "two", "three"}));

  ASSERT_TRUE(ui.selectRow(picker->contentTableView(), 0, 2));
  ui.settle();
  // The delegate gets the topic between # signs, while the list and the file hold the bare text.
  EXPECT_EQ(chosen->themes, (std::vector<std::string>{"#three#"}));
  // Choosing closes the picker. After that it may have no navigation controller, and the null used
  // in that case differs from the picker as well.
  EXPECT_NE(picker->navigationController() ? picker->navigationController()->topViewController() : nullptr,
            picker);
  // The file is awaited, as the new order may reach it later than the screen closes. The chosen
  // topic moves and the other two keep their order.
  ASSERT_TRUE(until([&] {
    return readList(themeFile()) == Value::array({"three", "one", "two"});
  })) << readList(themeFile()).toJSON();
}

TEST_F(ThemeSelectTest, ASwipeDeletesAFavouriteAndOnlyFavouritesCanBeEdited) {
  writeList(themeFile(), {"one", "two"});
  const auto picker = open();
  const auto table = picker->contentTableView();
  EXPECT_EQ(picker->titleForDeleteConfirmation(*table, {0, 0}), text(Picker::kDeleteKey));
  // Section 0 holds the favourites and section 1 the hot topics, which come from the service and
  // cannot be deleted here.
  EXPECT_FALSE(picker->canEditRow(*table, {1, 0}));
  table->commitEditing({0, 0});
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"two"}));
  // The table must lose its row together with the list; if the two disagreed, the next layout
  // would ask for a topic that is not there.
  EXPECT_EQ(table->numberOfRows(0), 1);
  // The file is read only after the picker has closed and its work has settled, since that is when
  // the list must be in it.
  picker->navigationController()->popViewController(false);
  ui.settle();
  EXPECT_EQ(readList(themeFile()), Value::array({"two"}));
}

TEST_F(ThemeSelectTest, TheLegacyListIsReadOnceAndItsFolderDeleted) {
  const std::string folder = documents() + "/Microblog";
  std::filesystem::create_directories(folder);
  // There is no slash in this path: the legacy file lies beside the folder, with the folder's name
  // at the front of its own. Deleting the folder therefore leaves the file in place.
  writeList(folder + "favoriteTheme", {"old", "older"});
  writeList(themeFile(), {"current"});
  auto picker = open();
  EXPECT_EQ(picker->microBlogDir(), folder);
  // With both the folder and the legacy file present, the legacy list wins over the current file.
  // Closing the picker then writes it there, replacing the entry "current".
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"old", "older"}));
  EXPECT_FALSE(std::filesystem::exists(folder));
  picker->navigationController()->popViewController(false);
  ui.settle();
  EXPECT_EQ(readList(themeFile()), Value::array({"old", "older"}));

  // Next time only the current file counts, although the legacy file is still there.
  window->setRootViewController(nullptr);
  ui.settle();
  // A third content, different from both earlier lists, shows which file was read. The folder is
  // gone by now, and without it the legacy file is not looked at.
  writeList(themeFile(), {"new"});
  picker = open();
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"new"}));

  // A legacy folder without the legacy file: the current file, and the folder goes.
  window->setRootViewController(nullptr);
  ui.settle();
  std::filesystem::remove(folder + "favoriteTheme");
  std::filesystem::create_directories(folder);
  picker = open();
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"new"}));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(ThemeSelectTest, HotTopicsMakeASecondSectionOnlineAndNoneOffline) {
  // A file with an element that is not text keeps only the texts.
  std::filesystem::create_directories(std::filesystem::path(themeFile()).parent_path());
  ASSERT_TRUE(plat::AtomicFile::write(themeFile(), Value::array({"a", 5, "b"}).toPropertyList()));
  auto picker = open();
  EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"a", "b"}));
  const auto table = picker->contentTableView();
  ASSERT_EQ(hotTopics->calls.size(), 1u);
  EXPECT_EQ(hotTopics->calls[0].what, "count");
  EXPECT_EQ(hotTopics->calls[0].size, 20u);
  EXPECT_EQ(hotTopics->calls[0].vOrgId, 4u);
  // The request is still open, so there is just the favourites section; the second one appears
  // with the answer.
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(picker->titleForHeader(*table, 0), text(Picker::kFavouritesHeaderKey));
  MicroblogTopicList answer;
  MicroblogTopic hot;
  hot.topicName = "hot one";
  answer.topicList = {hot};
  hotTopics->calls[0].success(answer);
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(picker->titleForHeader(*table, 1), text(Picker::kHotHeaderKey));
  // Hot topics come without # signs and get them for display, in the same form the delegate
  // receives.
  EXPECT_EQ(table->cellForRow({1, 0})->textLabel()->text(), "#hot one#");
  ASSERT_TRUE(ui.selectRow(table, 1, 0));
  ui.settle();
  EXPECT_EQ(chosen->themes, (std::vector<std::string>{"#hot one#"}));
  window->setRootViewController(nullptr);
  ui.settle();

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // Removed only after the former picker has gone, because closing may write the file again. With
  // no favourites left, the remaining section has no header title.
  std::filesystem::remove(themeFile());
  picker = open();
  // The count is still that of the first picker: offline, the second one sends no request, and so
  // its hot section is missing.
  EXPECT_EQ(hotTopics->calls.size(), 1u);
  EXPECT_EQ(picker->contentTableView()->numberOfSections(), 1);
  EXPECT_EQ(picker->titleForHeader(*picker->contentTableView(), 0), std::nullopt);
}

}  // namespace
