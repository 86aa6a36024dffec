// The local search over the subscribed accounts: what matches, in which order, the previews the
// rows show, results that follow an unfollow made elsewhere, and rows that open the chat.
#include <gtest/gtest.h>

#include "PublicAccountPagesTestSupport.h"
#include "im/ui/publicaccount/PublicAccountListLocalSearchViewModel.h"
#include "im/ui/publicaccount/PublicAccountListViewController.h"
#include "im/ui/publicaccount/PublicAccountLocalSearchCell.h"
#include "im/ui/publicaccount/PublicAccountSearchComponent.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/NavigationController.h"

namespace {

// Types into the search bar of the real list page and reads the matches back from the search
// component's view model. The fixture opens the page in its constructor, before a test has filled
// sdk->subscribed, so the accounts found must be picked up after the page opened. search() returns
// the matching ids in display order, and shown() reads them again later without a new search.
// cell() asks the component for a row of the current results, so it needs a search before it.
IMSOfficialAccount named(std::uint64_t pspId, const std::string& name, const std::string& spell = "",
                         const std::string& spellIndex = "") {
  auto a = officialAccount(pspId, name);
  a.spell = spell;
  a.spellIndex = spellIndex;
  return a;
}

class PublicAccountLocalSearchTest : public PublicAccountPagesTest {
 protected:
  PublicAccountLocalSearchTest() {
    page = PublicAccountListViewController::create();
    navc = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navc->pushViewController(page, false);
    ui.runAnimations();
    component = page->searchComponent();
  }
  std::vector<std::uint64_t> search(const std::string& typed) {
    // Clears what an earlier search left, so that the new text is not added to it.
    component->searchBar()->setText("");
    // Typing an empty text presses no key, so the filter is called directly for this case.
    if (typed.empty())
      component->filterContentForSearchText("");
    else
      ui.type(component->searchBar()->searchField(), typed);
    return shown();
  }
  std::vector<std::uint64_t> shown() const {
    std::vector<std::uint64_t> ids;
    // Results that are not set read the same as results without a match.
    for (const auto& info :
         component->viewModel()->searchResultArray().value_or(std::vector<IPublicAccountInfoPtr>{}))
      ids.push_back(info->publicId().value_or(0));
    return ids;
  }
  std::shared_ptr<plat::TableView> results() const {
    return component->searchController()->searchResultsTableView();
  }
  std::shared_ptr<PublicAccountLocalSearchCell> cell(long row) const {
    // The cast gives null if the component returns another kind of cell, and the tests use the
    // result without a check.
    return std::dynamic_pointer_cast<PublicAccountLocalSearchCell>(
        component->cellForRow(*results(), plat::IndexPath::forRow(row, 0)));
  }

