// The detail list's header tabs and the rows of its three lists.
#include <gtest/gtest.h>

#include "DetailFixture.h"
#include "platform/ui/TableView.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/detail/MicroBlogDetailActionCellHandler.h"
#include "social/microblog/detail/MicroBlogHeaderView.h"

namespace {

// Writes down each callback as a word in order of arrival, so one comparison checks which tabs
// reported, how often and in what order. It does not call back into the header, so a change of
// selection after a tap is the header's own work.
class RecordingHeaderListener : public MicroBlogHeaderViewDelegate {
 public:
  void selectForwardCategory() override { calls.push_back("forward"); }
  void selectCommentCategory() override { calls.push_back("comment"); }
  void selectPraiseCategory() override { calls.push_back("praise"); }
  std::vector<std::string> calls;
};

// The flags stand in the fixed order forward, comment, praise. Comparing all three at once also
// catches a tab that stays selected when another takes over.
std::vector<bool> selectedTabs(const MicroBlogHeaderView& header) {
  return {header.forwardButton()->isSelectedTab(), header.commentButton()->isSelectedTab(),
          header.praiseButton()->isSelectedTab()};
}

using HeaderTest = DetailTest;

TEST_F(HeaderTest, TabsSitAtTheLeftTheMiddleAndTheRightAndTellTheListener) {
  // The rectangle passed in does not count: the header takes the full width and a height of 44 at
  // the origin.
  auto header = std::make_shared<MicroBlogHeaderView>(plat::Rect{5, 5, 10, 10});
  EXPECT_EQ(header->frame(), (plat::Rect{0, 0, kWidth, 44}));
  EXPECT_EQ(header->forwardButton()->frame().origin.x, 0);
  EXPECT_EQ(header->commentButton()->frame().origin.x, 102);
  // Praise is set against the right edge, while comment starts at 102 from the left.
  EXPECT_EQ(header->praiseButton()->frame().origin.x, kWidth - 102);
  EXPECT_FALSE(header->commentButton()->isAccessibilityElement());
  MicroblogInfo info;
  info.retweetNumber = 0;
  info.commentNumber = 3;
  info.praiseNumber = 12345;
  // The second argument is the section to select, here 1 for comment. A count of 0 is written as
  // "0" in the header, while the bottom bar shows the button's name instead.
  header->setDataWithInfo(info, 1);
  EXPECT_EQ(header->forwardButton()->countLabel()->text(), "0");
  EXPECT_EQ(header->commentButton()->countLabel()->text(), "3");
  EXPECT_EQ(header->praiseButton()->countLabel()->text(), MicroBlogCommonMethods::countConversion(12345));
  // Without this line the check above would also pass if countConversion returned the plain
  // digits.
  EXPECT_NE(header->praiseButton()->countLabel()->text(), "12345");
  EXPECT_EQ(selectedTabs(*header), (std::vector<bool>{false, true, false}));
  // 3 is past the last of the three tabs. Such a section leaves the selection as it was and does
  // not clear it.
  header->setSelectedSection(3);
  EXPECT_EQ(selectedTabs(*header), (std::vector<bool>{false, true, false}));

  window->addSubview(header);
  auto listener = std::make_shared<RecordingHeaderListener>();
  header->setDelegate(listener);
  ASSERT_TRUE(ui.tap(header->praiseButton()));
  EXPECT_EQ(selectedTabs(*header), (std::vector<bool>{false, false, true}));
  ASSERT_TRUE(ui.tap(header->forwardButton()));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"praise", "forward"}));
  EXPECT_EQ(header->forwardButton()->lineImageView()->backgroundColor(),
            MicroBlogComponentHelper::colorWithKey("color_3"));
}

