/*
 * Checks the header above the recent list: the search bar, the optional row of tools and the skin
 * images around them. The properties passed to `start()` decide which search options are requested
 * and which tools appear, so parameterised tests pair a set of properties with the expected
 * result. Further tests open the page behind each tool and run the search callbacks with and
 * without skin images. Skin files must be in place before `start()` and `open()`.
 */
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "platform/ui/Window.h"

namespace {

using Strings = std::vector<std::string>;

class RecentSearchBarTest : public RecentTest {
 protected:
  void SetUp() override {
    RecentTest::SetUp();
    // Replaces the shared factory with one that notes its last two arguments and returns a null
    // pointer, so tests see what was requested without a real search behind it.
    CommonSearchScreens::shared().commonSearchAggregateLogicImp =
        [this](const auto&, const auto&, const auto&, std::int64_t options, std::int64_t recentTypes) {
          made.emplace_back(options, recentTypes);
          return std::shared_ptr<IIMCommonSearchLogicImp>();
        };
  }
  // The header tools as the tools row shows them: {title, x}.
  std::vector<std::pair<std::string, double>> tools() {
    // Empty when the page has no tools table, which lets callers compare without a null check of
    // their own.
    std::vector<std::pair<std::string, double>> out;
    ui->settle();
    if (!page->headerToolsTable()) return out;
    // The cell is requested for its side effect: the tools are read from the page afterwards, and
    // the returned cell itself is not used.
    page->headerToolsTable()->cellForRow({0, 0});
    for (const auto& tool : page->headTools())
      out.emplace_back(tool->titleLable()->text(), tool->frame().origin.x);
    return out;
  }
  // The data contains zero bytes, so it is written in binary mode with its length from `sizeof`,
  // not as a C string.
  void addGif(const std::string& name) {
    static const unsigned char gif[] = {'G', 'I',  'F',  '8',  '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0, 0,
                                        0,   0xff, 0xff, 0xff, '!', 0xf9, 4, 1, 0, 0,   0,    0, ',', 0, 0,
                                        0,   0,    1,    0,    1,   0,    0, 2, 2, 'D', 1,    0, ';'};
    std::ofstream(resources + "/zad.av.uvariz.ed_skin.bundle/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(gif), sizeof gif);
  }

  // One pair per call of the factory, in call order: the options, then the recent types.
  std::vector<std::pair<std::int64_t, std::int64_t>> made;
};

// `properties` is the JSON array given to `start()`, and `options` is the value the factory must
// then receive.
struct OptionsCase {
  const char* properties;
  std::int64_t options;
};

class RecentSearchOptionsTest : public RecentSearchBarTest,
                                public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(RecentSearchOptionsTest, TheSearchOptionsFollowTheProperties) {
  start(GetParam().properties);
  open();
  ASSERT_TRUE(page->commonSearchComponent());
  EXPECT_EQ(page->commonSearchComponent()->style(), 2);
  // Comparing the whole vector also proves that the factory was called exactly once.
  EXPECT_EQ(made, (std::vector<std::pair<std::int64_t, std::int64_t>>{{GetParam().options, 15}}));
  // Without the contact tab the list's header is the bare search bar.
  EXPECT_EQ(page->tableView()->tableHeaderView(), page->commonSearchComponent()->searchBar());
  EXPECT_FALSE(page->headerToolsTable());
}

// Switching the organisation tree off clears 0x20, taking 0x2F to 0x0F. Setting `im_close_friend`
// to true clears 0x02 as well and leaves 0x0D.
INSTANTIATE_TEST_SUITE_P(Properties, RecentSearchOptionsTest,
                         ::testing::Values(OptionsCase{"[]", 0x2F},
                                           OptionsCase{R"([{"name": "im_search_orgtree", "value": false}])",
                                                       0x0F},
                                           OptionsCase{R"([{"name": "im_search_orgtree", "value": false},
                                      {"name": "im_close_friend", "value": true}])",
                                                       0x0D}));

// The tools are listed from left to right as title and x position, so a missing tool, a wrong
// order and a wrong place all fail the same comparison.
struct ToolsCase {
  const char* properties;
  std::vector<std::pair<std::string, double>> tools;
};

class RecentHeaderToolsTest : public RecentSearchBarTest, public ::testing::WithParamInterface<ToolsCase> {};

