// The category chooser (the search component's style 1) as a person uses it: type a keyword, read
// the three category rows, tap one and land on the full search page limited to that category.

#include <fstream>

#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchCategoryLogicImp.h"
#include "im/ui/search/CommonSearch/View/IMCommonSearchCategoryCell.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

// Puts a search component of the chooser style into a host screen within a navigation controller,
// then works it as a person would, by tapping the field, typing and choosing a row. Tests call
// `make` first, since the other helpers reach the bar and the table through the component it
// creates.
class CategoryChooserTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt(
"CommonSearch_Category_Find_Person_Title" = "Find people";
"CommonSearch_Category_Find_Group_Title" = "Find groups";
"CommonSearch_Category_Find_PublicAccount_Title" = "Find accounts";
)txt";
    resetResources();
    // Added so that the first row has a real icon, whose name the layout test reads back.
    addSkinImage("chat_search_icon_man.png");
    host = std::make_shared<plat::ViewController>();
    navigation = ui->showInNavigation(host);
    ui->settle();
  }
  // May be called repeatedly in one test; the new component replaces the old one, and the helpers
  // then use the new bar and table.
  void make(std::int64_t options, std::int64_t recent, std::int64_t userCellStyle = 0) {
    component = CommonSearchComponent::initWithController(host, options, recent, 1, userCellStyle);
    // frame() is taken as a copy here, so the moved frame has to be set back on the bar.
    auto frame = component->searchBar()->frame();
    frame.origin.y = 64;
    component->searchBar()->setFrame(frame);
    host->view()->addSubview(component->searchBar());
    ui->settle();
  }
  // Adds to what the field already holds and does not replace it: "w" followed by "x" gives "wx".
  void type(const std::string& text) {
    ASSERT_TRUE(ui->type(component->searchBar()->searchField(), text)) << ui->lastFailure();
    ui->settle();
  }
  std::shared_ptr<plat::TableView> table() const {
    return component->searchController()->searchResultsTableView();
  }
  // Null when the row has no cell or the cell is of another class, so callers check it before use.
  std::shared_ptr<IMCommonSearchCategoryCell> row(long r) const {
    return std::dynamic_pointer_cast<IMCommonSearchCategoryCell>(table()->cellForRow({0, r}));
  }
  // Taps a category and answers the page it opened.
  std::shared_ptr<IMPlaceholderViewController> choose(long r) {
    // EXPECT and not ASSERT, because a function that returns a value can't use ASSERT, which
    // returns without one.
    EXPECT_TRUE(ui->selectRow(table(), 0, r)) << ui->lastFailure();
    ui->runAnimations();
    // Read after the animations have run, so that the pushed page is on top. Null if that page is
    // not a placeholder, as when a test installs its own page factory.
    return std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  }

  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<CommonSearchComponent> component;
};

TEST_F(CategoryChooserTest, TheFirstCharacterShowsThreeCategoriesEachWithTheKeyword) {
  make(0x3F, 0xF);
  ASSERT_TRUE(ui->tap(component->searchBar()->searchField()));
  ui->settle();
  EXPECT_EQ(table()->numberOfRows(0), 0) << "no keyword, no rows";
  type("w");
  ASSERT_EQ(table()->numberOfRows(0), 3);
  const std::vector<std::string> titles = {"Find people", "Find groups", "Find accounts"};
  for (long r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const auto cell = row(r);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->categoryNameLabel()->text(), titles[static_cast<std::size_t>(r)]);
    EXPECT_EQ(cell->searchTextLabel()->text(), "w");
    EXPECT_EQ(table()->rectForRow({0, r}).height(), 44);
    // Icon, title and keyword side by side, 10 points apart.
    EXPECT_EQ(cell->categoryAvatar()->frame(), (plat::Rect{{10, 7}, {30, 30}}));
    // The title starts 10 points after the icon: 10 + 30 + 10 = 50. The icon is centred in the
    // row, as (44 - 30) / 2 = 7.
    EXPECT_EQ(cell->categoryNameLabel()->frame().x(), 50);
    EXPECT_EQ(cell->searchTextLabel()->frame().x(), cell->categoryNameLabel()->frame().maxX() + 10);
  }
  EXPECT_EQ(row(0)->categoryAvatar()->image().name(), "chat_search_icon_man.png");
  // Typing on changes the shown keyword in place.
  type("x");
  EXPECT_EQ(row(1)->searchTextLabel()->text(), "wx");
  // Deleting it all hides the rows.
  ASSERT_TRUE(ui->type(component->searchBar()->searchField(), ""));
  // Two deletions for the two characters of "wx". The rows go when the last character does.
  component->searchBar()->searchField()->deleteBackward();
  component->searchBar()->searchField()->deleteBackward();
  ui->settle();
  EXPECT_EQ(table()->numberOfRows(0), 0);
}

