/*
 * Checks the card that shows a vote inside a post being edited: what it displays for given vote
 * data, and which requests it passes to its host. The fixture puts one card on a page with a
 * counting host as its delegate. Tests feed the card through reloadData, then tap it or call its
 * handlers and compare the host's counts.
 */
#include <gtest/gtest.h>

#include "VoteFixture.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/vote/MicroblogEditVoteView.h"

namespace {

struct Host : MicroblogEditVoteViewDelegate {
  void clickVoteView() override { ++clicks; }
  bool answersOnDeleteVote() const override { return handlesDelete; }
  void onDeleteVote() override { ++deletes; }
  // Stands for whether the host offers the optional delete call; the card has to ask before making
  // it.
  bool handlesDelete = true;
  int clicks = 0;
  int deletes = 0;
};

class VoteCardTest : public VoteScreenTest {
 protected:
  // The card and host are made by their member initializers, so both exist before this body uses
  // them.
  VoteCardTest() {
    auto page = ui.show(std::make_shared<plat::ViewController>());
    page->view()->addSubview(card);
    card->setVoteDelegate(host);
    ui.settle();
  }
  std::shared_ptr<MicroblogEditVoteView> card =
      std::make_shared<MicroblogEditVoteView>(plat::Rect{{5, 100}, {310, 70}});
  std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(VoteCardTest, ShowsTheVoteAndAsksTheHostToEditIt) {
  auto info = *vote(2).voteInfo;
  info.join_num = 12;
  // Only 0 reads as single choice; an unknown type such as 7 falls to multiple choice.
  const std::vector<std::pair<std::int64_t, std::string>> types = {{0, "单选"}, {1, "多选"}, {7, "多选"}};
  for (const auto& [type, shown] : types) {
    info.vote_type = type;
    card->reloadData(info);
    EXPECT_EQ(card->selectTypeLable()->text(), shown) << type;
  }
  EXPECT_FALSE(card->isHidden());
  EXPECT_EQ(card->titleLable()->text(), "Lunch");
  EXPECT_EQ(card->joinNumLable()->text(), "12 joined");
  // The icon's square takes its side from the card's height of 70.
  EXPECT_EQ(card->iconBgView()->frame(), (plat::Rect{{0, 0}, {70, 70}}));
  ASSERT_TRUE(ui.tap(card->bgButton())) << ui.lastFailure();
  EXPECT_EQ(host->clicks, 1);

  // A title of nothing but blanks and line breaks shows as empty.
  info.title = " \n ";
  card->reloadData(info);
  EXPECT_EQ(card->titleLable()->text(), "");
}

TEST_F(VoteCardTest, WithoutAVoteTheCardIsHiddenAndOnlyTheBadgeStillAsks) {
  card->reloadData(std::nullopt);
  EXPECT_TRUE(card->isHidden());
  card->onClickVoteView();
  EXPECT_EQ(host->clicks, 0);
  card->onDelete();
  EXPECT_EQ(host->deletes, 1);
  card->reloadData(*vote(2).voteInfo);
  EXPECT_FALSE(card->isHidden());
  // The badge is as big as its picture, which the test skin does not have.
  card->deleteButton()->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(host->deletes, 2);
  EXPECT_EQ(host->clicks, 0);
  host->handlesDelete = false;  // a host without the optional method hears nothing
  card->onDelete();
  EXPECT_EQ(host->deletes, 2);
}

}  // namespace
