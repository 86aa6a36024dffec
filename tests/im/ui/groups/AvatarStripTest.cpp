// The chosen-user strip of the contact pickers and the avatar grid.

#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/ManageUserAvatarCollectionView.h"
#include "im/ui/groups/SelectUserAvatarCollectionView.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace {

// Writes down what the strip tells its delegate. Changes are kept as text in call order, such as
// "21 out", so a whole sequence can be compared at once, and finished keeps the very pointers
// passed so that identity can be checked.
class RecordingStripDelegate : public SelectUserAvatarCollectionDelegate {
 public:
  void didClickFinishedBtn(const std::shared_ptr<SelectedUserCollention>& c) override {
    finished.push_back(c);
  }
  void didChangeStateForInfo(const SelectedUserInfo& info, bool hasSelected) override {
    changes.push_back(std::to_string(info.uid) + (hasSelected ? " in" : " out"));
  }
  std::vector<std::shared_ptr<SelectedUserCollention>> finished;
  std::vector<std::string> changes;
};

// Fixture that collects the uid from each selection notification in posted, in order of arrival.
// Together with the recording delegate it shows that the strip reports a change on both channels.
class AvatarStripTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    // The observer refers to this fixture, so the token is kept and TearDown must remove it before
    // the fixture is gone.
    token =
        plat::NotificationCenter::defaultCenter()->addObserver("3600", [this](const plat::Notification& n) {
          const auto ui = n.object.as<UiNotification>();
          // A fatal assertion inside this lambda ends only the lambda; the test itself runs on and
          // then fails on a missing uid in posted.
          ASSERT_TRUE(ui);
          EXPECT_EQ(ui->dwTypeCode, 3600u);
          EXPECT_EQ(ui->dwStatusCode, 200);
          const plat::Value info = ui->exData();
          ASSERT_TRUE(info.isDictionary());
          posted.push_back(info["uid"].unsignedLongLongValue());
        });
  }
  void TearDown() override {
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
    GroupsTest::TearDown();
  }
  static SelectedUserInfo user(std::uint64_t uid) {
    SelectedUserInfo info(uid);
    info.strName = "user" + std::to_string(uid);
    return info;
  }
  std::shared_ptr<SelectUserAvatarCollectionView> strip(
      std::shared_ptr<SelectedUserCollention> initial = nullptr) {
    // The strip is 320 points wide and 56 high. Without an initial collection it starts with
    // nobody chosen.
    auto view = SelectUserAvatarCollectionView::initWithFrame({{0, 400}, {320, 56}}, std::move(initial));
    addToWindow(view);
    return view;
  }
  std::string done() const { return IMBundleManager::localizedText("Common_msg_Done"); }

  plat::NotificationCenter::Token token{};
  std::vector<std::uint64_t> posted;
};

// Avatars are 38 wide and start every 48 points after a margin of 10. The fifth therefore starts
// at 10 + 4 * 48 = 202 and ends at 240, and the content for n avatars is 10 + n * 48 wide.
TEST_F(AvatarStripTest, SlotsGrowTheContentAndScrollToTheEnd) {
  const auto view = strip();
  EXPECT_EQ(view->scrollPanel()->frame().size.width, 252);
  for (std::uint64_t uid = 1; uid <= 5; ++uid)
    view->addOneUserAvatar(user(uid));
  const auto fifth = view->avatarViewForUid(5);
  ASSERT_TRUE(fifth);
  EXPECT_EQ(fifth->frame().origin.x, 202);
  EXPECT_EQ(fifth->frame().origin.x + fifth->frame().size.width, 240);
  // The avatar and its name under it, centred in the strip's 56 points.
  EXPECT_EQ(fifth->frame().origin.y, 2);
  EXPECT_EQ(fifth->ivAvatar()->frame().size, (plat::Size{38, 38}));
  // The label's frame is relative to the avatar view, so it is converted to the strip first.
  // Content from 2 to 54 leaves 2 points on either side of 56.
  EXPECT_EQ(fifth->convertRectTo(fifth->lbName()->frame(), view.get()).maxY(), 54);
  EXPECT_EQ(fifth->tag(), 5);
  EXPECT_EQ(view->scrollPanel()->contentSize().width, 250);
  // Five avatars need 250 points and 252 are visible, so nothing scrolls yet.
  EXPECT_EQ(view->scrollPanel()->contentOffset().x, 0);
  view->addOneUserAvatar(user(6));
  EXPECT_EQ(view->scrollPanel()->contentSize().width, 298);
  // The sixth widens the content to 298, and showing its end takes an offset of 298 - 252 = 46.
  EXPECT_EQ(view->scrollPanel()->contentOffset().x, 46);
  EXPECT_EQ(posted, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6}));
  // A tag is normally the uid itself, but 0 is the tag of a view that was given none, so uid 0 is
  // mapped to -1.
  EXPECT_EQ(SelectUserAvatarCollectionView::getTagWithUid(0), -1);
}

