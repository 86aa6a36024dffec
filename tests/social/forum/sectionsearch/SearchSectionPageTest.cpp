/*
 * Drives the section search page through stubbed HTTP answers, and its two row cells directly. The
 * page tests set their answers first, open the page over a plain root and wait until its data is
 * in, because the categories are asked for only after the hot words have arrived. From there they
 * type, tap and go back, and check which result page lies on top of the navigation stack. The row
 * tests need no network or page: they draw a cell from a list and compare frames, titles and
 * heights with values worked out in the test.
 */
#include <algorithm>
// The section search page: loading the hot words then the categories, the search field, the
// page's return, and the two rows with what their buttons open.

#include <gtest/gtest.h>

#include <cmath>

#include "SectionSearchFixture.h"
#include "platform/image/Image.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/sectionsearch/SearchSectionResultViewController.h"
#include "social/forum/sectionsearch/SearchSectionViewController.h"
#include "social/forum/sectionsearch/SearchTagSectionResultViewController.h"

namespace {

using Page = SearchSectionViewController;

// Builds the body of a tag list answer: {{"chess", 3}} gives {"items": [{"name": "chess", "heat":
// 3}]}, and no tags give an empty items list. Names are inserted unescaped, so a quote or
// backslash in one would break the JSON.
std::string tagsJSON(const std::vector<std::pair<std::string, int>>& tags) {
  std::vector<std::string> items;
  for (const auto& [name, heat] : tags)
    items.push_back(R"({"name": ")" + name + R"(", "heat": )" + std::to_string(heat) + "}");
  std::string out = R"({"items": [)";
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i ? ", " : "") + items[i];
  return out + "]}";
}

// Opens the page as the app would, through the screen factory, with an OpenedPage below it to
// return to.
class SearchSectionPageTest : public SectionSearchTest {
 protected:
  static constexpr const char* kTags = "GET forums/tag_list";
  static constexpr const char* kCategories = "GET forums/category_list";
  static constexpr const char* kCategoryJSON =
      R"({"items": [{"uuid": "c1", "name": "Sports", "children": [{"uuid": "c11", "name": "Ball"}]},
                    {"uuid": "c2", "name": "Music"}]})";

  std::shared_ptr<Page> open() {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    page = std::dynamic_pointer_cast<Page>(
        ForumScreenFactory::create("SearchSectionViewController", plat::Value()));
    navigation->pushViewController(page, false);
    ui.settle();
    return page;
  }
  // Two elements mean that both the words and the categories have arrived. An empty list counts as
  // arrived too, as the tests with no tags rely on.
  bool loaded() {
    return until([&] { return page->dataArray().elements() == 2; });
  }
  std::shared_ptr<plat::TableView> table() const { return page->contentTableView(); }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<Page> page;
};

TEST_F(SearchSectionPageTest, AsksTheHotWordsThenTheCategoriesAndShowsBothRowsTogether) {
  answer(kTags, tagsJSON({{"chess", 3}}));
  // This answer is held back by the gate, which is closed before the page opens, so the test can
  // look at the page between the two replies.
  answer(kCategories, {{200, kCategoryJSON, true}});
  closeGate();
  open();
  // The words are in and the category request is out, but unanswered.
  ASSERT_TRUE(until([&] { return page->dataArray().elements() == 1 && count(kCategories) == 1; }));
  ui.settle();
  // With only half of the data the table stays empty: the two rows appear together, not one after
  // the other.
  EXPECT_EQ(table()->numberOfSections(), 0);
  openGate();
  ASSERT_TRUE(loaded());
  ui.settle();
  EXPECT_EQ(table()->numberOfSections(), 2);
  EXPECT_EQ(table()->numberOfRows(0), 1);
  EXPECT_EQ(table()->numberOfRows(1), 1);
  // The words are asked for as one page of 10 from offset 0, the categories as one of 20.
  EXPECT_EQ(paging(requestsOf(kTags).at(0)), "0/10/false");
  EXPECT_EQ(paging(requestsOf(kCategories).at(0)), "0/20/false");
  EXPECT_EQ(lines(), (std::vector<std::string>{kTags, kCategories}));
  // Only the top level of the categories.
  EXPECT_EQ(page->dataArray().categories->size(), 2u);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(page->searchTextFiled()->isFirstResponder());
}

