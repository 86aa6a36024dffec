// The name results: paging, searching again, clearing; and the result cell's name mode
// (highlighting, the introduction's window, the tag line).

#include <gtest/gtest.h>

#include <algorithm>

#include "SectionSearchFixture.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "social/forum/sectionsearch/ForumSearchTextField.h"
#include "social/forum/sectionsearch/SearchSectionResultCell.h"
#include "social/forum/sectionsearch/SearchSectionResultViewController.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using Page = SearchSectionResultViewController;

class SearchResultPageTest : public SectionSearchTest {
 protected:
  static constexpr const char* kSearch = "POST forums/search";

  std::shared_ptr<Page> open(const std::string& text) {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    // The search page below keeps the platform bar hidden.
    navigation->setNavigationBarHidden(true, false);
    page = std::dynamic_pointer_cast<Page>(
        ForumScreenFactory::create("SearchSectionResultViewController",
                                   plat::Value::dictionary({{"hotString", text}, {"tagName", ""}})));
    navigation->pushViewController(page, false);
    ui.settle();
    return page;
  }
  void pull() {
    QYV_beginLoadMore(*page->contentTableView());
    ui.runAnimations();
    ui.settle();
  }
  std::string bodyName(std::size_t i) const {
    return plat::Value::fromJSON(requestsOf(kSearch).at(i).body)["name"].stringValue();
  }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<Page> page;
};

TEST_F(SearchResultPageTest, PagesWhileFullAndANewSearchReplacesTheListFromPageZero) {
  answer(kSearch,
         {{200, sectionsJSON(20), false}, {200, sectionsJSON(0), false}, {200, sectionsJSON(19), false}});
  open("chess");
  ASSERT_TRUE(until([&] { return page->searchArray().has_value(); }));
  EXPECT_EQ(page->searchTextFiled()->text(), "chess");
  EXPECT_EQ(bodyName(0), "chess");
  EXPECT_EQ(paging(requestsOf(kSearch)[0]), "0/20/false");
  EXPECT_EQ(page->loadMoreFlag(), 0);
  ui.settle();
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), Page::kResultRowHeight);

  pull();
  ASSERT_TRUE(until([&] { return page->loadMoreFlag() == 1; }));
  EXPECT_EQ(paging(requestsOf(kSearch)[1]), "1/20/false");
  EXPECT_EQ(page->searchArray()->size(), 20u);

  // Searching again from the page's own field.
  page->searchTextFiled()->setText(" go ");
  ASSERT_TRUE(ui.pressReturn(page->searchTextFiled()));
  ASSERT_TRUE(until([&] { return count(kSearch) == 3 && page->searchArray()->size() == 19; }));
  EXPECT_EQ(bodyName(2), " go ");
  EXPECT_EQ(paging(requestsOf(kSearch)[2]), "0/20/false");
  EXPECT_EQ(page->hotwordArray(), (std::vector<std::string>{" go "}));
  EXPECT_EQ(page->loadMoreFlag(), 1);
}

// The list is filled only by its latest search: "a"'s answer, held while "ab" is searched and
// answered, fills nothing when it comes last; nor does a next page asked before a new search.
TEST_F(SearchResultPageTest, AnOlderSearchsAnswerLetGoLastFillsNothing) {
  closeGate();
  answer(kSearch, {{200, sectionsJSON(3), true}, {200, sectionsJSON(1, 7), false}});
  open("a");
  ASSERT_TRUE(until([&] { return count(kSearch) == 1; }));
  page->searchTextFiled()->setText("ab");
  ASSERT_TRUE(ui.pressReturn(page->searchTextFiled()));
  ASSERT_TRUE(until([&] { return page->searchArray().has_value(); }));
  ASSERT_EQ(page->searchArray()->size(), 1u);
  openGate();
  // Once no load runs, "a"'s answer has been handed to the main queue, which the settle drains.
  ASSERT_TRUE(until([&] { return plat::URLSession::loadsRunning() == 0; }));
  ui.settle();
  ASSERT_EQ(count(kSearch), 2u);
  ASSERT_EQ(page->searchArray()->size(), 1u);
  EXPECT_EQ(page->searchArray()->front().uuid, "s7");
  EXPECT_EQ(page->hotwordArray(), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 1);
}

TEST_F(SearchResultPageTest, BlankTextIsRefusedWithAToastAndAnEmptyFieldCannotReturn) {
  answer(kSearch, sectionsJSON(1));
  open("chess");
  ASSERT_TRUE(until([&] { return page->searchArray().has_value(); }));
  page->searchTextFiled()->setText("   ");
  ui.pressReturn(page->searchTextFiled());
  ui.settle();
  EXPECT_EQ(toastsIn(page->view()), (std::vector<std::string>{text(Page::kEmptyKey)}));
  EXPECT_TRUE(page->searchTextFiled()->isFirstResponder());
  page->searchTextFiled()->setText("");
  EXPECT_FALSE(page->searchTextFiled()->isReturnKeyEnabled());
  ui.pressReturn(page->searchTextFiled());
  ui.settle();
  EXPECT_EQ(count(kSearch), 1u);
}