// Done is enabled only while somebody is chosen, and the count in its title disappears at zero
// instead of reading "(0)".
TEST_F(AvatarStripTest, DoneShowsTheCountAndTellsTheDelegate) {
  const auto view = strip();
  auto delegate = std::make_shared<RecordingStripDelegate>();
  view->setDelegate(delegate);
  EXPECT_FALSE(view->btnComplete()->isEnabled());
  EXPECT_EQ(view->btnComplete()->titleForState(plat::kStateNormal), done());
  view->addOneUserAvatar(user(7));
  EXPECT_TRUE(view->btnComplete()->isEnabled());
  EXPECT_EQ(view->btnComplete()->titleForState(plat::kStateNormal), done() + "(1)");
  ASSERT_TRUE(ui->tap(view->btnComplete())) << ui->lastFailure();
  ASSERT_EQ(delegate->finished.size(), 1u);
  // Pointer equality: the delegate receives the strip's own collection, not a copy.
  EXPECT_EQ(delegate->finished[0], view->collention());
  view->removeOneUserAvatar(user(7));
  EXPECT_FALSE(view->btnComplete()->isEnabled());
  EXPECT_EQ(view->btnComplete()->titleForState(plat::kStateNormal), done());
}

TEST_F(AvatarStripTest, RemovalShiftsLaterAvatarsAndAnnouncesOnlyRealChanges) {
  auto initial = std::make_shared<SelectedUserCollention>();
  for (std::uint64_t uid : {21, 22, 23})
    initial->addSelectUserInfo(user(uid));
  // Users already in the collection are laid out and counted, but not announced, since nothing
  // changed.
  const auto view = strip(initial);
  auto delegate = std::make_shared<RecordingStripDelegate>();
  view->setDelegate(delegate);
  EXPECT_EQ(view->btnComplete()->titleForState(plat::kStateNormal), done() + "(3)");
  EXPECT_TRUE(posted.empty());

  // This user is not in the strip, so neither channel may report a removal.
  view->removeOneUserAvatar(user(99));
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(delegate->changes.empty());

  // A tap on the first avatar unselects that user.
  ASSERT_TRUE(ui->tap(view->avatarViewForUid(21)->faceContentButton())) << ui->lastFailure();
  EXPECT_FALSE(view->avatarViewForUid(21));
  // The later avatars each move one slot of 48 to the left: 58 to 10 and 106 to 58.
  EXPECT_EQ(view->avatarViewForUid(22)->frame().origin.x, 10);
  EXPECT_EQ(view->avatarViewForUid(23)->frame().origin.x, 58);
  EXPECT_EQ(view->btnComplete()->titleForState(plat::kStateNormal), done() + "(2)");
  EXPECT_EQ(initial->count(), 2);  // the picker's own collection changed
  EXPECT_EQ(posted, (std::vector<std::uint64_t>{21}));
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"21 out"}));

  view->addOneUserAvatar(user(24));
  view->addOneUserAvatar(user(24));  // outside the contract: nothing happens twice
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"21 out", "24 in"}));
  EXPECT_EQ(posted.size(), 2u);
  view->removeOneUserAvatar(user(22));
  view->removeOneUserAvatar(user(23));
  view->removeOneUserAvatar(user(24));
  view->removeOneUserAvatar(user(24));
  // Two announcements came before, and the three real removals make five. The repeated removal of
  // 24 adds none.
  EXPECT_EQ(posted.size(), 5u);
  // With no avatar left only the leading margin of 10 remains.
  EXPECT_EQ(view->scrollPanel()->contentSize().width, 10);
}

// The grid has four columns, and the add button takes a cell after the users, so n users need (n +
// 1) / 4 rows, rounded up. Three users still fit in one row, four need two, and 29 and 30 both
// need eight.
TEST_F(AvatarStripTest, GridHeightAndCells) {
  const double S = plat::Screen::main().bounds().size.width;
  // The gap grows with the screen: at a width of 320 it is 10, which makes each row 99 high.
  const double g = (S - 320) / 3 + 10;
  const auto height = [&](double rows) { return rows * (89 + g) + (S - 320) / 3; };
  for (long n : {0L, 1L, 3L})
    EXPECT_DOUBLE_EQ(ManageUserAvatarCollectionView::heightForSelUserInfosCount(n), height(1)) << n;
  EXPECT_DOUBLE_EQ(ManageUserAvatarCollectionView::heightForSelUserInfosCount(4), height(2));
  EXPECT_DOUBLE_EQ(ManageUserAvatarCollectionView::heightForSelUserInfosCount(29), height(8));
  EXPECT_DOUBLE_EQ(ManageUserAvatarCollectionView::heightForSelUserInfosCount(30), height(8));

  auto grid = std::make_shared<ManageUserAvatarCollectionView>(plat::Rect{{0, 0}, {S, 300}});
  auto selection = std::make_shared<SelectedUserCollention>();
  // Uid 11 is the add button's tag and 0 the grid's own: neither may be mistaken for the other.
  for (std::uint64_t uid : {11, 0, 5, 6, 7})
    selection->addSelectUserInfo(user(uid));
  grid->drawWithSelectedUserCollection(selection);
  addToWindow(grid);
  // Four cells of 59 take 236 points and three gaps lie between them; the rest is split over both
  // sides, which gives 27 at a width of 320.
  const double m = (S - 236 - 3 * g) / 2;
  EXPECT_DOUBLE_EQ(grid->avatarViewForUid(11)->frame().origin.x, m);
  EXPECT_DOUBLE_EQ(grid->avatarViewForUid(7)->frame().origin.x, m);
  // The fifth user opens the second row: one gap on top, a row of 89 and another gap.
  EXPECT_DOUBLE_EQ(grid->avatarViewForUid(7)->frame().origin.y, 89 + 2 * g);
  ASSERT_TRUE(grid->addButton());
  // With five users the add button is the sixth cell, in the second column of the second row.
  EXPECT_DOUBLE_EQ(grid->addButton()->frame().origin.x, m + (59 + g));
  EXPECT_EQ(grid->addButton()->frame().size, (plat::Size{59, 59}));
}

}  // namespace