TEST_F(SearchSectionPageTest, EachFailureLeavesThePageEmpty) {
  struct Case {
    const char* what;
    int tagStatus;
    int categoryStatus;
    bool offline;
    std::size_t categoryRequests;
    bool toast;
  };
  // When the words fail, the categories are not asked for. When the categories fail, the words
  // that did arrive are not shown either. Offline, nothing is sent and no toast appears.
  for (const Case& c :
       {Case{"tags fail", 500, 200, false, 0, true}, Case{"categories fail", 200, 500, false, 1, true},
        Case{"offline", 200, 200, true, 0, false}}) {
    SCOPED_TRACE(c.what);
    // Requests add up over the three cases, so each case compares with the counts at its own
    // start.
    const std::size_t before = count(kCategories), tagsBefore = count(kTags);
    plat::Reachability::shared()->setStatus(c.offline ? plat::Reachability::Status::NotReachable
                                                      : plat::Reachability::Status::ReachableViaWiFi);
    answer(kTags,
           c.tagStatus == 200 ? tagsJSON({{"chess", 3}}) : R"({"code": "FORUM/ERROR", "message": "x"})",
           c.tagStatus);
    answer(kCategories,
           c.categoryStatus == 200 ? kCategoryJSON : R"({"code": "FORUM/ERROR", "message": "x"})",
           c.categoryStatus);
    open();
    // Offline there is no toast to wait for, so that case only settles.
    if (c.toast) {
      ASSERT_TRUE(until([&] { return !toastsIn(page->view()).empty(); }));
    }
    ui.settle();
    EXPECT_EQ(count(kTags) - tagsBefore, c.offline ? 0u : 1u);
    EXPECT_EQ(count(kCategories) - before, c.categoryRequests);
    EXPECT_EQ(table()->numberOfSections(), 0);
    window->setRootViewController(nullptr);
    ui.settle();
  }
  // Reachability is shared by the process, so the offline state must not be left behind for other
  // tests.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
}

TEST_F(SearchSectionPageTest, ReturnRefusesBlankTextAndOpensTheNameResultsWithTheTextAsTyped) {
  answer(kTags, tagsJSON({}));
  answer(kCategories, R"({"items": []})");
  answer("POST forums/search", sectionsJSON(0));
  open();
  ASSERT_TRUE(loaded());
  const auto field = page->searchTextFiled();
  ui.pressReturn(field);  // empty: the key is not enabled
  EXPECT_TRUE(toastsIn(page->view()).empty());
  // Three spaces enable the return key, yet the page treats them as blank: it shows a toast, keeps
  // the focus and opens nothing.
  ASSERT_TRUE(ui.type(field, "   "));
  ui.pressReturn(field);
  EXPECT_EQ(toastsIn(page->view()), (std::vector<std::string>{text(Page::kEmptyKey)}));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(navigation->topViewController(), page);

  // "search" as one insertion is refused.
  field->setText("");
  // The letter typed first shows that the refused insertion leaves the existing text as it was.
  ui.type(field, "a");
  field->insertText("search");
  EXPECT_EQ(field->text(), "a");

  // The spaces around the text are kept on the way to the result page; only the blank check looks
  // past them.
  field->setText(" ab ");
  ASSERT_TRUE(ui.pressReturn(field));
  ui.runAnimations();
  const auto results =
      std::dynamic_pointer_cast<SearchSectionResultViewController>(navigation->topViewController());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->hotString(), " ab ");
  // A search by typed text leaves the tag name empty, which sets it apart from one opened by a hot
  // word.
  EXPECT_EQ(results->tagName(), "");
  EXPECT_TRUE(results->hidesBottomBarWhenPushed());

  // Coming back empties and focuses the field without asking again.
  navigation->popViewController(false);
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(count(kTags), 1u);
  EXPECT_EQ(count(kCategories), 1u);
}