TEST_F(SearchResultPageTest, ClearingEmptiesAndWidensTheFieldAndTypingNarrowsItBack) {
  answer(kSearch, sectionsJSON(3));
  open("chess");
  ASSERT_TRUE(until([&] { return page->searchArray().has_value(); }));
  const auto field = page->searchTextFiled();
  const double W = page->view()->frame().width();
  const auto loaded = field->frame();
  EXPECT_EQ(loaded, (plat::Rect{0.125 * W + 3, 28, 0.75 * W - 6, 32}));
  // Its text starts clear of the rounded border.
  ASSERT_TRUE(field->leftView());
  EXPECT_EQ(field->leftView()->frame().width(), ForumSearchTextField::kTextInset);
  EXPECT_EQ(field->leftViewMode(), plat::TextField::ViewMode::Always);
  const auto clear = page->navigationHeader()->rightButton();
  ASSERT_TRUE(ui.tap(clear)) << ui.lastFailure();
  EXPECT_TRUE(clear->isHidden());
  EXPECT_EQ(field->text(), "");
  EXPECT_DOUBLE_EQ(field->frame().width(), loaded.width() + 0.125 * W - 10);
  EXPECT_EQ(field->frame().origin, loaded.origin);
  EXPECT_FALSE(page->searchArray().has_value());
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);
  EXPECT_TRUE(field->isFirstResponder());

  ASSERT_TRUE(ui.type(field, "g"));
  EXPECT_FALSE(clear->isHidden());
  EXPECT_EQ(field->frame(), loaded);
  ASSERT_TRUE(ui.type(field, "o"));
  EXPECT_EQ(field->frame(), loaded);
}

TEST_F(SearchResultPageTest, NothingFoundShowsTheEmptyRowAndAResultOpensItsSection) {
  answer(kSearch, {{200, sectionsJSON(0), false}, {200, sectionsJSON(2), false}});
  open("zzz");
  ASSERT_TRUE(until([&] { return page->searchArray().has_value(); }));
  ui.settle();
  ASSERT_EQ(page->contentTableView()->numberOfRows(0), 1);
  EXPECT_FALSE(loadFailure(*page->contentTableView())) << "nothing found is no failure";
  EXPECT_TRUE(std::dynamic_pointer_cast<SearchEmplyCell>(page->contentTableView()->cellForRow({0, 0})));
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 0));
  EXPECT_TRUE(opened.empty());

  page->searchTextFiled()->setText("Section");
  ASSERT_TRUE(ui.pressReturn(page->searchTextFiled()));
  ASSERT_TRUE(until([&] { return page->searchArray()->size() == 2; }));
  ui.settle();
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 1));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->arguments["sectionId"].stringValue(), "s1");
}

// A search that failed, or was not sent without a network, says so under the list in place of a
// blank page; the list has no pull, so its button searches again, and the results take it away.
TEST_F(SearchResultPageTest, AFailedOrOfflineSearchSaysSoAndItsButtonSearchesAgain) {
  expectFailedFirstPageSaysSoAndAsksAgain(
      kSearch, sectionsJSON(2), [&] { return open("chess"); }, &Page::searchArray);
}

// ---- the cell in name mode

class ResultCellTest : public ::testing::Test {
 protected:
  static constexpr double kUnit = 6;  // one narrow unit of the 12-point introduction font
  void SetUp() override { cell = SearchSectionResultCell::create("SearchCategoryCommunityResultCell"); }
  void draw(const std::string& intro, const std::vector<std::string>& words, const std::string& tags = "") {
    ForumSectionInfo section;
    section.name = "Name";
    section.intro = intro;
    if (!tags.empty()) section.tagList = tags;
    cell->drawCellWithCommunityInfo(section, words);
  }
  static bool coloured(const plat::AttributedString& text, std::size_t at) {
    return text.attributesAt(at).foregroundColor.has_value();
  }
  double L() const { return plat::Screen::main().bounds().width() - 90; }
  std::shared_ptr<SearchSectionResultCell> cell;
};

TEST_F(ResultCellTest, ColoursOnlyTheFirstOccurrenceOfEachWordIgnoringCase) {
  ForumSectionInfo section;
  section.name = "Chess and chess";
  cell->drawCellWithCommunityInfo(section, {"CHESS"});
  const auto& name = cell->nameLabel()->attributedText();
  ASSERT_TRUE(name);
  EXPECT_TRUE(coloured(*name, 0));
  EXPECT_TRUE(coloured(*name, 4));
  EXPECT_FALSE(coloured(*name, 10));

  // The matched word stands out in a colour of its own, not in a paler grey than the rest.
  const auto match = name->attributesAt(0).foregroundColor;
  ASSERT_TRUE(match);
  EXPECT_GT(std::max({match->red(), match->green(), match->blue()}) -
                std::min({match->red(), match->green(), match->blue()}),
            0.3);

  // A reused cell keeps no colour from the earlier section.
  section.name = "Go club";
  cell->drawCellWithCommunityInfo(section, {"chess"});
  EXPECT_FALSE(cell->nameLabel()->attributedText());
  EXPECT_EQ(cell->nameLabel()->text(), "Go club");
}

