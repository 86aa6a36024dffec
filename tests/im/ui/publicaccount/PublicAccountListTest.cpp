// The subscribed-account list page and its view model: categories by register type, alphabetical
// sections by index letters, follow changes reported twice taking effect once, the empty state,
// and a row that opens the account's chat.
#include <gtest/gtest.h>

#include "PublicAccountPagesTestSupport.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/publicaccount/PublicAccountListViewController.h"
#include "im/ui/publicaccount/PublicAccountListViewModel.h"
#include "im/ui/publicaccount/PublicAccountSearchComponent.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using Page = PublicAccountListViewController;
using Model = PublicAccountListViewModel;

// Drives the subscribed-account list page through a scripted SDK and checks what the user would
// see. A test fills sdk->subscribed, calls open() to push the real page, then changes things
// through the provider or through server notices. The results are read back as two short texts:
// categories() from the view model and sections() from the page's arrays. Both read the page that
// open() stores, so open() has to come first. SDK answers to follow and unfollow calls arrive when
// the test calls answerAll().
IMSOfficialAccount account(std::uint64_t pspId, const std::string& spellIndex,
                           const std::string& registerType = "") {
  auto a = officialAccount(pspId);
  a.spellIndex = spellIndex;
  a.registerType = registerType;
  return a;
}

class PublicAccountListTest : public PublicAccountPagesTest {
 protected:
  std::shared_ptr<Page> open() {
    // The page is made by the IMScreens factory, and the cast gives null if that factory yields
    // another type. It is pushed onto a plain root controller, so the stack holds two controllers
    // once open() returns.
    page = std::dynamic_pointer_cast<Page>(IMScreens::shared().publicAccountListViewController());
    navc = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navc->pushViewController(page, false);
    ui.runAnimations();
    return page;
  }
  std::vector<std::string> categories() const {
    std::vector<std::string> names;
    // A missing category list and an empty one both read as no categories here.
    for (const auto& category : page->viewModel()->categoryList().value_or(std::vector<Model::CategoryPtr>{}))
      names.push_back(category->categoryName().value_or("") + ":" +
                      std::to_string(category->publicAccountInfos().size()));
    return names;
  }
  // "A:2,3 #:4": section titles with the ids of their rows, in order.
  std::string sections() const {
    std::string shown;
    // The title is taken with the index of the data array, so the page has to keep dataArray and
    // sectionTitleArray the same length and in the same order.
    for (std::size_t s = 0; s < page->dataArray().size(); ++s) {
      if (!shown.empty()) shown += " ";
      shown += page->sectionTitleArray()[s] + ":";
      for (std::size_t r = 0; r < page->dataArray()[s].size(); ++r)
        shown += (r ? "," : "") + std::to_string(page->dataArray()[s][r]->publicId().value_or(0));
    }
    return shown;
  }

  std::shared_ptr<Page> page;
  std::shared_ptr<plat::NavigationController> navc;
};

TEST_F(PublicAccountListTest, RegisterTypesGoToThreeCategoriesInSortOrder) {
  // ASSOCIATION goes to the club category (1 and 5) and EDUCATIONAL to school (2). MEDIA and an
  // empty type both fall to colorful life (3 and 4), which gives the counts 2, 1, 2.
  sdk->subscribed = {account(1, "a", "ASSOCIATION"), account(2, "b", "EDUCATIONAL"), account(3, "c", "MEDIA"),
                     account(4, "d"), account(5, "e", "ASSOCIATION")};
  open();
  const std::string life = text(Model::kColorfulLifeKey), school = text(Model::kSchoolServicesKey),
                    club = text(Model::kClubActivityKey);
  EXPECT_EQ(categories(), (std::vector<std::string>{life + ":2", school + ":1", club + ":2"}));
  EXPECT_EQ(Model::getSortIndexForCategoryName(club), 2);
  // A name outside the three categories sorts after them: 3 follows the club category's 2.
  EXPECT_EQ(Model::getSortIndexForCategoryName(std::string("other")), 3);
}

