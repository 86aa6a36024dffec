/*
 * Checks how a link card sizes itself around its title, summary and source line, and what it does
 * on a tap or a late thumbnail. A test builds a message with link(), shows it in a fresh cell with
 * show(), and reads the frames of the labels and the bubble. The row height is computed from the
 * message without a cell, so it has to agree with the laid-out bubble, being 20 higher.
 * summaryOfLines() measures with the cell's own font and width, so line counts match what the card
 * displays.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/ui/cells/IMSLinkMessageCell.h"

namespace {

class RecordingLinks : public IMSLinkMessageCellDelegate {
 public:
  void onClickLinkMessageCell(IMSLinkMessageCell& /*cell*/, const std::string& url) override {
    urls.push_back(url);
  }
  std::vector<std::string> urls;
};

class IMSLinkMessageCellTest : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    // The icon is 12 wide and the thumbnail used later is 20, so the width alone tells which
    // picture is shown.
    addSkinImage(IMSLinkMessageCell::kShareIcon, 12);
  }
  std::shared_ptr<IMSLinkMessage> link(const std::string& title, const std::string& summary,
                                       const std::string& from) {
    // The string parameter hides the inherited method of the same name, hence the qualified call.
    auto message = CellsTest::from(kPeer, std::make_shared<IMSLinkMessage>());
    message->status = IMSMessageStatusDone;
    message->title = title;
    message->summary = summary;
    message->from = from;
    message->link = "http://127.0.0.1/page";
    return message;
  }
  std::shared_ptr<IMSLinkMessageCell> show(const IMSMessage::Ptr& message) {
    auto cell = std::make_shared<IMSLinkMessageCell>(plat::TableViewCell::Style::Subtitle,
                                                     IMSLinkMessageCell::identifier());
    cell->linkDelegate = links;
    cell->showMessage(message);
    return place(cell);
  }
  // Words that take exactly `lines` lines of the card's summary, the last one nearly full.
  std::string summaryOfLines(std::size_t lines) {
    // A throwaway card is laid out first, because the label's width is read from its frame.
    const auto cell = show(link("t", "s", ""));
    const auto& label = *cell->summaryLabel();
    const auto count = [&](const std::string& text) {
      return plat::TextMetrics::layout(text, label.font(), label.frame().size.width, 0).size();
    };
    // Words are added while the next one still fits. For 3 lines the loop stops at the first word
    // that would open a fourth, and the check after it confirms that the third was reached.
    std::string text = "lesson";
    for (int i = 1; count(text + " plan" + std::to_string(i % 10)) <= lines; ++i)
      text += " plan" + std::to_string(i % 10);
    EXPECT_EQ(count(text), lines);
    return text;
  }
  std::shared_ptr<RecordingLinks> links = std::make_shared<RecordingLinks>();
};

