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
    addSkinImage(IMSLinkMessageCell::kShareIcon, 12);
  }
  std::shared_ptr<IMSLinkMessage> link(const std::string& title, const std::string& summary,
                                       const std::string& from) {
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
  std::shared_ptr<RecordingLinks> links = std::make_shared<RecordingLinks>();
};

TEST_F(IMSLinkMessageCellTest, EveryRowIsOneHeightAndTheSummaryMovesWithTheOtherLines) {
  const std::string longSummary(600, 'x');
  EXPECT_EQ(IMSLinkMessageCell::cellHeightForMsg(link("t", longSummary, "f")), 110);
  EXPECT_EQ(IMSLinkMessageCell::cellHeightForMsg(link("", "", "")), 110);
  EXPECT_EQ(IMSLinkMessageCell::cellHeightForMsg(std::make_shared<IMSMessage>()), 0);

  // Only a summary: centred on the picture.
  auto cell = show(link("", "short summary", ""));
  EXPECT_TRUE(cell->titleLabel()->isHidden());
  EXPECT_TRUE(cell->fromLabel()->isHidden());
  EXPECT_FALSE(cell->summaryLabel()->isHidden());
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().midY(), cell->linkIconView()->frame().midY());
  EXPECT_EQ(cell->chatContentView()->longPressView()->frame().size, (plat::Size{265, 90}));

  // A title and no source: 2 below the title, at least 8 above the bubble's bottom.
  cell = show(link("Title", longSummary, ""));
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().minY(), cell->titleLabel()->frame().maxY() + 2);
  EXPECT_LE(cell->summaryLabel()->frame().maxY(), 90 - 8);
  EXPECT_EQ(cell->summaryLabel()->numberOfLines(), 3);

  // A source and no title: from 17, ending 8 above the source line.
  cell = show(link("", longSummary, "Campus news"));
  EXPECT_DOUBLE_EQ(cell->summaryLabel()->frame().minY(), 17);
  EXPECT_LE(cell->summaryLabel()->frame().maxY(), cell->fromLabel()->frame().minY() - 8);
  EXPECT_DOUBLE_EQ(cell->fromLabel()->frame().maxX(), 265 - 23);
  EXPECT_DOUBLE_EQ(cell->fromLabel()->frame().maxY(), 90 - 10);
}

TEST_F(IMSLinkMessageCellTest, TheSummaryIsSplitOncePerMessageAndTheCardOpensItsLink) {
  const auto message = link("Title", "plain words", "from");
  auto cell = show(message);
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
  thumb->localPath = sandbox.path("later.png");
  const auto cell = show(message);
  settleAll();
  EXPECT_NE(cell->linkIconView()->image().width(), 20);
  writePicture("later.png", 20, 20);
  thumb->setTransmitStatus(IMSFileTransferStateDone);
  cell->showFileTransmiting(message, thumb);
  settleAll();
  EXPECT_EQ(cell->linkIconView()->image().width(), 20);
}

// A title too long for its line wraps onto a second one only where the whole summary still fits
// below it; otherwise it keeps one line and the summary its room.
TEST_F(IMSLinkMessageCellTest, ALongTitleTakesASecondLineOnlyWhereTheSummaryStillFits) {
  const std::string longTitle = "New teacher induction, spring term";
  struct Case {
    std::string title, summary, from;
    std::size_t titleLines;
  };
  for (const auto& c :
       std::vector<Case>{{longTitle, "Recommended: the induction", "", 2},
                         {longTitle, "", "Campus news", 2},
                         {"Induction", "Recommended: the induction", "", 1},
                         // Three lines of summary leave no room for a second.
                         {longTitle, "Recommended for every new teacher: the whole spring term", "", 1}}) {
    const auto cell = show(link(c.title, c.summary, c.from));
    const auto& title = *cell->titleLabel();
    EXPECT_EQ(title.displayedLines().size(), c.titleLines) << c.title << " / " << c.summary;
    EXPECT_DOUBLE_EQ(title.frame().minY(), 10.5);
    if (!c.summary.empty()) {
      const auto& summary = *cell->summaryLabel();
      EXPECT_DOUBLE_EQ(summary.frame().minY(), title.frame().maxY() + 2);
      for (const auto& line : summary.displayedLines())
        EXPECT_FALSE(line.truncated) << line.text;
      EXPECT_LE(summary.frame().maxY(), 90 - 8);
    }
    if (!c.from.empty()) {
      EXPECT_LE(title.frame().maxY(), cell->fromLabel()->frame().minY());
    }
  }
}

}  // namespace