  std::shared_ptr<PublicAccountListViewController> page;
  std::shared_ptr<plat::NavigationController> navc;
  std::shared_ptr<PublicAccountSearchComponent> component;
};

TEST_F(PublicAccountLocalSearchTest, MatchesNameSpellOrIndexLettersWhateverTheCase) {
  sdk->subscribed = {named(1, "Library News", "tushuguan", "tsg"), named(2, "体育部", "tiyubu", "tyb"),
                     named(3, "Canteen", "shitang", "st"), named(4, "Art Club")};
  struct Case {
    std::string text;
    std::vector<std::uint64_t> found;
  };
  // "ST" can match only the index letters of account 3, since "shitang" has no "st" in it, and
  // "tiyu" only the spell of account 2. " art" finds nothing although "art" finds "Art Club", so
  // the leading space counts as part of the text.
  const std::vector<Case> cases = {
      {"LIBRARY", {1}}, {"tiyu", {2}}, {"ST", {3}},  {"体育", {2}},
      {"", {}},         {" art", {}},  {"art", {4}}, {"appid", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(search(c.text), c.found) << "\"" << c.text << "\"";
  }
  // An empty result shows the empty view, titled with the typed text.
  search("nothing like it");
  EXPECT_EQ(component->numberOfRows(*results(), 0), 0);
  // The empty view is shown and hidden through its alpha: 1 here, 0 when there are matches.
  EXPECT_EQ(component->emptySearchView()->alpha(), 1);
  EXPECT_EQ(component->emptySearchView()->lbTitle->text(),
            plat::formatText(text("Search_Result_Empty"), {"nothing like it"}));
}

TEST_F(PublicAccountLocalSearchTest, ShorterNamesComeFirstAndEqualLengthsKeepTheListOrder) {
  sdk->subscribed = {named(1, "abcd"), named(2, "ab"), named(3, "abc1"), named(4, "ab体"), named(5, "xab")};
  // Length is counted in characters, not bytes: "ab体" has 3 characters but 5 bytes in UTF-8, and
  // by bytes it would come last. It ties with "xab" at 3 and keeps its earlier place, and the two
  // names of 4 follow in list order. "xab" also shows that a match inside the name ranks no lower
  // than one at its start.
  EXPECT_EQ(search("ab"), (std::vector<std::uint64_t>{2, 4, 5, 1, 3}));
}

TEST_F(PublicAccountLocalSearchTest, RowsShowTheLatestMessageAndMoveTheNameDownWithoutOne) {
  sdk->subscribed = {named(1, "news one"), named(2, "news")};
  // Previews are looked up by conversation id, and "a1" is the conversation of account 1. Account
  // 2 gets none, and its shorter name puts it in row 0.
  stateful->previews["a1"] = "the library opens at 8";
  ASSERT_EQ(search("news"), (std::vector<std::uint64_t>{2, 1}));
  EXPECT_EQ(component->numberOfRows(*results(), 0), 2);
  EXPECT_EQ(component->emptySearchView()->alpha(), 0);
  const auto withoutMessage = cell(0);
  const auto withMessage = cell(1);
  // The label frames are read below, so layout has to run first.
  withoutMessage->layoutIfNeeded();
  withMessage->layoutIfNeeded();
  EXPECT_EQ(withMessage->publicMsgLabel()->text(), "the library opens at 8");
  EXPECT_EQ(withMessage->publicNameLabel()->frame().minY(),
            PublicAccountLocalSearchCell::kNameTopWithMessage);
  EXPECT_EQ(withMessage->publicMsgLabel()->frame().minY(), 28);
  EXPECT_EQ(withoutMessage->publicMsgLabel()->text(), "");
  EXPECT_EQ(withoutMessage->publicNameLabel()->frame().minY(), PublicAccountLocalSearchCell::kNameTopAlone);
  // Row 0 is the one without a message, so the height does not shrink when the message is absent.
  EXPECT_EQ(component->heightForRow(*results(), plat::IndexPath::forRow(0, 0)), 57);
}

TEST_F(PublicAccountLocalSearchTest, AnAccountUnfollowedElsewhereLeavesTheResults) {
  sdk->subscribed = {named(1, "news"), named(2, "news two")};
  search("news");
  // No new text is typed after this. The notice alone has to take account 1 out of the results on
  // show.
  unfollowElsewhere(1);
  EXPECT_EQ(shown(), std::vector<std::uint64_t>{2});
  // A failed unfollow changes nothing.
  provider()->notifyCenter().notifyServiceClient(
      IPublicAccountDataProviderClient::kUnsubscribed, [](auto& client) {
        // This reports account 2, which is still in the results, as unsubscribed but with an
        // error. A client that looked at the id alone would remove it.
        client.onPublicAccountUnsubscribed(2, HTTPOperationHelper::errorWithCode("IMP/FAIL"));
      });
  EXPECT_EQ(shown(), std::vector<std::uint64_t>{2});
}

TEST_F(PublicAccountLocalSearchTest, ARowAndItsAvatarOpenTheChatAndTheLastRowHasNoLine) {
  sdk->subscribed = {named(1, "news"), named(2, "news two")};
  search("news");
  EXPECT_FALSE(cell(0)->lineView()->isHidden());
  EXPECT_TRUE(cell(1)->lineView()->isHidden());
  component->didSelectRow(*results(), plat::IndexPath::forRow(0, 0));
  ui.runAnimations();
  EXPECT_EQ(PublicAccountCoordinatingController::conversationOfChatPage(navc->topViewController()), "a1");
  // The first chat is still on top when the avatar is tapped, so the second one is pushed over it.
  // Root, list page and two chats make the four controllers counted below.
  cell(1)->onAvatarClick();
  ui.runAnimations();
  EXPECT_EQ(PublicAccountCoordinatingController::conversationOfChatPage(navc->topViewController()), "a2");
  EXPECT_EQ(navc->viewControllers().size(), 4u);
}

TEST_F(PublicAccountLocalSearchTest, ACellWithoutAnAccountIsEmptyAndItsAvatarTapDoesNothing) {
  auto empty = JWBaseTableViewCell::create<PublicAccountLocalSearchCell>();
  // The cell belongs to no table and has no account, so both the drawing and the tap have to cope
  // with null.
  empty->drawPublicCellWithPublicInfo(nullptr);
  EXPECT_EQ(empty->publicNameLabel()->text(), "");
  EXPECT_EQ(empty->publicAvatarView()->currentURL(), "");
  // There is nothing to compare afterwards; the test passes if the tap returns without a crash.
  empty->onAvatarClick();
}

}  // namespace