TEST_F(IMSLinkMessageCellTest, ARowIs110UntilItsWordsNeedMoreAndTheSummaryMovesWithTheOtherLines) {
  // Nine lines are more than the five a card displays, so this summary fills its label to the
  // bound in the cards below.
  const std::string longSummary = summaryOfLines(9);
  // The least row is the 90-point bubble plus 20, even with all texts empty. A message that is not
  // a link gets 0.
  EXPECT_EQ(IMSLinkMessageCell::cellHeightForMsg(link("t", "short summary", "f")), 110);
  EXPECT_EQ(IMSLinkMessageCell::cellHeightForMsg(link("", "", "")), 110);
  EXPECT_EQ(IMSLinkMessageCell::cellHeightForMsg(std::make_shared<IMSMessage>()), 0);

  // Only a summary: centred on the picture.
  auto cell = show(link("", "short summary", ""));
  EXPECT_TRUE(cell->titleLabel()->isHidden());
  EXPECT_TRUE(cell->fromLabel()->isHidden());
  EXPECT_FALSE(cell->summaryLabel()->isHidden());
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().midY(), cell->linkIconView()->frame().midY());
  EXPECT_EQ(cell->chatContentView()->longPressView()->frame().size, (plat::Size{265, 90}));

  // A title and no source: 2 below the title, 8 above the bubble's bottom; the row holds the bubble.
  auto message = link("Title", longSummary, "");
  cell = show(message);
  const auto bubble = cell->chatContentView()->longPressView()->frame().size;
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().minY(), cell->titleLabel()->frame().maxY() + 2);
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().maxY(), bubble.height - 8);
  EXPECT_DOUBLE_EQ(IMSLinkMessageCell::cellHeightForMsg(message), bubble.height + 20);
  EXPECT_DOUBLE_EQ(cell->backTapButton()->frame().size.height, bubble.height);

  // A source and no title: from 17, ending 8 above the source line, which ends 10 above the bottom.
  cell = show(link("", longSummary, "Campus news"));
  const double height = cell->chatContentView()->longPressView()->frame().size.height;
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().minY(), 17);
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().maxY(), cell->fromLabel()->frame().minY() - 8);
  EXPECT_DOUBLE_EQ(cell->fromLabel()->frame().maxX(), 265 - 23);
  EXPECT_DOUBLE_EQ(cell->fromLabel()->frame().maxY(), height - 10);

  // Only a summary too long for the card: it starts 8 below the top and the card holds it.
  cell = show(link("", longSummary, ""));
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().minY(), 8);
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().maxY() + 8,
                   cell->chatContentView()->longPressView()->frame().size.height);
}

TEST_F(IMSLinkMessageCellTest, TheSummaryIsSplitOncePerMessageAndTheCardOpensItsLink) {
  const auto message = link("Title", "plain words", "from");
  auto cell = show(message);
  // at() throws if showing the message stored nothing. The same pointer after a second
  // showMessage() means that the stored pieces were reused and not built again.
  const auto cached = message->ex.at(IMSLinkMessageCell::kSummaryElementsTag);
  ASSERT_TRUE(cached);
  cell->showMessage(message);
  EXPECT_EQ(message->ex.at(IMSLinkMessageCell::kSummaryElementsTag), cached);
  // Without a smiley the label shows the summary as it is.
  EXPECT_EQ(cell->summaryLabel()->text(), "plain words");
  EXPECT_FALSE(cell->summaryLabel()->attributedText());

  // Without a picture the share icon stands in.
  EXPECT_EQ(cell->linkIconView()->image().width(), 12);

  ASSERT_TRUE(ui->tap(cell->backTapButton())) << ui->lastFailure();
  EXPECT_EQ(links->urls, (std::vector<std::string>{"http://127.0.0.1/page"}));
  // An own card leaves the tail's room on the right.
  cell = show(CellsTest::from(kMe, link("Mine", "", "")));
  EXPECT_DOUBLE_EQ(cell->backImageView()->frame().minX(), 1);
  EXPECT_DOUBLE_EQ(cell->backImageView()->frame().maxX(), 265 - 5);
}

TEST_F(IMSLinkMessageCellTest, AThumbnailThatArrivesLaterReplacesThePlaceholder) {
  const auto message = link("Title", "words", "");
  message->pictureCoupleFile = std::make_shared<IMSPictureCoupleFile>(message.get());
  const auto& thumb = message->pictureCoupleFile->thumbPicture;
  thumb->width = thumb->height = 20;
  // The path is set before a file exists there, so the first load finds nothing and the
  // placeholder stays.
  thumb->localPath = sandbox.path("later.png");
  const auto cell = show(message);
  settleAll();
  EXPECT_NE(cell->linkIconView()->image().width(), 20);
  // The file has to be in place before the cell is told that the transfer is done, or the new load
  // would find nothing again.
  writePicture("later.png", 20, 20);
  thumb->setTransmitStatus(IMSFileTransferStateDone);
  cell->showFileTransmiting(message, thumb);
  settleAll();
  EXPECT_EQ(cell->linkIconView()->image().width(), 20);
}

