/*
 * Checks the cards that PublicMsgCell draws for article messages with one item or several: their
 * heights, the frames inside them, the taps and a picture that arrives late. article() builds the
 * message, and show() puts a cell for it on the page at the height the class itself computes for
 * that message. Taps come back through the delegate that show() sets on the cell.
 */
#include <cmath>

#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/ui/cells/PublicMsgCell.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Keeps each tap as the message together with the index of the item, in order of arrival.
class RecordingArticles : public PublicMsgDelegate {
 public:
  void publicMsg(const std::shared_ptr<IMSArticleMessage>& message, std::size_t index) override {
    taps.emplace_back(message, index);
  }
  std::vector<std::pair<std::shared_ptr<IMSArticleMessage>, std::size_t>> taps;
};

class PublicMsgCellTest : public CellsTest {
 protected:
  // Makes one item for each title. {""} is thus a message with one untitled item, while {} has no
  // items at all.
  std::shared_ptr<IMSArticleMessage> article(const std::vector<std::string>& titles,
                                             std::string summary = "") {
    auto message = from(kPeer, std::make_shared<IMSArticleMessage>());
    message->status = IMSMessageStatusDone;
    message->summary = std::move(summary);
    for (const auto& title : titles) {
      // The item gets a plain pointer to its message, so the message has to exist first and to
      // live as long as the item.
      IMSArticleItem item(message.get());
      item.title = title;
      item.action = "cmp://t.outside/" + title;
      message->items.push_back(std::move(item));
    }
    return message;
  }
  std::shared_ptr<PublicMsgCell> show(const IMSMessage::Ptr& message) {
    auto cell = std::make_shared<PublicMsgCell>(plat::TableViewCell::Style::Default, "PublicSrvCell");
    cell->actionDelegate = articles;
    // The views are created before showMessage() fills them, and the delegate is set before
    // anything can be tapped.
    cell->createSubViews();
    cell->showMessage(message);
    cell->setFrame({{0, 0}, {375, PublicMsgCell::cellHeightForMsg(message)}});
    page->view()->addSubview(cell);
    ui->settle();
    return cell;
  }
  // Owned by the fixture, so that it lives through the whole test whatever the cell keeps of it.
  std::shared_ptr<RecordingArticles> articles = std::make_shared<RecordingArticles>();
};

TEST_F(PublicMsgCellTest, ASingleItemWithoutTitleOrSummaryIsTheSmallestCard) {
  const auto message = article({""});
  // The picture runs from 10 to 160, the line follows at 170 and the prompt at 182, and the card
  // ends at 212. The table row adds 20 to that. Across, 375 less 10 on each side leaves 355 for
  // the card, and the same again leaves 335 for the picture.
  EXPECT_DOUBLE_EQ(PublicMsgCell::calculateCellHeightForSingleMsg(*message), 212);
  EXPECT_DOUBLE_EQ(PublicMsgCell::cellHeightForMsg(message), 232);
  const auto cell = show(message);
  EXPECT_EQ(cell->publicTableView()->frame(), (plat::Rect{{10, 0}, {355, 212}}));
  ASSERT_TRUE(cell->contentImageView());
  EXPECT_EQ(cell->contentImageView()->frame(), (plat::Rect{{10, 10}, {335, 150}}));
  EXPECT_DOUBLE_EQ(cell->lineView()->frame().minY(), 170);
  EXPECT_DOUBLE_EQ(cell->singleMsgPromptLabel()->frame().minY(), 182);
  EXPECT_FALSE(cell->titleLabel());
  EXPECT_FALSE(cell->contentLabel());
  EXPECT_TRUE(cell->chatContentView()->isHidden());
  // Without items there is no card, so the row has no height.
  EXPECT_EQ(PublicMsgCell::cellHeightForMsg(article({})), 0);
}