// Each row keeps the options its category can use: the person row passes options & 0x23, the group
// row options & 0x05 and the account row options & 0x19. The recent types are cut down to 0x1, 0x2
// and 0x4 in the same way. With options 0x03 and recent types 0x5, row 2 passes 0x01 and 0x4. The
// recent option 0x01 stays even when no recent type is left.
TEST_F(CategoryChooserTest, EachCategoryOpensTheSearchPageWithItsOwnOptions) {
  struct Case {
    std::int64_t options, recent;
    long row;
    std::int64_t passedOptions, passedRecent;
  };
  const std::vector<Case> cases = {
      {0x3F, 0xF, 0, 0x23, 0x1}, {0x3F, 0xF, 1, 0x05, 0x2}, {0x3F, 0xF, 2, 0x19, 0x4},
      {0x03, 0x5, 2, 0x01, 0x4}, {0x03, 0x1, 2, 0x01, 0x0}, {0x3F, 0x0, 0, 0x23, 0x0},
      {0x03, 0x0, 1, 0x01, 0x0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.options) + "/" + std::to_string(c.recent) + " row " +
                 std::to_string(c.row));
    make(c.options, c.recent);
    ASSERT_TRUE(ui->tap(component->searchBar()->searchField()));
    type("zhang");
    const auto page = choose(c.row);
    ASSERT_TRUE(page) << ui->describe();
    // No page factory is installed in this test, so a placeholder is opened that records the class
    // name and arguments it was asked for.
    EXPECT_EQ(page->className(), "IMCommonSearchViewController");
    EXPECT_EQ(page->arguments()["searchString"].stringValue(), "zhang");
    EXPECT_EQ(page->arguments()["options"].longLongValue(), c.passedOptions);
    EXPECT_EQ(page->arguments()["recentTypeOptions"].longLongValue(), c.passedRecent);
    EXPECT_FALSE(page->arguments()["isMultiSelected"].boolValue());
    EXPECT_TRUE(page->arguments()["titleText"].isNull());
    // Returns to the host and ends the search, so the next component starts from the same state.
    navigation->popToRootViewController(false);
    ui->settle();
    component->searchController()->setActive(false);
  }
}

TEST_F(CategoryChooserTest, TheSearchPageGetsTheCallbacksAndCanCloseTheSearch) {
  std::optional<IMCommonSearchViewControllerArguments> opened;
  // Takes the place of the real page and keeps the arguments, which lets the test call the
  // callbacks as the page would.
  CommonSearchScreens::shared().commonSearchViewController =
      [&](const IMCommonSearchViewControllerArguments& a) {
        opened = a;
        return std::make_shared<plat::ViewController>();
      };
  make(0x3F, 0xF, 1);
  std::vector<std::uint64_t> chosen;
  component->setOnUserCellClickBlock([&](std::uint64_t uid) { chosen.push_back(uid); });
  component->setIsSelectedForUser([](std::uint64_t) { return 1L; });
  ASSERT_TRUE(ui->tap(component->searchBar()->searchField()));
  type("li");
  choose(0);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->isMultiSelected);
  // The page's link to the host is weak, so it must be locked to compare and does not keep the
  // host alive.
  EXPECT_EQ(opened->sourceSearchViewController.lock(), host);
  ASSERT_TRUE(opened->onUserCellClickBlock && opened->isSelectedForUser && opened->cancelBlock);
  // No group callback was set on the component, so the page gets an empty one. A page must test a
  // callback before calling it.
  EXPECT_FALSE(opened->onGroupCellClickBlock);
  opened->onUserCellClickBlock(42);
  EXPECT_EQ(chosen, (std::vector<std::uint64_t>{42}));
  EXPECT_EQ(opened->isSelectedForUser(42), 1);
  EXPECT_TRUE(component->searchController()->isActive());
  // Opening the page leaves the search active underneath; it ends when the page calls this.
  opened->cancelBlock();
  ui->settle();
  EXPECT_FALSE(component->searchController()->isActive());
}

TEST_F(CategoryChooserTest, ACellFollowsItsRowModel) {
  auto model = std::make_shared<IMCommonSearchCategoryCellViewModel>();
  model->setCategoryName("People");
  auto cell = std::make_shared<IMCommonSearchCategoryCell>();
  // Takes the model's present values at once; changes made to the model afterwards reach the
  // labels without any draining.
  cell->setViewModel(model);
  EXPECT_EQ(cell->categoryNameLabel()->text(), "People");
  model->setSearchText("abc");
  model->setCategoryName("Persons");
  EXPECT_EQ(cell->searchTextLabel()->text(), "abc");
  EXPECT_EQ(cell->categoryNameLabel()->text(), "Persons");
  // A cell given another row stops following the first.
  auto other = std::make_shared<IMCommonSearchCategoryCellViewModel>();
  // The new row has no texts, so the labels are cleared, and the cell stops observing the old row.
  // Otherwise a reused cell would go on showing the keyword of a row it has left.
  cell->setViewModel(other);
  model->setSearchText("zzz");
  EXPECT_EQ(cell->searchTextLabel()->text(), "");
  EXPECT_FALSE(model->hasObservers("searchText"));
  // Destroying the cell must end its observation as well, since the row model lives on.
  cell.reset();
  EXPECT_FALSE(other->hasObservers("searchText"));
}

// The table outlives the chooser here, so data source and delegate must both read as null once the
// chooser is destroyed.
TEST_F(CategoryChooserTest, TheChooserLetsGoOfItsTableWhenItGoes) {
  auto table = std::make_shared<plat::TableView>();
  auto imp = IMCommonSearchCategoryLogicImp::initWithTableView(table, host, 3, 1);
  EXPECT_EQ(table->dataSource(), std::dynamic_pointer_cast<plat::TableViewDataSource>(imp));
  // The separators begin at 50 points, in line with the titles, leaving the icon column clear.
  EXPECT_EQ(table->separatorInset(), (plat::EdgeInsets{0, 50, 0, 0}));
  imp.reset();
  EXPECT_FALSE(table->dataSource());
  EXPECT_FALSE(table->tableDelegate());
}

}  // namespace