TEST_F(HeaderTest, WithoutForwardingTheCommentTabMovesLeftAndNoTabIsSelectedForForwards) {
  // This must come before the header is built, because the tab positions are checked straight
  // after construction, with no data set.
  settings([](MicroBlogSettingValues& v) { v.PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE = true; });
  auto header = std::make_shared<MicroBlogHeaderView>();
  EXPECT_EQ(header->commentButton()->frame().origin.x, 0);
  EXPECT_EQ(header->praiseButton()->frame().origin.x, kWidth - 102);
  EXPECT_FALSE(header->forwardButton()->superview());
  // Section 0 still flags the forward button as selected, but that button has no superview, so
  // neither of the tabs on view is marked.
  header->setDataWithInfo(MicroblogInfo{}, 0);
  EXPECT_EQ(selectedTabs(*header), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(header->forwardButton()->actTitleLabel()->text().empty());
}

TEST_F(HeaderTest, ALongTitleNarrowsTheCountToItsText) {
  MicroblogDetailHeaderActionButton tab({0, 0, 102, 44});
  // With a short title the count gets 46 points and the title 102 - 46 - 5 = 51, half the tab; 5
  // points stay free.
  tab.drawButtonWithTitle("赞", 7);
  EXPECT_EQ(tab.countLabel()->frame().size.width, 46);
  EXPECT_EQ(tab.actTitleLabel()->frame().size.width, 102 - 46 - 5);
  tab.drawButtonWithTitle("很长的一个标题", 7);  // 7 wide characters of 14 points: at least half the tab
  // Seven characters need about 7 * 14 = 98 points, more than the 51 of the short layout. The
  // count therefore shrinks to the measured width of "7" in its own font, and the title takes the
  // rest less 5.
  const double countWidth = plat::TextMetrics::width("7", tab.countLabel()->font());
  EXPECT_DOUBLE_EQ(tab.countLabel()->frame().size.width, countWidth);
  EXPECT_DOUBLE_EQ(tab.actTitleLabel()->frame().size.width, 102 - countWidth - 5);
}

// Asks the handler directly for heights and cells, with a real page and table in the window. Both
// helpers build the row data in the same way, so what is measured and what is drawn come from the
// same input.
class RowsTest : public DetailTest {
 protected:
  RowsTest() {
    window->setRootViewController(page);
    table->setFrame({0, 0, kWidth, 568});
    page->view()->addSubview(table);
  }
  double height(std::uint64_t type, const plat::Value& list, long row = 0) {
    return handler->heightForRowAtIndexPath(*table, plat::IndexPath{1, row},
                                            MicroBlogDetailActionCellHandler::rowData(type, list));
  }
  plat::TableViewCellPtr cell(std::uint64_t type, const plat::Value& list, long row = 0) {
    return handler->cellForRowAtIndexPath(*table, plat::IndexPath{1, row},
                                          MicroBlogDetailActionCellHandler::rowData(type, list));
  }
  // Only userID is set in each record, so the name label of a praise row falls back to the number.
  static plat::Value praises(std::initializer_list<std::uint64_t> uids) {
    auto list = plat::Value::array();
    for (const auto uid : uids) {
      CmtIrtInterAction record;
      record.userID = uid;
      list.push_back(plat::Value(std::make_shared<MicroBlogDetailPraiseItem>(record)));
    }
    return list;
  }

  // page must stay declared before handler, whose initialiser uses it: members are initialised in
  // order of declaration, and all of them before the constructor body runs.
  std::shared_ptr<MicroblogBaseViewController> page = std::make_shared<MicroblogBaseViewController>();
  std::shared_ptr<plat::TableView> table = std::make_shared<plat::TableView>();
  std::shared_ptr<MicroBlogDetailActionCellHandler> handler =
      MicroBlogDetailActionCellHandler::initWithController(page, nullptr);
};

TEST_F(RowsTest, AnEmptyListIsOneTallRowWithThePictureAndTextOfItsType) {
  // The position in this list is the type: 0 for forwards, 1 for comments, 2 for praises. The
  // label shows the string key itself here, so the texts must match letter for letter.
  const std::vector<std::pair<const char*, const char*>> expected{
      {"general_not_icon_forwarding", "MicroblogDetailEmptyCell_Tip_NoFoward"},
      {"general_not_icon_chat", "MicroblogDetailEmptyCell_Tip_NoComment"},
      {"general_not_icon_praise", "MicroblogDetailEmptyCell_Tip_NoPriase"}};
  for (std::uint64_t type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(height(type, plat::Value::array()), 240);
    const auto row = std::dynamic_pointer_cast<MicroblogDetailEmptyCell>(cell(type, plat::Value::array()));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->reuseIdentifier(), "emptyCell");
    EXPECT_EQ(row->tipImageView()->image().name(), expected[type].first);
    EXPECT_EQ(row->tipLabel()->text(), expected[type].second);
    // The handler keeps the type of the row data it was last given, so the value follows the loop.
    EXPECT_EQ(handler->microBlogActionType(), type);
  }
}