const std::string kFriends = "AddrBookView_header_lb_Title_Friend_Default";
const std::string kOrg = "AddGroupMemberViewController_header_lb_Title_organization";
const std::string kGroups = "AddrBookView_header_lb_Title_Group";
// Shorter than the string "Official Accounts" that the test below installs, so the tool must cut
// the title down.
const std::string kPublic = "Official";

TEST_P(RecentHeaderToolsTest, TheToolsAndTheirPlacesFollowTheOrganisationAndFriendSwitches) {
  // The string has to be added and the resources reset before `start()`, so that the page is built
  // with it.
  std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
      << "\"PublicAccountListViewController_the_public\" = \"Official Accounts\";\n";
  resetResources();
  start(GetParam().properties);
  open();
  const auto table = page->headerToolsTable();
  ASSERT_TRUE(table);
  EXPECT_EQ(page->tableView()->tableHeaderView(), table);
  EXPECT_EQ(table->tag(), RecentViewController::kHeaderToolsTableTag);
  // The table has this size in all the cases, however many tools it holds.
  EXPECT_EQ(table->frame(), (plat::Rect{0, 0, 375, 149}));
  EXPECT_FALSE(table->isScrollEnabled());
  EXPECT_EQ(tools(), GetParam().tools);
  const double line = RecentHeadToolView::getSystemFontLineHeight(14);
  // The x position belongs to the case; the top, the width and the height are the same for every
  // tool.
  for (const auto& tool : page->headTools())
    EXPECT_EQ(tool->frame(), (plat::Rect{tool->frame().origin.x, 10, 44, 44 + line}));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, RecentHeaderToolsTest,
    ::testing::Values(
        ToolsCase{
            R"([{"name": "im_show_contact_tab", "value": true}, {"name": "im_orgtree_visable", "value": true}])",
            {{kFriends, 26}, {kGroups, 119}, {kOrg, 212}, {kPublic, 305}}},
        ToolsCase{
            R"([{"name": "im_show_contact_tab", "value": true}, {"name": "im_orgtree_visable", "value": true},
                      {"name": "im_close_friend", "value": true}])",
            {{kGroups, 26}, {kOrg, 165.5}, {kPublic, 305}}},
        ToolsCase{R"([{"name": "im_show_contact_tab", "value": true}])",
                  {{kFriends, 26}, {kGroups, 165.5}, {kPublic, 305}}},
        ToolsCase{
            R"([{"name": "im_show_contact_tab", "value": true}, {"name": "im_close_friend", "value": true}])",
            {{kGroups, 71.75}, {kPublic, 259.25}}}));

TEST_F(RecentSearchBarTest, AToolOpensItsPageWithoutTheTabBar) {
  start(R"([{"name": "im_show_contact_tab", "value": true}, {"name": "im_orgtree_visable", "value": true}])");
  open();
  // Besides checking the count, `tools()` has the row's cell made, so the buttons exist before
  // they are tapped. An assertion, because the loop below indexes up to 3.
  ASSERT_EQ(tools().size(), 4u);
  // The organisation page goes through the push helper, which hides the tab bar itself.
  const std::vector<std::pair<std::string, bool>> expected = {{"FriendViewController", true},
                                                              {"IMMyGroupListViewController", true},
                                                              {"IMOrgViewController", true},
                                                              {"PublicAccountListViewController", true}};
  // The expected pages follow the order of the tools: friends, groups, organisation, public
  // accounts.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    ASSERT_TRUE(ui->tap(page->headTools()[i])) << ui->lastFailure();
    ui->runAnimations();
    EXPECT_EQ(navigation->topViewController()->className(), expected[i].first);
    EXPECT_EQ(navigation->topViewController()->hidesBottomBarWhenPushed(), expected[i].second);
    // Goes back to the recent page without animation, or the next tool would lie under the page
    // just opened.
    navigation->popToRootViewController(false);
    ui->settle();
  }
}

