// The member strip (how many members fit, the members item, taps) and the picked-user types
// (identity by uid, the selection differences, remove-then-add ordering).
#include <gtest/gtest.h>

#include <algorithm>

#include "CommonTestSupport.h"
#include "im/ui/common/AvatarCollectionCell.h"
#include "im/ui/common/AvatarCollectionView.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/SelectedUserCollention.h"

namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

class StripTest : public CommonUITest {
 protected:
  // The uids the strip's cells show, in item order.
  static std::vector<std::uint64_t> shown(AvatarCollectionView& strip) {
    std::vector<std::uint64_t> uids;
    auto& collection = *strip.collectionView();
    collection.layoutIfNeeded();
    for (long item = 0; item < collection.numberOfItems(0); ++item) {
      auto cell = std::dynamic_pointer_cast<AvatarCollectionCell>(collection.cellForItem({0, item}));
      uids.push_back(cell ? cell->uid() : 0);
    }
    return uids;
  }
  static std::vector<std::uint64_t> range(std::uint64_t from, std::uint64_t count) {
    std::vector<std::uint64_t> uids;
    for (std::uint64_t i = 0; i < count; ++i)
      uids.push_back(from + i);
    return uids;
  }
  static std::vector<std::uint64_t> with(std::vector<std::uint64_t> uids, std::uint64_t last) {
    uids.push_back(last);
    return uids;
  }
};

TEST_F(StripTest, TheStripShowsTheMembersThatFitThenTheMembersItem) {
  struct Case {
    double width;
    long avatarCount;
    std::uint64_t members;
    std::vector<std::uint64_t> shown;
  };
  const std::vector<Case> cases = {
      {320, 5, 3, with(range(1, 3), kAllOnes)},  // fewer: the members item follows the last
      {320, 5, 5, with(range(1, 5), kAllOnes)},  // exactly avatarCount
      {320, 5, 9, with(range(1, 5), kAllOnes)},  // more: avatarCount of them
      {375, 7, 0, {kAllOnes}},
      {375, 7, 12, with(range(1, 7), kAllOnes)},
      {414, 7, 8, with(range(1, 7), kAllOnes)},
  };
  for (const auto& c : cases) {
    setScreenWidth(c.width);
    auto strip = AvatarCollectionView::create();
    window->addSubview(strip);
    strip->setUpViewWithUids(range(1, c.members));
    EXPECT_EQ(strip->avatarCount(), c.avatarCount) << c.width;
    EXPECT_EQ(shown(*strip), c.shown) << c.width << " " << c.members;
    EXPECT_EQ(strip->collectionView()->frame(), (plat::Rect{{10, 0}, {c.width - 20, 50}}));
    EXPECT_EQ(strip->lineView()->frame(), (plat::Rect{{10, 49}, {c.width - 10, 0.5}}));
    strip->removeFromSuperview();
  }
}

TEST_F(StripTest, NothingKeepsTheOldListAndUidZeroLeavesACellAsItWas) {
  auto strip = AvatarCollectionView::create();
  window->addSubview(strip);
  strip->setUpViewWithUids(std::vector<std::uint64_t>{4, 5});
  strip->setUpViewWithUids(std::nullopt);
  EXPECT_EQ(strip->uids(), (std::vector<std::uint64_t>{4, 5}));
  EXPECT_EQ(shown(*strip), (std::vector<std::uint64_t>{4, 5, kAllOnes}));

  auto cell = std::dynamic_pointer_cast<AvatarCollectionCell>(strip->collectionView()->cellForItem({0, 2}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->avatar()->image()->name(), AvatarCollectionCell::kMembersImage);
  cell->setAvatarWithUid(0);
  EXPECT_EQ(cell->uid(), kAllOnes);
  EXPECT_EQ(cell->avatar()->image()->name(), AvatarCollectionCell::kMembersImage);
}

TEST_F(StripTest, TappingAnAvatarOrSelectingAnItemReportsItsUid) {
  auto strip = AvatarCollectionView::create();
  window->addSubview(strip);
  strip->setUpViewWithUids(std::vector<std::uint64_t>{40, 41});
  std::vector<std::uint64_t> clicked;
  strip->avatarClickBlock = [&](std::uint64_t uid) { clicked.push_back(uid); };
  window->layoutIfNeeded();

  auto& collection = *strip->collectionView();
  auto second = std::dynamic_pointer_cast<AvatarCollectionCell>(collection.cellForItem({0, 1}));
  auto members = std::dynamic_pointer_cast<AvatarCollectionCell>(collection.cellForItem({0, 2}));
  ASSERT_TRUE(second && members);
  ASSERT_TRUE(ui.tap(second->avatar())) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(members->avatar())) << ui.lastFailure();
  strip->didSelectItem(collection, {0, 0});
  strip->didSelectItem(collection, {0, 2});

  EXPECT_EQ(clicked, (std::vector<std::uint64_t>{41, kAllOnes, 40, kAllOnes}));
  EXPECT_TRUE(collection.indexPathsForSelectedItems().empty());
}