// The card grows to hold a title of two lines and a summary of five whole; past those lines the
// last one ends in an ellipsis inside the card, which grows no further.
TEST_F(IMSLinkMessageCellTest, TheCardGrowsToHoldItsTitleAndSummaryWholeUpToItsBound) {
  const std::string twoLineTitle = "New teacher induction";
  const std::string threeLineTitle = "New teacher induction, spring term";
  // titleLines and summaryLines are the lines displayed, not the lines the text would need, and
  // cut says whether the last summary line ends in an ellipsis. An empty summary has 0 lines and
  // skips the summary checks.
  struct Case {
    std::string title, summary, from;
    std::size_t titleLines, summaryLines;
    bool cut;
  };
  const std::vector<Case> cases{
      {twoLineTitle, "Recommended: the induction", "", 2, 2, false},
      {twoLineTitle, "", "Campus news", 2, 0, false},
      {"Induction", "Recommended: the induction", "", 1, 2, false},
      {twoLineTitle, summaryOfLines(3), "", 2, 3, false},
      {"Induction", summaryOfLines(4), "Campus news", 1, 4, false},
      // At the bound and past it.
      {twoLineTitle, summaryOfLines(5), "", 2, 5, false},
      {twoLineTitle, summaryOfLines(6), "", 2, 5, true},
      {threeLineTitle, summaryOfLines(9), "", 2, 5, true},
  };
  // Set by the first five-line case and compared with the later ones: summaries of 5, 6 and 9
  // lines have to give the same height.
  double boundHeight = 0;
  for (const auto& c : cases) {
    const auto message = link(c.title, c.summary, c.from);
    const auto cell = show(message);
    const std::string what = c.title + " / " + std::to_string(c.summaryLines) + " lines";
    const double height = cell->chatContentView()->longPressView()->frame().size.height;
    EXPECT_DOUBLE_EQ(IMSLinkMessageCell::cellHeightForMsg(message), height + 20) << what;
    const auto& title = *cell->titleLabel();
    const auto titleLines = title.displayedLines();
    EXPECT_EQ(titleLines.size(), c.titleLines) << what;
    // A title stops at two lines, so the three-line one is expected to end truncated. EXPECT_EQ
    // lets the test run on after a failure, so back() is guarded against an empty list.
    EXPECT_EQ(!titleLines.empty() && titleLines.back().truncated, c.title == threeLineTitle) << what;
    EXPECT_DOUBLE_EQ(title.frame().minY(), 10.5);
    if (!c.summary.empty()) {
      const auto& summary = *cell->summaryLabel();
      const auto lines = summary.displayedLines();
      EXPECT_EQ(lines.size(), c.summaryLines) << what;
      EXPECT_EQ(!lines.empty() && lines.back().truncated, c.cut) << what;
      if (c.cut && !lines.empty()) {
        EXPECT_TRUE(lines.back().text.ends_with("…")) << lines.back().text;
      }
      EXPECT_DOUBLE_EQ(summary.frame().minY(), title.frame().maxY() + 2);
      // At most and not equal, because a short text in the 90-point card may leave room below it.
      EXPECT_LE(summary.frame().maxY(), (c.from.empty() ? height : cell->fromLabel()->frame().minY()) - 8);
    }
    if (!c.from.empty()) {
      EXPECT_LE(title.frame().maxY(), cell->fromLabel()->frame().minY());
    }
    // A card that needs no more than the 90 points keeps them.
    if (c.titleLines + c.summaryLines <= 4) {
      // The first three cases arrive here, with 2 + 2, 2 + 0 and 1 + 2 lines; 2 + 3 and 1 + 4 are
      // over the limit and skip this check.
      EXPECT_EQ(height, 90) << what;
    }
    if (c.summaryLines == 5) {
      if (boundHeight == 0) boundHeight = height;
      EXPECT_DOUBLE_EQ(height, boundHeight) << what;
    }
  }
}

}  // namespace
