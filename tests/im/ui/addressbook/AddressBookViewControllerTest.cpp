/*
 * Checks the address book's home page: which entry buttons it shows and where, what its search is
 * given, how it sits as a tab root or pushed, and which pages the buttons open. The layout test
 * runs over combinations of component properties and screen widths, and the last test measures the
 * drawn titles with the shipped texts in two languages. Screen width, texts and properties are set
 * before the page is opened, since the page is laid out from them. The search maker is replaced by
 * one that records its arguments for the tests to compare.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/AddressBookViewController.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/app/Device.h"
#include "platform/ui/TextMetrics.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVCommon.h"

namespace {

// One combination of the component's properties at one screen width, and the home it gives.
struct HomeCase {
  double width;
  // True takes the friend features away: no "Friends" button and no embedded friends list.
  bool closeFriend;
  bool orgTree;
  bool searchOrgTree;
  std::vector<std::string> buttons;
  // The first button's x and the distance between two buttons' left edges.
  double left;
  // The gap between two buttons plus the button's own width of 44. Four buttons at 320 with 26
  // free at each side leave 320 - 228 = 92 for three gaps, so the step is 30.67 + 44 = 74.67 and
  // the last button ends at 294, 26 from the edge.
  double step;
  // 47 whenever searchOrgTree is set, whatever closeFriend says; otherwise 13 with the friends
  // closed and 15 with them open.
  std::int64_t searchOptions;
};

// Becomes part of the test's name, for example W320_friends_org_searchOrg. GoogleTest wants these
// names unique and made of letters, digits and underscores, so a new case must differ in the width
// or in one of the flags.
std::string describe(const ::testing::TestParamInfo<HomeCase>& info) {
  const auto& c = info.param;
  return "W" + std::to_string(static_cast<int>(c.width)) + (c.closeFriend ? "_noFriends" : "_friends") +
         (c.orgTree ? "_org" : "_noOrg") + (c.searchOrgTree ? "_searchOrg" : "");
}

class AddressBookHomeTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt("PublicAccountListViewController_the_public" = "Official Accounts";
"AddrBookView_header_lb_Title_Group" = "Groups";
"AddGroupMemberViewController_header_lb_Title_organization" = "Organisation";
"AddrBookView_body_lb_Title_Default" = "Contacts";
)txt";
    resetResources();
    CommonSearchScreens::shared().commonSearchAggregateLogicImp =
        [this](const auto&, const auto& controller, const auto&, std::int64_t options, std::int64_t recent) {
          searchHost = controller;
          // Keeps what the page passes in and returns a null logic object, so these tests cover
          // the request for a search and not the search itself.
          searchOptions = options;
          recentOptions = recent;
          return std::shared_ptr<IIMCommonSearchLogicImp>();
        };
  }
  void TearDown() override {
    // Drops the fixture's reference while the scripted SDK is still the shared one; the base class
    // takes that away.
    page.reset();
    AddressBookTest::TearDown();
  }
  void setScreenWidth(double width) {
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
    // Comes after the new facts are set, so that the measures are taken from the new width. Call
    // this helper before opening a page.
    qyv_initialUIScreenParam();
  }
  // Builds the JSON text for start(). The flags go in without quotes, as JSON booleans and not as
  // strings.
  static std::string properties(bool closeFriend, bool orgTree, bool searchOrgTree) {
    auto flag = [](bool on) { return on ? "true" : "false"; };
    return std::string(R"([{"name": "im_close_friend", "value": )") + flag(closeFriend) +
           R"(}, {"name": "im_orgtree_visable", "value": )" + flag(orgTree) +
           R"(}, {"name": "im_search_orgtree", "value": )" + flag(searchOrgTree) + "}]";
  }
  // Opens the page as the tab shell does: through the component's page "contact", as the root.
  void openAsTab() {
    const auto wrapper = manager()->getPage(KQPPageUri::pageURIWithURL("cmp://zad.av.uvariz.ed/contact"));
    ASSERT_TRUE(wrapper);
    // The cast gives null when the slot delivers some other controller, which the check below
    // reports.
    page = std::dynamic_pointer_cast<AddressBookViewController>(wrapper->getController());
    ASSERT_TRUE(page) << "the slot still makes a placeholder";
    navigation = ui->showInNavigation(page);
    settleAll();
  }
  void openPushed() {
    // Puts another page underneath first, so that the address book is not the root and has
    // somewhere to go back to.
    showSource();
    page = AddressBookViewController::create();
    navigation->pushViewController(page, false);
    settleAll();
  }
  std::vector<std::string> buttonTitles() const {
    std::vector<std::string> titles;
    for (const auto& button : page->entryButtons())
      titles.push_back(button->titleLable()->text());
    return titles;
  }

  std::shared_ptr<AddressBookViewController> page;
  plat::ViewControllerPtr searchHost;
  // A page that does not ask for a search leaves -1, a value no case expects.
  std::int64_t searchOptions = -1;
  std::int64_t recentOptions = -1;
};

class AddressBookHomeLayoutTest : public AddressBookHomeTest,
                                  public ::testing::WithParamInterface<HomeCase> {};

TEST_P(AddressBookHomeLayoutTest, ButtonsSearchAndHeadFollowTheProperties) {
  const auto& c = GetParam();
  setScreenWidth(c.width);
  start(properties(c.closeFriend, c.orgTree, c.searchOrgTree));
  openAsTab();

  EXPECT_EQ(buttonTitles(), c.buttons);
  const double lineHeight = RecentHeadToolView::getSystemFontLineHeight(14);
  for (std::size_t i = 0; i < page->entryButtons().size(); ++i)
    EXPECT_DOUBLE_EQ(page->entryButtons()[i]->frame().x(), c.left + c.step * static_cast<double>(i)) << i;
  // A button is a square of 44 with one line of 14 point text below it, so its height follows the
  // font instead of a fixed number.
  EXPECT_EQ(page->entryButtons()[0]->frame().size, (plat::Size{44, 44 + lineHeight}));
  EXPECT_EQ(page->entryButtons()[0]->frame().y(), 10);
  EXPECT_EQ(searchOptions, c.searchOptions);
  EXPECT_EQ(recentOptions, 15);
  // With the friends open the embedded friends list hosts the search; with them closed the page
  // does so itself.
  EXPECT_EQ(searchHost, c.closeFriend ? plat::ViewControllerPtr(page)
                                      : plat::ViewControllerPtr(page->friendListViewController()));
  // The head table heads the list: search bar and buttons, 129 high.
  EXPECT_EQ(page->headTableView()->frame().height(), 129);
  EXPECT_EQ(page->tableView()->tableHeaderView(), page->headTableView());
  EXPECT_EQ(page->headTableView()->tableHeaderView()->frame().height(), 44);
  EXPECT_EQ(static_cast<bool>(page->friendListViewController()), !c.closeFriend);
}

// The numbers taken off the width are the two margins of 26 plus 44 for each button: 52 + 176 =
// 228 for four, 52 + 132 = 184 for three. Two buttons are instead centred in the halves of the
// screen: at 320 the first starts at (160 - 44) / 2 = 58 and the second 160 further on, at 218.
INSTANTIATE_TEST_SUITE_P(
    Properties, AddressBookHomeLayoutTest,
    ::testing::Values(
        HomeCase{320,
                 false,
                 true,
                 true,
                 {"Friends", "Groups", "Organisation", "Official"},
                 26,
                 (320 - 228) / 3.0 + 44,
                 47},
        HomeCase{375,
                 false,
                 true,
                 false,
                 {"Friends", "Groups", "Organisation", "Official"},
                 26,
                 (375 - 228) / 3.0 + 44,
                 15},
        HomeCase{
            320, true, true, false, {"Groups", "Organisation", "Official"}, 26, (320 - 184) / 2.0 + 44, 13},
        HomeCase{
            375, true, true, true, {"Groups", "Organisation", "Official"}, 26, (375 - 184) / 2.0 + 44, 47},
        HomeCase{320, false, false, false, {"Friends", "Groups", "Official"}, 26, (320 - 184) / 2.0 + 44, 15},
        HomeCase{375, false, false, true, {"Friends", "Groups", "Official"}, 26, (375 - 184) / 2.0 + 44, 47},
        HomeCase{320,
                 true,
                 false,
                 false,
                 {"Groups", "Official"},
                 (160 - 44) / 2.0,
                 320 - (160 - 44) - 88 + 44,
                 13},
        HomeCase{375,
                 true,
                 false,
                 true,
                 {"Groups", "Official"},
                 (187.5 - 44) / 2.0,
                 375 - (187.5 - 44) - 88 + 44,
                 47}),
    describe);

TEST_F(AddressBookHomeTest, AsTabRootItLeavesTheTabBarAndHasNoBackButton) {
  start();
  openAsTab();
  // 554 high, against 603 when the page is pushed: the 49 is the room left for the tab bar.
  EXPECT_EQ(page->addrBookPanel()->frame().height(), 667 - 64 - 49);
  EXPECT_FALSE(page->navigationItem().leftBarButtonItem());
  EXPECT_EQ(page->navigationItem().title(), "Contacts");
  ASSERT_TRUE(page->navigationItem().rightBarButtonItem());
}

TEST_F(AddressBookHomeTest, PushedItHasABackButtonAndTheFullHeight) {
  start();
  openPushed();
  EXPECT_EQ(page->addrBookPanel()->frame().height(), 667 - 64);
  ASSERT_TRUE(page->navigationItem().leftBarButtonItem());
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItem()));
  // Lets the pop finish; the top controller is read only after that.
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), source);
}

TEST_F(AddressBookHomeTest, PlusOpensTheMenuAndASecondTapClosesIt) {
  start();
  openAsTab();
  EXPECT_FALSE(page->popUpMenuView());
  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItem())) << ui->lastFailure();
  const auto menu = page->popUpMenuView();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->superview());
  // Compares the number of items with the menu's own list for the same type, so the test does not
  // repeat their titles.
  EXPECT_EQ(menu->menuItems().size(), IMPopUpMenuView::menuItemsForType(63, true).size());
  // The menu now covers the window: the button's action again, as a second tap sends it.
  page->performSelector("onCreateGroup", plat::Value(), plat::Value());
  EXPECT_EQ(page->popUpMenuView(), menu) << "one menu for the page's life";
  // The closing runs on the manual clock, so the menu would still be in the window without this
  // step.
  advance(0.3);  // the closing animation
  EXPECT_FALSE(menu->superview());
}

TEST_F(AddressBookHomeTest, EntryButtonsPushTheirPagesWithTheBottomBarHidden) {
  start(properties(false, true, true));
  openAsTab();
  // In the order of the buttons on the screen. The properties above switch on both the friends and
  // the organisation, which gives the four buttons that the loop indexes.
  const std::vector<std::string> expected = {"FriendViewController", "IMMyGroupListViewController",
                                             "IMOrgViewController", "PublicAccountListViewController"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(ui->tap(page->entryButtons()[i])) << ui->lastFailure();
    ui->runAnimations();
    const auto top = navigation->topViewController();
    EXPECT_EQ(top->className(), expected[i]);
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    // Goes back without animation, so the next tap starts from the home page again.
    navigation->popViewController(false);
    ui->runAnimations();
  }
  // Between the buttons the head row does nothing.
  page->headTableView()->userSelectRow({0, 0});
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(AddressBookHomeTest, FriendFeaturesOnEmbedTheFriendsList) {
  // User and friendship are scripted before the page opens, so they are there when it asks for the
  // friends list.
  knowUser(2001, "Amy", "amy");
  fake->addFriend(2001);
  start();
  openAsTab();
  const auto friends = page->friendListViewController();
  ASSERT_TRUE(friends);
  // Both controllers share one table: what the page shows below its head is the friends list's own
  // table view.
  EXPECT_EQ(page->tableView(), friends->friendTableView());
  EXPECT_EQ(friends->friendArray().size(), 1u);
  EXPECT_EQ(friends->emptyView()->frame().y(), 44);
  EXPECT_EQ(page->tableView()->numberOfSections(), 1);
}

}  // namespace

// The shipped words of the entry row, in either language, at the narrow and the common screen:
// the public accounts' long English name is shortened whatever its case, and no title is drawn
// over another or off the screen; a title cut short is cut only where its room ends.
struct ShippedRowCase {
  // Set as the device's preferred language, so it is a language code such as "zh-Hans-CN" and not
  // a folder name.
  std::string language;
  double width;
  std::vector<std::string> titles;
  // Entries over the shipped ones (a title longer than its room).
  std::string entries;
};

class AddressBookShippedRowTest : public AddressBookHomeTest,
                                  public ::testing::WithParamInterface<ShippedRowCase> {};

TEST_P(AddressBookShippedRowTest, TheEntryTitlesStayApartAndOnTheScreen) {
  const auto& c = GetParam();
  // The shipped texts take the place of the short ones the fixture wrote, which is why the first
  // title here is "My friends" and not "Friends".
  campus::test::copyShippedTexts(resources);
  if (!c.entries.empty())
    campus::test::addTexts(resources, "IMSComponentBundle.bundle/Localizable.strings", c.entries);
  auto facts = plat::Device::current();
  facts.preferredLanguages = {c.language};
  plat::Device::set(facts);
  setScreenWidth(c.width);
  // Comes after the texts and the language are in place, so that the page reads both anew.
  resetResources();
  start(properties(false, true, true));
  openAsTab();
  EXPECT_EQ(buttonTitles(), c.titles);
  // Stops the test here if a button is missing, since the pitch below reads the first two.
  ASSERT_EQ(page->entryButtons().size(), 4u);
  const double pitch = page->entryButtons()[1]->frame().x() - page->entryButtons()[0]->frame().x();
  double previousRight = 0;
  for (const auto& button : page->entryButtons()) {
    const auto& title = button->titleLable();
    // Converted to window coordinates, because each title's own frame is relative to its button
    // and could not be compared with its neighbour's.
    const plat::Rect drawn = title->convertRectTo(title->bounds(), nullptr);
    EXPECT_GE(drawn.minX(), previousRight) << title->text();
    EXPECT_LE(drawn.maxX(), c.width) << title->text();
    const double whole = std::ceil(plat::TextMetrics::width(title->text(), title->font()));
    // Narrower than the text needs means that the title is cut. That is accepted only if it fills
    // its share of the row up to 4 points: at 320 the pitch is 74.67, so a cut title must be at
    // least 70.67 wide.
    if (drawn.width() < whole) {
      EXPECT_GE(drawn.width(), pitch - 4) << title->text() << " is cut with room to spare";
    }
    // The next title may start no further left than this edge, which rules out an overlap.
    previousRight = drawn.maxX();
  }
}

// Listed from left to right as the buttons stand, since the test compares the order as well.
const std::vector<std::string> kEnglishRow{"My friends", "Groups", "Organization", "Official"};
const std::vector<std::string> kChineseRow{"我的好友", "群组", "组织架构", "公众号"};

INSTANTIATE_TEST_SUITE_P(
    Languages, AddressBookShippedRowTest,
    ::testing::Values(
        ShippedRowCase{"en", 375, kEnglishRow, ""}, ShippedRowCase{"en", 320, kEnglishRow, ""},
        ShippedRowCase{"zh-Hans-CN", 375, kChineseRow, ""},
        ShippedRowCase{"zh-Hans-CN", 320, kChineseRow, ""},
        ShippedRowCase{
            "en",
            320,
            {"My friends", "Groups", "Organization chart", "Official"},
            R"("AddGroupMemberViewController_header_lb_Title_organization" = "Organization chart";)"}),
    [](const auto& info) {
      // The suffix keeps the names apart: two cases are English at 320, and the one with its own
      // entries becomes EnglishW320LongTitle.
      return std::string(info.param.language == "en" ? "English" : "Chinese") + "W" +
             std::to_string(static_cast<int>(info.param.width)) +
             (info.param.entries.empty() ? "" : "LongTitle");
    });