TEST_F(StripTest, ACellTellsItsDelegateBeforeItsBlock) {
  struct Delegate : AvatarCollectionDelegate {
    std::vector<std::string>* log;
    void didClickAvatar(std::uint64_t uid) override { log->push_back("delegate " + std::to_string(uid)); }
  };
  std::vector<std::string> log;
  auto delegate = std::make_shared<Delegate>();
  delegate->log = &log;
  auto cell = std::make_shared<AvatarCollectionCell>(plat::Rect{{0, 0}, {40, 40}});
  cell->setAvatarWithUid(12);
  cell->delegate = delegate;
  cell->clickAvatarBlock = [&](std::uint64_t uid) { log.push_back("block " + std::to_string(uid)); };
  window->addSubview(cell);
  window->layoutIfNeeded();
  ASSERT_TRUE(ui.tap(cell->avatar())) << ui.lastFailure();
  EXPECT_EQ(log, (std::vector<std::string>{"delegate 12", "block 12"}));
}

SelectedUserInfo user(std::uint64_t uid, std::optional<std::string> name = std::nullopt) {
  SelectedUserInfo info(uid);
  info.strName = std::move(name);
  return info;
}

std::vector<std::uint64_t> sorted(std::vector<std::uint64_t> uids) {
  std::sort(uids.begin(), uids.end());
  return uids;
}

std::vector<std::uint64_t> uidsOf(const std::vector<SelectedUserInfo>& infos) {
  std::vector<std::uint64_t> uids;
  for (const auto& info : infos)
    uids.push_back(info.uid);
  return uids;
}

TEST(SelectedUserTest, UsersAreTheSameByUidWhateverTheirNames) {
  EXPECT_EQ(user(3, "Ann"), user(3, "Bo"));
  EXPECT_EQ(user(3, "Ann").hash(), user(3).hash());
  EXPECT_NE(user(3), user(4));
  EXPECT_EQ(SelectedUserInfo().strName, std::optional<std::string>(""));
  EXPECT_EQ(SelectedUserInfo(9).strName, std::nullopt);
}

TEST(SelectedUserTest, TheSelectionReportsWhatChangedAgainstTheStart) {
  struct Case {
    const char* name;
    std::vector<std::function<void(SelectedUserCollention&)>> steps;
    std::vector<std::uint64_t> current;
    std::vector<std::uint64_t> toDelete;
    std::vector<std::uint64_t> toAdd;
  };
  const auto add = [](std::uint64_t uid) {
    return [uid](SelectedUserCollention& c) { c.addSelectUserInfo(user(uid, "x")); };
  };
  const auto remove = [](std::uint64_t uid) {
    return [uid](SelectedUserCollention& c) { c.removeSelectUserInfo(user(uid)); };
  };
  const std::vector<Case> cases = {
      {"unchanged", {}, {1, 2, 3}, {}, {}},
      {"adding a present uid", {add(2)}, {1, 2, 3}, {}, {}},
      {"removing an absent uid", {remove(9)}, {1, 2, 3}, {}, {}},
      {"remove then add moves to the end", {remove(1), add(1)}, {2, 3, 1}, {}, {}},
      {"changes", {remove(2), add(7), add(8)}, {1, 3, 7, 8}, {2}, {7, 8}},
  };
  for (const auto& c : cases) {
    SelectedUserCollention selection({user(1), user(2), user(3)});
    for (const auto& step : c.steps)
      step(selection);
    EXPECT_EQ(uidsOf(selection.didSelectAsset()), c.current) << c.name;
    EXPECT_EQ(selection.count(), static_cast<long>(c.current.size())) << c.name;
    EXPECT_EQ(sorted(selection.willToDeleteSelectAsset()), c.toDelete) << c.name;
    EXPECT_EQ(sorted(selection.willToAddSelectAsset()), c.toAdd) << c.name;
  }
}

TEST(SelectedUserTest, PositionsAndTheInitialSelection) {
  SelectedUserCollention selection;
  EXPECT_EQ(selection.count(), 0);
  selection.addSelectUserInfo(user(5, "Eve"));
  EXPECT_TRUE(selection.isHasUser(user(5)));
  EXPECT_EQ(selection.selectUserInfoAtIndex(0)->strName, std::optional<std::string>("Eve"));
  EXPECT_FALSE(selection.selectUserInfoAtIndex(-1));
  EXPECT_FALSE(selection.selectUserInfoAtIndex(1));

  // A new initial selection restarts the current one; nothing only clears the initial one.
  selection.setOriginSelectAsset(std::vector<SelectedUserInfo>{user(8), user(9)});
  EXPECT_EQ(uidsOf(selection.selectAsset()), (std::vector<std::uint64_t>{8, 9}));
  selection.removeSelectUserInfo(user(8));
  selection.setOriginSelectAsset(std::vector<SelectedUserInfo>{user(8), user(9)});
  EXPECT_EQ(uidsOf(selection.selectAsset()), (std::vector<std::uint64_t>{9}));  // the same list: nothing
  selection.setOriginSelectAsset(std::nullopt);
  EXPECT_TRUE(selection.originSelectAsset().empty());
  EXPECT_EQ(uidsOf(selection.selectAsset()), (std::vector<std::uint64_t>{9}));
}

}  // namespace