TEST_F(PublicAccountListTest, SectionsComeFromTheIndexLettersWithOtherTextsUnderTheHash) {
  sdk->subscribed = {account(1, "abc"), account(2, "Abd"), account(3, ""),
                     account(4, "1st"), account(5, "张"),  account(6, "b", "EDUCATIONAL")};
  open();
  // "abc" and "Abd" share section A, yet 2 stands before 1: capital A has a lower character code
  // than small a, so "Abd" comes first. An empty text, a digit and a Chinese character go under
  // the hash, which stands last. Account 6 is educational and still gets section B, so sections
  // ignore categories.
  EXPECT_EQ(sections(), "A:2,1 B:6 #:3,4,5");
  EXPECT_FALSE(page->tableView()->isHidden());
  const auto index = page->sectionIndexTitles(*page->tableView());
  EXPECT_EQ(index, (std::vector<std::string>{plat::TableView::kIndexSearch, "A", "B", "#"}));
  // The search entry takes position 0 of the index, so letters sit one place further than their
  // sections: "A" is at 1 and leads to section 0. The search entry belongs to no section and gives
  // -1.
  EXPECT_EQ(page->sectionForSectionIndexTitle(*page->tableView(), "A", 1), 0);
  EXPECT_EQ(page->sectionForSectionIndexTitle(*page->tableView(), plat::TableView::kIndexSearch, 0), -1);

  // The last row of a section draws no separator.
  const auto cell = [&](long section, long row) {
    return page->cellForRow(*page->tableView(), plat::IndexPath::forRow(row, section));
  };
  EXPECT_FALSE(cell(0, 0)->contentView()->viewWithTag(Page::kLineTag)->isHidden());
  EXPECT_TRUE(cell(0, 1)->contentView()->viewWithTag(Page::kLineTag)->isHidden());
  EXPECT_EQ(cell(0, 0)->contentView()->viewWithTagAs<plat::Label>(Page::kNameTag)->text(), "account 2");
}

TEST_F(PublicAccountListTest, ChangesReportedTwiceTakeEffectOnce) {
  sdk->subscribed = {account(1, "a")};
  open();
  // The user's own follow, then the server's notice of it.
  sdk->accountAnswer = account(2, "b", "EDUCATIONAL");
  sdk->subscribed.push_back(*sdk->accountAnswer);
  // The info passed in has no register type, while the SDK's record says EDUCATIONAL. The school
  // category expected at the end shows that the page goes by the SDK's record.
  provider()->subscribePublicAccount(infoOf(account(2, "b")), nullptr, nullptr);
  sdk->answerAll();
  notice(33, 2);
  // The operation's answer and notice 33 both name account 2. Adding it for each would give three
  // entries.
  EXPECT_EQ(page->viewModel()->publicAccountInfoList().size(), 2u);
  EXPECT_EQ(sections(), "A:1 B:2");

  // An unfollow reported by the operation and the notice removes one account, once.
  sdk->idAnswer = 1;
  provider()->unsubscribePublicAccount(infoOf(account(1, "a")), nullptr, nullptr);
  sdk->answerAll();
  // Takes account 1 out of the SDK's list and sends notice 34, the second report of an unfollow
  // that the page has already applied.
  unfollowElsewhere(1);
  EXPECT_EQ(sections(), "B:2");
  EXPECT_EQ(categories(), std::vector<std::string>{text(Model::kSchoolServicesKey) + ":1"});
}

