#include <gtest/gtest.h>

#include "VoteFixture.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/postview/MicroblogVoteView.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailVoteOptionView.h"
#include "social/microblog/vote/MicroblogVotePartsInstaller.h"

namespace {

struct Kind {
  std::int64_t itemType;  // 0 texts, 1 pictures
  std::int64_t voteType;  // 0 single, 1 multiple choice
};
const Kind kKinds[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

class VoteCardRebindTest : public VoteScreenTest {
 protected:
  VoteCardRebindTest() {
    std::ofstream(std::filesystem::path(f.resources()) /
                      "MicroBlogComponentBundle.bundle/zh-Hans.lproj/Localizable.strings",
                  std::ios::app)
        << R"strings(
"MicroBlogVoteDetailViewController_voteTipOne" = "投票后即可查看结果";
"MicroBlogVoteDetailViewController_voteTipTwo" = "感谢您的参与";
)strings";
    plat::LocalizedStrings::clearCache();
    MicroblogVotePartsInstaller::install();
    card = std::make_shared<MicroblogVoteView>();
    page->view()->addSubview(card);
    ui.show(page);
  }

  // A post on the server with an open vote of three options, with results when `voted`.
  static std::shared_ptr<UIMicroblogInfo> post(Kind kind, bool voted) {
    auto p = UIMicroblogInfo::create();
    p->type = 0;
    auto record = vote(3, kind.itemType, kind.voteType);
    if (voted) record.voteResults = {result(1, 30, true), result(2, 10), result(3, 0)};
    p->voteInfoAndResult = record;
    return p;
  }
  // Draws the card again as a list's row does, with no layout pass before the next draw.
  void bind(const std::shared_ptr<UIMicroblogInfo>& p) {
    card->setFrame({10, 10, 355, MicroblogVoteView::calVoteViewHeightWithInfo(*p)});
    card->drawVoteViewWithInfo(p);
  }
  std::shared_ptr<MicroBlogVoteDetailVoteOptionView> grid() const {
    return std::dynamic_pointer_cast<MicroBlogVoteDetailVoteOptionView>(card->optionView()->view());
  }
  // What a person reads in the grid, a row at a time: an option's text, or a result's with its share.
  std::vector<std::string> rows() const {
    std::vector<std::string> read;
    for (const auto& view : grid()->subviews()) {
      if (auto text = std::dynamic_pointer_cast<MicroBlogVoteDetailTextOptionCell>(view))
        read.push_back(text->optionTitleLabel()->text());
      else if (auto picture = std::dynamic_pointer_cast<MicroBlogVoteDetailImageOptionCell>(view))
        read.push_back("[" + picture->optionTitleLabel()->text() + "]");
      else if (auto row = std::dynamic_pointer_cast<MicroBlogVoteDetailTextResultCell>(view))
        read.push_back(row->titleLabel()->text() + " " + row->resultLabel()->text());
      else
        read.push_back(view->className());
    }
    return read;
  }
  void expectShown(Kind kind, bool voted) {
    const std::vector<std::string> options = kind.itemType ? std::vector<std::string>{"[A]", "[B]", "[C]"}
                                                           : std::vector<std::string>{"A", "B", "C"};
    const std::vector<std::string> results = {"A 30 (75.0%)", "B 10 (25.0%)", "C 0 (0.0%)"};
    EXPECT_EQ(rows(), voted ? results : options);
    EXPECT_EQ(card->voteTipLabel()->text(), voted ? "感谢您的参与" : "投票后即可查看结果");
    EXPECT_EQ(card->voteButton()->isHidden(), voted);
  }

  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<MicroblogVoteView> card;  // made with the grid the app installs
};

}  // namespace

// A list rebinds a card to whichever post its row shows now, sometimes twice in one pass: a vote
// already voted on and one not yet, of any kind, each way.
TEST_F(VoteCardRebindTest, ACardReboundBetweenResultsAndOptionsShowsEachVoteWhole) {
  for (const auto& from : kKinds) {
    for (const auto& to : kKinds) {
      SCOPED_TRACE(::testing::Message() << "from item type " << from.itemType << " vote type "
                                        << from.voteType << " to " << to.itemType << " " << to.voteType);
      bind(post(from, true));
      bind(post(to, false));
      expectShown(to, false);
      bind(post(to, true));
      bind(post(from, false));
      bind(post(from, true));
      expectShown(from, true);
      ui.settle();
      expectShown(from, true);
      ASSERT_EQ(grid()->subviews().size(), 3u);
      EXPECT_EQ(grid()->subviews()[2]->frame().size.height, from.itemType ? 50 : 44);

      bind(post(to, false));
      ui.settle();
      expectShown(to, false);
      for (const auto& cell : grid()->subviews())
        EXPECT_GT(cell->frame().size.height, 2 * MicroBlogVoteDetailTextOptionCell::kTitleMargin);
    }
  }
}