TEST_F(SearchSectionPageTest, AHotWordOpensItsTagsSectionsAndACategoryItsOwn) {
  // "chessboard" is cut to seven units for its button and then reads "chessbo", just like the
  // second word. A lookup by button title would find the wrong tag.
  answer(kTags, tagsJSON({{"chessboard", 5}, {"chessbo", 1}}));
  answer(kCategories, kCategoryJSON);
  answer("POST forums/search", sectionsJSON(0));
  answer("GET forums/category/c2", sectionsJSON(0));
  open();
  ASSERT_TRUE(loaded());
  ui.settle();
  auto hot = std::dynamic_pointer_cast<SearchSectionByHotWordCell>(table()->cellForRow({0, 0}));
  ASSERT_TRUE(hot);
  ASSERT_EQ(hot->buttons().size(), 2u);
  // The second word is exactly seven units: the button opens it, not the longer first word.
  ASSERT_TRUE(ui.tap(hot->buttons()[1])) << ui.lastFailure();
  ui.runAnimations();
  auto tag = std::dynamic_pointer_cast<SearchTagSectionResultViewController>(navigation->topViewController());
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->tagName(), "chessbo");
  EXPECT_TRUE(tag->hidesBottomBarWhenPushed());
  // Returning from the result page must hide the bar again, since the search page shows its own
  // header.
  ASSERT_TRUE(ui.tap(tag->navigationItem().leftBarButtonItem()));
  ui.runAnimations();
  EXPECT_TRUE(navigation->isNavigationBarHidden());

  auto grid = std::dynamic_pointer_cast<SearchSectionByCategoryCell>(table()->cellForRow({1, 0}));
  ASSERT_TRUE(grid);
  // The second button belongs to "Music", which has no children in the answer, so its category
  // list must be empty.
  ASSERT_TRUE(ui.tap(grid->buttons()[1])) << ui.lastFailure();
  ui.runAnimations();
  auto category =
      std::dynamic_pointer_cast<SearchCategorySectionViewController>(navigation->topViewController());
  ASSERT_TRUE(category);
  EXPECT_EQ(category->categoryInfo().uuid, "c2");
  EXPECT_EQ(category->categoryInfo().categoryName, "Music");
  EXPECT_TRUE(category->categoryInfo().forumCategoryList.empty());
}