TEST_F(PublicAccountListTest, TheLastAccountOfACategoryTakesItAndTheLastOfAllShowsTheEmptyView) {
  auto enterprise = account(3, "c");
  enterprise.type = IMSOfficialAccount::kTypeEnterprise;
  // The enterprise account has no register type, so it counts under colorful life beside account
  // 1. Account 2 is alone in its category, which disappears with it.
  sdk->subscribed = {account(1, "a"), account(2, "b", "EDUCATIONAL"), enterprise};
  open();
  unfollowElsewhere(2);
  EXPECT_EQ(categories(), std::vector<std::string>{text(Model::kColorfulLifeKey) + ":2"});
  // Leaving an enterprise account is reported as un-collected.
  provider()->onMessageReceived(officialAccountNotice(44, plat::Value::dictionary({{"psp_id", 3}})));
  // The enterprise account is still in sdk->subscribed at this point, because only the notice was
  // sent for it. The list can end up empty only if the page removes accounts by the notice instead
  // of reading the SDK's list again.
  unfollowElsewhere(1);
  EXPECT_TRUE(categories().empty());
  EXPECT_TRUE(page->tableView()->isHidden());
  EXPECT_EQ(page->emptyView()->lbTitle->text(), text("PublicAccountListViewController_Empty_List"));
  EXPECT_EQ(page->emptyView()->imageView->image().name(), "general_not_icon_public");
  // With no accounts the index loses its search entry too, not just the letters.
  EXPECT_TRUE(page->sectionIndexTitles(*page->tableView()).empty());
}

TEST_F(PublicAccountListTest, ACancelledAccountStaysInItsPlaceInItsNewState) {
  sdk->subscribed = {account(1, "a"), account(2, "a"), account(3, "a")};
  open();
  // The SDK's record has to change before the notice goes out, since the notice carries nothing
  // but its type and the account id.
  sdk->subscribed[1].status = IMSOfficialAccount::kStatusCancelled;
  notice(37, 2);
  // All three accounts have the same index letter, so removing account 2 and appending it again
  // would show as "A:1,3,2".
  EXPECT_EQ(sections(), "A:1,2,3");
  EXPECT_TRUE(page->viewModel()->publicAccountInfoList()[1]->isCancel());
}

TEST_F(PublicAccountListTest, ARowOpensTheAccountsChatAndTheAddButtonTheDiscoveryPage) {
  sdk->subscribed = {account(7, "a")};
  open();
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 0));
  ui.runAnimations();
  // The root, the list page and the chat make three.
  ASSERT_EQ(navc->viewControllers().size(), 3u);
  EXPECT_EQ(PublicAccountCoordinatingController::conversationOfChatPage(navc->topViewController()), "a7");
  // Back to the list page first, so that the add button acts from the top of the stack.
  navc->popViewController(false);
  page->rightAddButtonClick();
  ui.runAnimations();
  EXPECT_EQ(navc->topViewController()->className(), "PublicAccountAddViewController");
}

// The search and the first row stand below the navigation bar, where a tap reaches them.
TEST_F(PublicAccountListTest, TheSearchAndTheFirstRowAreBelowTheBar) {
  sdk->subscribed = {account(1, "a")};
  open();
  ui.settle();
  const plat::ViewPtr search = page->searchComponent()->searchBar();
  // Asks the table itself rather than the page's data source, because the position on screen is
  // what is measured below.
  const auto row = page->tableView()->cellForRow(plat::IndexPath::forRow(0, 0));
  ASSERT_TRUE(row);
  for (const plat::ViewPtr& view : {search, plat::ViewPtr(row)}) {
    std::string why;
    EXPECT_TRUE(ui.canTap(view, &why)) << why;
    EXPECT_GE(view->convertRectTo(view->bounds(), nullptr).minY(), 64);
  }
}

TEST_F(PublicAccountListTest, AFailedLoadLeavesTheEmptyViewAndPullToRefreshComesWithTheFirstAppearance) {
  sdk->listError = HTTPOperationHelper::errorWithCode("IMSDK/PSP_INIT");
  open();
  EXPECT_TRUE(page->tableView()->isHidden());
  // The loading flag has to drop after a failure as well as after a success.
  EXPECT_FALSE(page->viewModel()->isLoading());
  // The error is cleared and the account added before the refresh, so the second load finds
  // different data than the first.
  sdk->listError.reset();
  sdk->subscribed = {account(1, "a")};
  ASSERT_TRUE(PullToRefresh::refreshControl(*page->tableView()));
  QYV_beginRefreshing(*page->tableView());
  ui.runAnimations();
  // Lets queued work finish before the table and the refresh control are checked.
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(page->tableView()->isHidden());
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->tableView())->isRefreshing());
}

}  // namespace
