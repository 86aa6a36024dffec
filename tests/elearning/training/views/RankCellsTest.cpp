/*
 * Checks that the two table rows load from their resources only after start-up, that their outlets
 * sit inside the row's content view, and that a label dies with its row. The order matters: the
 * null check has to run before trainingViewsStartup(), and the lifetime check comes last because
 * it destroys the rank row.
 */
#include <gtest/gtest.h>

#include "appframework/NibRegistry.h"
#include "elearning/training/views/TrainingViewsStartup.h"
#include "elearning/training/views/ZUQExamRankCell.h"
#include "elearning/training/views/ZUQTrainLearnersTableViewCell.h"

namespace {

TEST(RankCells, ComeFromTheirResourcesWithEveryOutletInTheRow) {
  EXPECT_EQ(ZUQExamRankCell::fromNib(), nullptr);  // nothing before start-up
  trainingViewsStartup();

  auto rank = ZUQExamRankCell::fromNib();
  ASSERT_TRUE(rank);
  EXPECT_EQ(rank->reuseIdentifier(), "ZUQExamRankCell");
  std::vector<plat::ViewPtr> outlets = {rank->rankLabel(), rank->rankBackView(), rank->userImage(),
                                        rank->nameLabel(), rank->infoLabel(),    rank->detailLabel()};
  for (const auto& outlet : outlets) {
    ASSERT_TRUE(outlet);
    EXPECT_TRUE(outlet->isDescendantOf(rank->contentView().get()));
  }
  // The number stands over its badge.
  EXPECT_EQ(rank->rankLabel()->frame(), rank->rankBackView()->frame());
  EXPECT_NE(ZUQExamRankCell::fromNib(), rank);  // every load is a new row

  auto learner = ZUQTrainLearnersTableViewCell::fromNib();
  ASSERT_TRUE(learner);
  ASSERT_TRUE(learner->logoImageView() && learner->infoLabel());
  EXPECT_TRUE(learner->infoLabel()->isDescendantOf(learner->contentView().get()));

  // The outlets are the row's: they go with it.
  std::weak_ptr<plat::Label> name = rank->nameLabel();
  // The vector holds strong references, so it is emptied first; otherwise the label would outlive
  // the row and the weak pointer would not expire.
  outlets.clear();
  rank.reset();
  EXPECT_TRUE(name.expired());
}

}  // namespace