TEST_F(ResultCellTest, TheIntroductionWindowFollowsWhereTheMatchLies) {
  EXPECT_DOUBLE_EQ(cell->introLabelWidth(), 0);
  const std::string a(50, 'a'), b(50, 'b');

  // In the middle of a long text: before (cut at its head), the match centred, after.
  draw(a + "KEY" + b, {"key"});
  EXPECT_DOUBLE_EQ(cell->introLabelWidth(), L());
  EXPECT_EQ(cell->introLabel()->text(), "");
  const double w = 3 * kUnit, side = (L() - w) / 2;
  EXPECT_EQ(cell->middleLabel()->attributedText()->string(), "KEY");
  EXPECT_EQ(cell->middleLabel()->frame(), (plat::Rect{80 + side, 40, w, 18}));
  EXPECT_EQ(cell->beforeLabel()->text(), a);
  EXPECT_EQ(cell->beforeLabel()->frame(), (plat::Rect{80, 40, side, 18}));
  EXPECT_EQ(cell->beforeLabel()->lineBreakMode(), plat::LineBreakMode::TruncateHead);
  EXPECT_EQ(cell->afterLabel()->text(), b);
  EXPECT_EQ(cell->afterLabel()->frame(), (plat::Rect{80 + side + w, 40, side, 18}));

  // Near the end: the whole text, right aligned and cut at its head.
  draw(a + a + "KEY" + "bb", {"key"});
  EXPECT_EQ(cell->middleLabel()->text(), "");
  EXPECT_EQ(cell->introLabel()->attributedText()->string(), a + a + "KEYbb");
  EXPECT_EQ(cell->introLabel()->textAlignment(), plat::TextAlignment::Right);
  EXPECT_EQ(cell->introLabel()->lineBreakMode(), plat::LineBreakMode::TruncateHead);

  // At the very start, and a reused cell: left aligned, cut at its tail.
  draw("KEY" + a + b, {"key"});
  EXPECT_EQ(cell->introLabel()->textAlignment(), plat::TextAlignment::Left);
  EXPECT_EQ(cell->introLabel()->lineBreakMode(), plat::LineBreakMode::TruncateTail);
  EXPECT_TRUE(coloured(*cell->introLabel()->attributedText(), 0));
  EXPECT_EQ(cell->beforeLabel()->text(), "");
  EXPECT_EQ(cell->afterLabel()->text(), "");

  // No match: the plain text.
  draw(a, {"key"});
  EXPECT_FALSE(cell->introLabel()->attributedText());
  EXPECT_EQ(cell->introLabel()->text(), a);
}

TEST_F(ResultCellTest, TwoMatchesAreCentredAsOneSpanFromTheEarlierToTheEndOfTheLater) {
  const std::string a(50, 'a'), b(50, 'b');
  draw(a + "KEY" + "ccccc" + "LOCK" + b, {"lock", "key"});
  const double w = 12 * kUnit, side = (L() - w) / 2;
  EXPECT_EQ(cell->middleLabel()->attributedText()->string(), "KEYcccccLOCK");
  EXPECT_TRUE(coloured(*cell->middleLabel()->attributedText(), 0));
  EXPECT_FALSE(coloured(*cell->middleLabel()->attributedText(), 5));
  EXPECT_TRUE(coloured(*cell->middleLabel()->attributedText(), 8));
  EXPECT_EQ(cell->middleLabel()->frame(), (plat::Rect{80 + side, 40, w, 18}));
  EXPECT_EQ(cell->beforeLabel()->text(), a);
  EXPECT_EQ(cell->afterLabel()->text(), b);
}

TEST_F(ResultCellTest, AMatchWiderThanTheLineTakesTheWholeLineWithoutNegativeSides) {
  const std::string wide(60, 'k');
  draw(std::string(50, 'a') + wide + std::string(50, 'b'), {wide});
  EXPECT_EQ(cell->middleLabel()->frame(), (plat::Rect{80, 40, L(), 18}));
  EXPECT_EQ(cell->beforeLabel()->frame().width(), 0);
  EXPECT_EQ(cell->afterLabel()->frame().width(), 0);
}

TEST_F(ResultCellTest, TheTagLineShowsTheSearchedWordWhenTheTagsHoldIt) {
  draw("", {"Chess"}, "board,CHESS club");
  EXPECT_EQ(cell->inLabel()->text(), "#Chess#");
  EXPECT_TRUE(cell->followCountLabel()->isHidden());
  draw("", {"go"}, "board");
  EXPECT_EQ(cell->inLabel()->text(), "");
}

}  // namespace