TEST_F(SearchSectionPageTest, HidesTheBarWhileShownAndShowsItAgainOnClosing) {
  answer(kTags, tagsJSON({}));
  answer(kCategories, R"({"items": []})");
  open();
  // The page was opened with no arguments, so it takes the bar as visible before it and brings it
  // back on closing.
  EXPECT_FALSE(page->isBeforeNavHidden());
  EXPECT_TRUE(page->isNextNavHidden());
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  ASSERT_TRUE(ui.tap(page->navigationHeader()->leftButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

// ---- the rows on their own

class SearchRowsTest : public ::testing::Test {
 protected:
  static ForumTagInfo tag(const std::string& name, std::uint32_t heat = 0) {
    ForumTagInfo t;
    t.name = name;
    t.heat = heat;
    return t;
  }
  static double W() { return plat::Screen::main().bounds().width(); }
  // Frames kept through the view's centre and bounds may differ in the last bits.
  static void expectFrame(const plat::Rect& actual, const plat::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
  }
  // A button is as wide as its title in the 14-point font plus 24 points.
  static double widthOf(const std::string& label) {
    return plat::TextMetrics::width(label, plat::Font::systemFont(14)) + 24;
  }
};

// The cloud keeps the page's 9-point margin on the right as on the left, a heat badge that stands
// out past its button included: a button that would reach into it starts the next row.
TEST_F(SearchRowsTest, HotWordsWrapBeforeTheRightMarginAndTheHeightCountsTheRows) {
  auto cell = SearchSectionByHotWordCell::create("SearchCommunityByHotWordCell");
  std::vector<ForumTagInfo> words;
  for (int i = 0; i < 10; ++i)
    words.push_back(tag("word" + std::to_string(i)));
  std::vector<ForumTagInfo> heated;  // the development forum's tags, one section each
  for (const char* name : {"maths", "puzzles", "clubs", "sports", "books"})
    heated.push_back(tag(name, 1));
  for (const auto& tags : {words, heated}) {
    cell->drawHotLettersWithHotLettersArray(tags);
    ASSERT_EQ(cell->buttons().size(), tags.size());
    // The loop repeats the layout rule on its own and compares each button: start at 9, leave 11
    // between buttons, move down 48 for each row.
    double x = 9;
    int row = 0;
    for (std::size_t i = 0; i < tags.size(); ++i) {
      const auto& button = *cell->buttons()[i];
      const double w = widthOf(*tags[i].name);
      const auto badge = SearchSectionByHotWordCell::badgeOf(button);
      // How far the badge stands out to the right of its button. The badge's frame is in the
      // button's coordinates, so the button's width is its right edge; a badge that ends inside
      // counts as 0.
      const double reach = badge ? std::max(0.0, badge->frame().maxX() - w) : 0;
      // The first button of a row is not moved however wide it is, since a new row would give it
      // no more room.
      if (x > 9 && x + w + reach > W() - 9) {
        ++row;
        x = 9;
      }
      EXPECT_EQ(button.frame(), (plat::Rect{x, 48.0 + 48 * row, w, 33})) << *tags[i].name;
      EXPECT_LE(button.frame().maxX() + reach, W() - 9) << *tags[i].name;
      x += w + 11;
    }
    // At least one wrap must happen, or the rule would go untested.
    EXPECT_GT(row, 0);
    // One row gives 48 + 47 = 95 and two give 143.
    EXPECT_EQ(cell->calculateCellHeightWithHotLetters(tags), 48.0 * (row + 1) + 47);
  }
  // On the 375-point screen books' badge ended 2 points from the edge on the first row.
  ASSERT_EQ(W(), 375);
  // The cell still shows the second list, whose last word, books, has moved to the start of the
  // second row: 48 + 48 = 96.
  EXPECT_EQ(cell->buttons().back()->frame().origin, (plat::Point{9, 96}));
  EXPECT_EQ(cell->calculateCellHeightWithHotLetters({tag("a")}), 95);
  // A second drawing replaces the buttons.
  cell->drawHotLettersWithHotLettersArray({tag("x")});
  ASSERT_EQ(cell->buttons().size(), 1u);
  EXPECT_EQ(cell->buttons()[0]->frame(), (plat::Rect{9, 48, 33, 33}));
  EXPECT_EQ(cell->buttons()[0]->backgroundImageForState(plat::kStateNormal).name(),
            SearchSectionByHotWordCell::kShortImage);
}

TEST_F(SearchRowsTest, HeatBadgesAndTheSevenUnitCut) {
  auto cell = SearchSectionByHotWordCell::create("");
  // Heat 0 has no badge, 999 is the largest number written out, and 1000 becomes "999+".
  cell->drawHotLettersWithHotLettersArray({tag("none", 0), tag("some", 999), tag("many", 1000),
                                           tag("abcdefghij", 1), tag("abcdef\xF0\x9F\x98\x80z", 1)});
  const auto& b = cell->buttons();
  EXPECT_FALSE(SearchSectionByHotWordCell::badgeOf(*b[0]));
  EXPECT_EQ(SearchSectionByHotWordCell::badgeOf(*b[1])->text(), "999");
  EXPECT_EQ(SearchSectionByHotWordCell::badgeOf(*b[2])->text(), "999+");
  // The badge is centred on the button's top edge, 5 points in from the right, so part of it lies
  // outside the button.
  EXPECT_EQ(SearchSectionByHotWordCell::badgeOf(*b[1])->center(),
            (plat::Point{b[1]->frame().width() - 5, 0}));
  // Ten letters are cut to the first seven.
  EXPECT_EQ(b[3]->titleForState(plat::kStateNormal), "abcdefg");
  // The seventh unit starts an emoji: the cut keeps six units rather than half a character.
  EXPECT_EQ(b[4]->titleForState(plat::kStateNormal), "abcdef");

  std::vector<std::string> opened;
  // The callback gets the whole word, not the cut title, so the search runs on what the server
  // sent.
  cell->setJumpToSearchResultPage([&](const std::string& first, const std::string& name) {
    EXPECT_EQ(first, "");
    opened.push_back(name);
  });
  b[3]->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(opened, (std::vector<std::string>{"abcdefghij"}));
}

TEST_F(SearchRowsTest, CategoriesFillAGridOfThreeColumns) {
  auto cell = SearchSectionByCategoryCell::create("SearchByCategorycell");
  std::vector<ForumCategoryInfo> categories;
  for (int i = 0; i < 7; ++i) {
    ForumCategoryInfo c;
    c.uuid = "c" + std::to_string(i);
    c.categoryName = "Same";
    categories.push_back(c);
  }
  // Seven categories in threes fill three rows, the last with one: 58 + 42 * 3 = 184.
  EXPECT_EQ(cell->calculateCellHeight(categories), 58 + 42 * 3);
  cell->drawSearchCommunityCategoryCellWithCategoryList(categories);
  // The grid leaves 20 points of the screen's width and splits the rest into three columns.
  const double u = (W() - 20) / 3;
  expectFrame(cell->backImageView()->frame(), {9, 48, 3 * u, 42 * 3});
  const auto buttons = cell->buttons();
  ASSERT_EQ(buttons.size(), 7u);
  // Index 4 is column 1 of row 1, so it starts at u and 42. Index 6 is column 0 of row 2, at 0 and
  // 84. Each button is a point smaller than its square both ways, which leaves room for the lines
  // between them.
  expectFrame(buttons[4]->frame(), {u, 42, u - 1, 41});
  expectFrame(buttons[6]->frame(), {0, 84, u - 1, 41});
  EXPECT_EQ(cell->cellHeight(), 58 + 42 * 3);
  // Two categories of one name: each button opens its own.
  std::vector<std::string> ids;
  cell->setJumpToSearchResultPage([&](const ForumCategoryInfo& c) { ids.push_back(c.uuid.value_or("")); });
  // All seven titles are equal, so only the button's position can lead to "c5".
  buttons[5]->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(ids, (std::vector<std::string>{"c5"}));
}

}  // namespace