TEST_F(RowsTest, PraiseRowsGrowWithTheFontLevelAndTheLastHasNoSeparator) {
  const auto list = praises({5, 6});
  EXPECT_EQ(height(2, list), 60);
  auto first = std::dynamic_pointer_cast<MicroBlogDetailPraiseTableViewCell>(cell(2, list, 0));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->lineImageView()->isHidden());
  EXPECT_EQ(first->nameLabel()->text(), "5");
  EXPECT_FALSE(first->isAccessibilityElement());
  auto last = std::dynamic_pointer_cast<MicroBlogDetailPraiseTableViewCell>(cell(2, list, 1));
  EXPECT_TRUE(last->lineImageView()->isHidden());

  setFONT_LEVEL_INDEX(2);
  EXPECT_EQ(height(2, list), 62);
  // Built after the level is raised, because its frames are checked straight from the constructor.
  // 10 + 42 + 10 gives the row height of 62, and the line starts half a point above the bottom, at
  // 61.5.
  MicroBlogDetailPraiseTableViewCell larger(plat::TableViewCell::Style::Default, "praiseCell");
  EXPECT_EQ(larger.avatarImageView()->frame(), (plat::Rect{10, 10, 42, 42}));
  EXPECT_EQ(larger.lineImageView()->frame().origin.y, 61.5);
}

TEST_F(RowsTest, AForwardRowStacksItsAuthorRowAndTextAndMeasuresAsItDraws) {
  setFonts(20, 16);  // an author row of 20 + 2 + 8 + 16 + 2 + 2 = 50
  const auto forward = post("f1", 5);
  forward->document = document("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  // The second post keeps row 0 from being the last row, which would hide its separator.
  auto list = plat::Value::array({plat::Value(forward), plat::Value(post("f2", 6))});
  const double measured = height(0, list);
  auto row = std::dynamic_pointer_cast<MicroBlogDetailForwardAndCommentTableViewCell>(cell(0, list, 0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->reuseIdentifier(), "forwardCell");
  EXPECT_EQ(row->personInfoView()->frame(), (plat::Rect{0, 15, kWidth, 50}));
  const auto text = row->weiboTextView()->frame();
  EXPECT_EQ(text.origin, (plat::Point{60, 74}));
  EXPECT_EQ(text.size.width, kWidth - 60);
  EXPECT_GT(text.size.height, 16);
  // The 24 is the 15 above the author row plus the 9 between its end at 65 and the text at 74; the
  // final 15 lies below the text. Measuring and drawing must use the same sum, or the table would
  // reserve the wrong height for the row.
  EXPECT_DOUBLE_EQ(measured, 50 + 24 + text.size.height + 15);
  EXPECT_EQ(row->microBlogBbView()->frame().size.height, measured);
  EXPECT_EQ(row->lineImageView()->frame(), (plat::Rect{70, measured - 1, kWidth - 60, 1}));
  EXPECT_FALSE(row->lineImageView()->isHidden());
  EXPECT_EQ(row->personInfoView()->nameLabel()->text(), "5");
  EXPECT_TRUE(row->personInfoView()->moreActionButton()->isHidden());  // page type 4
  auto last = std::dynamic_pointer_cast<MicroBlogDetailForwardAndCommentTableViewCell>(cell(0, list, 1));
  EXPECT_TRUE(last->lineImageView()->isHidden());
}

TEST_F(RowsTest, AReusedCommentRowKeepsNothingOfItsLastComment) {
  // One cell is drawn twice by hand, as happens when a table hands out a row again.
  auto row = std::make_shared<MicroBlogDetailForwardAndCommentTableViewCell>(
      plat::TableViewCell::Style::Default, "commentCell", handler);
  const double tall = row->drawViewsWithCommentInfo(comment(5, std::string(200, 'x')));
  auto bare = comment(0, "");
  bare->document = nullptr;
  const double shorter = row->drawViewsWithCommentInfo(bare);
  EXPECT_LT(shorter, tall);
  EXPECT_EQ(row->weiboTextView()->frame().size.height, 0);
  EXPECT_EQ(row->getUserName(), "");
  // The author row is 41 high here, against 50 with the larger fonts of the test above. The
  // missing text adds nothing, so the row is 80 high; any height left from the 200 characters
  // would show in this sum.
  EXPECT_DOUBLE_EQ(shorter, 41 + 24 + 15);
  EXPECT_EQ(row->calculateHeightWithCommentInfo(bare), shorter);
}

}  // namespace