TEST_F(PublicMsgCellTest, TitleAndSummaryGrowTheSingleCard) {
  const auto message = article({"Term dates"}, "The new term starts on Monday.");
  // Measured here with the fonts and the width of 335 that the card uses, because text heights
  // depend on the font metrics and can't be written as fixed numbers.
  const double t = plat::TextMetrics::boundingSize("Term dates", plat::Font::boldSystemFont(16), 335, 2,
                                                   plat::LineBreakMode::TruncateTail)
                       .height;
  const double s = plat::TextMetrics::boundingSize(message->summary, plat::Font::systemFont(14), 335).height;
  // The bare card has 212, so the two texts bring their own heights and 20 of spacing. The row
  // adds its usual 20, which makes 252.
  EXPECT_DOUBLE_EQ(PublicMsgCell::calculateCellHeightForSingleMsg(*message), t + s + 232);
  EXPECT_DOUBLE_EQ(PublicMsgCell::cellHeightForMsg(message), t + s + 252);
  const auto cell = show(message);
  EXPECT_EQ(cell->titleLabel()->text(), "Term dates");
  EXPECT_EQ(cell->contentLabel()->text(), message->summary);
  // Title height and gap are rounded down together before the margin is added: t = 19.5 gives
  // floor(29.5) + 10 = 39.
  EXPECT_DOUBLE_EQ(cell->contentImageView()->frame().minY(), std::floor(t + 10) + 10);
}

TEST_F(PublicMsgCellTest, SeveralItemsAreRowsOfTheirOwnAndTapsReportTheRow) {
  const auto message = article({"One", "Two", "Three"});
  EXPECT_DOUBLE_EQ(PublicMsgCell::calculateCellHeightForMoreMsg(*message), 310);
  EXPECT_DOUBLE_EQ(PublicMsgCell::cellHeightForMsg(message), 330);
  const auto cell = show(message);
  const auto& table = cell->publicTableView();
  EXPECT_DOUBLE_EQ(table->frame().size.height, 310);
  ASSERT_EQ(table->numberOfRows(0), 3);
  // Starts at 1 because the first item is the head of the card: its title is in titleLabel(), as
  // checked after the loop.
  for (long row = 1; row < 3; ++row) {
    const auto shown = table->cellForRow({0, row});
    ASSERT_TRUE(shown) << row;
    const auto& content = shown->contentView();
    EXPECT_EQ(content->viewWithTagAs<plat::Label>(PublicMsgCell::kRowTitleTag)->text(),
              row == 1 ? "Two" : "Three");
    EXPECT_TRUE(content->viewWithTagAs<plat::ImageView>(PublicMsgCell::kRowPictureTag));
    // Only the last row goes without a separator.
    EXPECT_EQ(content->viewWithTag(PublicMsgCell::kRowSeparatorTag)->isHidden(), row == 2);
  }
  EXPECT_EQ(cell->titleLabel()->text(), "One");
  EXPECT_DOUBLE_EQ(cell->lineView()->frame().minY(), 169);

  // The reported index is that of the item in the message, the same as the row. The selection is
  // dropped afterwards, so the row does not stay marked.
  ASSERT_TRUE(ui->selectRow(table, 0, 1)) << ui->describe();
  ASSERT_EQ(articles->taps.size(), 1u);
  EXPECT_EQ(articles->taps[0].first, message);
  EXPECT_EQ(articles->taps[0].second, 1u);
  EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(PublicMsgCellTest, APictureThatArrivesAfterShowingAppearsOnTheReload) {
  const auto message = article({"One", "Two"});
  // A reference into the message itself, so the changes below reach the very file object that the
  // cell shows.
  const auto& thumb = message->items[1].pictureCouple->thumbPicture;
  thumb->width = thumb->height = 30;
  thumb->localPath = sandbox.path("row.png");
  const auto cell = show(message);
  settleAll();
  // Looked up anew at each call, because a reload may put another cell in the row and a kept view
  // would then be stale.
  const auto picture = [&] {
    return cell->publicTableView()->cellForRow({0, 1})->contentView()->viewWithTagAs<plat::ImageView>(
        PublicMsgCell::kRowPictureTag);
  };
  EXPECT_NE(picture()->image().width(), 30);
  // The file has to exist and be marked as done before the cell is told, since that call makes the
  // row load its picture again.
  writePicture("row.png", 30, 30);
  thumb->setTransmitStatus(IMSFileTransferStateDone);
  cell->showFileTransmiting(message, thumb);
  ui->settle();
  settleAll();
  EXPECT_EQ(picture()->image().width(), 30);
}

}  // namespace