TEST_F(RecentSearchBarTest, WithoutTheSkinImagesNothingMovesWhileSearching) {
  start();
  open();
  const auto component = page->commonSearchComponent();
  const auto bar = component->searchBar();
  EXPECT_FALSE(page->searchBgView());
  EXPECT_FALSE(page->pullImageView());
  EXPECT_FALSE(page->backgroundImageView());
  // Without a skin the background stays in the bar. The same check is repeated after the start and
  // the end of a search, since those callbacks move it when there is a skin.
  EXPECT_EQ(bar->backgroundView()->superview(), bar);
  const auto cancelColour = bar->cancelButton()->titleColorForState(plat::kStateNormal);
  // The search callbacks are called directly, so the test does not depend on tapping or typing in
  // the bar.
  component->searchDisplayControllerWillBeginSearch(*component->searchController());
  EXPECT_EQ(bar->backgroundView()->superview(), bar);
  EXPECT_EQ(bar->cancelButton()->titleColorForState(plat::kStateNormal), cancelColour);
  component->searchDisplayControllerWillEndSearch(*component->searchController());
  EXPECT_EQ(bar->backgroundView()->superview(), bar);
}

TEST_F(RecentSearchBarTest, TheSkinStylesTheBarMovesItsBackgroundForASearchAndShowsThePullImage) {
  addSkinImage("config_searchtext_bg.png");
  addSkinImage("config_navi_bar.png");
  addSkinImage("config_search_magnifier.png");
  addSkinImage("config_recent_bg.png");
  addGif("config_recent_pullanimate@3x.gif");
  const auto before = plat::Color(0.2, 0.2, 0.2, 1);
  // A colour set by the test, so that the check after the search can recognise it.
  window->setBackgroundColor(before);
  start();
  open();
  const auto component = page->commonSearchComponent();
  const auto bar = component->searchBar();
  // The bar's own background is out of the bar while no search runs.
  ASSERT_TRUE(page->searchBgView());
  // The page keeps hold of the same view object that it takes out of the bar, so the view can be
  // put back later.
  EXPECT_EQ(page->searchBgView(), bar->backgroundView());
  EXPECT_FALSE(bar->backgroundView()->superview());
  EXPECT_FALSE(bar->searchFieldBackgroundImage().isEmpty());
  EXPECT_EQ(bar->searchIconImage().name(), "config_search_magnifier.png");
  EXPECT_EQ(bar->searchField()->placeholderColor(), IMBundleManager::colorWithKey("color_5"));

  const auto cancelColour = bar->cancelButton()->titleColorForState(plat::kStateNormal);
  component->searchDisplayControllerWillBeginSearch(*component->searchController());
  EXPECT_EQ(bar->backgroundView()->superview(), bar);
  // The first subview is the one furthest back. Put back anywhere else, the background could cover
  // the search field and the cancel button.
  EXPECT_EQ(bar->subviews().front(), bar->backgroundView());
  EXPECT_EQ(bar->cancelButton()->titleColorForState(plat::kStateNormal),
            IMBundleManager::colorWithKey("color_7"));
  // The end of a search undoes both changes: the background leaves the bar again and the cancel
  // button gets its earlier colour back.
  component->searchDisplayControllerWillEndSearch(*component->searchController());
  EXPECT_FALSE(bar->backgroundView()->superview());
  EXPECT_EQ(bar->cancelButton()->titleColorForState(plat::kStateNormal), cancelColour);
  // The window colour is checked after this last callback, when the search is completely over.
  component->searchDisplayControllerDidEndSearch(*component->searchController());
  EXPECT_EQ(window->backgroundColor(), before);

  // Background image, then pull image, then the list, from the back.
  ASSERT_TRUE(page->backgroundImageView());
  ASSERT_TRUE(page->pullImageView());
  const auto& order = page->view()->subviews();
  // Guards the indexing below; fewer than three subviews would read past the end.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], page->backgroundImageView());
  EXPECT_EQ(order[1], page->pullImageView());
  // A square as wide as the page, hidden until the list is pulled.
  EXPECT_EQ(page->pullImageView()->frame(), (plat::Rect{0, 0, 375, 375}));
  EXPECT_TRUE(page->pullImageView()->isHidden());
  // A negative offset is the list pulled down past its top. At -30 the image appears, and back at
  // 0 it is hidden again.
  page->tableView()->setContentOffset({0, -30});
  ui->settle();
  EXPECT_FALSE(page->pullImageView()->isHidden());
  page->tableView()->setContentOffset({0, 0});
  ui->settle();
  EXPECT_TRUE(page->pullImageView()->isHidden());
}

}  // namespace
