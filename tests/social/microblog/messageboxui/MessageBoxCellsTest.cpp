// The message-box rows: the two layouts' heights, the drawn card ending at the row's bottom,
// the empty-state row and which rows open a post.
#include <gtest/gtest.h>

#include <algorithm>

#include "MessageBoxFixture.h"
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"
#include "social/microblog/common/MicroblogPostText.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonCellHandler.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxPraiseWeiboCellHandler.h"
#include "social/microblog/messageboxui/MicroblogPraiseMyViewController.h"
#include "social/microblog/messageboxui/MicroblogReplyMyViewController.h"
#include "social/microblog/postview/MicroblogWeiboTextView.h"

namespace {

double width() {
  return plat::Screen::main().bounds().size.width;
}

double textHeight(const std::shared_ptr<QYVDocument>& document) {
  return MicroblogWeiboTextView::layoutSize(document, width()).height;
}

class MessageBoxCellsTest : public MessageBoxTest {
 protected:
  std::shared_ptr<MicroblogMsgBoxCommentInfo> commentRow(const std::string& text,
                                                         const std::string& postText) {
    auto row = std::make_shared<MicroblogMsgBoxCommentInfo>();
    auto c = comment(1, "p1");
    c.commentContent = text;
    row->uiCommentInfo = MicroblogMsgBoxCommentInfo::createInfoWithComment(c);
    row->msgDocument = MicroblogPostText::document(postText, false, "0", "");
    return row;
  }
};

TEST_F(MessageBoxCellsTest, ACommentRowIsItsThreePartsPlus95AndItsCardEndsAtTheRowsBottom) {
  const auto row = commentRow("a comment long enough to take more than one line at the row width, surely",
                              "the quoted post text");
  MicroblogMessageBoxCommonTableViewCell cell(plat::TableViewCell::Style::Default, "x", {});
  const double P = MicroblogCellPersonRow::getPersonInfoViewHeight();
  const double T = textHeight(row->uiCommentInfo->document);
  const double Q = textHeight(row->msgDocument);
  ASSERT_GT(T, 0);
  ASSERT_GT(Q, 0);
  const double height = cell.drawViewsWithMsgBoxCommentInfo(*row);
  EXPECT_DOUBLE_EQ(height, P + T + Q + 95);
  EXPECT_DOUBLE_EQ(cell.calculateHeightWithMsgBoxCommentInfo(*row), height);  // measured twice
  const auto card = cell.microBlogBbView()->frame();
  EXPECT_DOUBLE_EQ(card.origin.y + card.size.height, height);
  EXPECT_DOUBLE_EQ(cell.originalBgView()->frame().origin.y, 10 + P + 15 + T + 15);
  EXPECT_DOUBLE_EQ(cell.originalBgView()->frame().size.height, Q + 30);
  // Both texts keep off the card's edge.
  EXPECT_DOUBLE_EQ(cell.weiboTextView()->documentView()->frame().origin.x, 10);
  EXPECT_DOUBLE_EQ(cell.originalInfoView()->documentView()->frame().origin.x, 10);
}

TEST_F(MessageBoxCellsTest, APraiseRowGivesItsNoticeAtLeast16Points) {
  auto post = UIMicroblogInfo::create();
  post->microblog = record("p1", 1);
  const double P = MicroblogCellPersonRow::getPersonInfoViewHeight();
  const double F = MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(*post, 4);
  for (const std::string notice : {"", "liked"}) {
    SCOPED_TRACE(notice);
    auto row = MicroblogMsgBoxInteractionInfo::initWithContentString(notice);
    row->uiMicroblog = post;
    row->interactionInfo = interaction(1, "p1");
    const double T = std::max(textHeight(row->document), 16.0);
    MicroblogMessageBoxPraiseWeiboCellTableViewCell cell(plat::TableViewCell::Style::Default, "x", {});
    const double height = cell.drawViewsWithMsgBoxInteractionInfo(*row);
    EXPECT_DOUBLE_EQ(height, P + T + F + 80);
    EXPECT_DOUBLE_EQ(
        MicroblogMessageBoxPraiseWeiboCellTableViewCell::calculateHeightWithMsgBoxInteractionInfo(*row),
        height);
    const auto card = cell.microBlogBbView()->frame();
    EXPECT_DOUBLE_EQ(card.origin.y + card.size.height, height);
  }
}

TEST_F(MessageBoxCellsTest, AnEmptyListIsOneFullHeightRowThatOpensNothing) {
  const auto list = open<MicroblogPraiseMyViewController>();
  interactions->calls[0].interactions(interactionPage({}));
  ASSERT_EQ(list->tableView()->numberOfRows(0), 1);
  ASSERT_TRUE(list->heightForRow(*list->tableView(), plat::IndexPath::forRow(0, 0)));
  EXPECT_DOUBLE_EQ(*list->heightForRow(*list->tableView(), plat::IndexPath::forRow(0, 0)),
                   list->tableView()->frame().size.height);
  const auto cell = list->cellForRow(*list->tableView(), plat::IndexPath::forRow(0, 0));
  EXPECT_EQ(cell->reuseIdentifier(), MicroBlogBaseCellHandler::kEmptyCellIdentifier);
  ui.selectRow(list->tableView(), 0, 0);
  ui.runAnimations();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(MessageBoxCellsTest, ARowOfAPostOpensItsDetailAndAPlaceholderRowOpensNothing) {
  const auto list = open<MicroblogReplyMyViewController>();
  CmtIrtCommentList page;
  page.count = 2;
  page.commentList = {comment(31, "p1"), comment(30, "gone")};
  comments->calls[0].comments(page);
  ASSERT_TRUE(answerPosts(*list, 2, std::vector<std::string>{"p1"}));
  ui.settle();
  const auto cell = list->cellForRow(*list->tableView(), plat::IndexPath::forRow(1, 0));
  const auto common = std::dynamic_pointer_cast<MicroblogMessageBoxCommonTableViewCell>(cell);
  ASSERT_TRUE(common);
  EXPECT_NE(common->originalInfoView()->documentView()->displayText().find("root loading"),
            std::string::npos);
  list->didSelectRow(*list->tableView(), plat::IndexPath::forRow(1, 0));
  EXPECT_TRUE(opened.empty());
  list->didSelectRow(*list->tableView(), plat::IndexPath::forRow(0, 0));
  EXPECT_EQ(opened, std::vector<std::string>{"p1"});
}

}  // namespace
