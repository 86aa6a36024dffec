// The picker's organisation page as a person uses it: the tree's check boxes follow the strip,
// taps in the tree and in the strip toggle users, finish reports the strip, leaving hands the
// collection back once, and the virtual-organisation add button.

#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/search/CommonSelect/IMCommonSelectOrgViewController.h"
#include "im/ui/search/SearchRowsTestSupport.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

// Opens the picker's organisation page over a chosen set of users and checks how the tree, the
// strip and the shared collection stay in step. open builds the collection and the page, sets its
// blocks and pushes it; the blocks record into finished and handedBack. Tests act as the tree by
// calling its delegate directly, while avatars and buttons are tapped through the interface. The
// loaders and the current VORGManager are shared by the whole process, so TearDown resets them.
class OrgPageTest : public SearchRowsTest {
 protected:
  void SetUp() override {
    SearchRowsTest::SetUp();
    // The strip's names and avatars stay unloaded: this page never looks at them.
    auto& loaders = GroupUserLoaders::shared();
    // The four loaders are replaced before any page exists, since the strip may ask for names and
    // avatars as soon as it shows users.
    loaders.setTextWithUid = [](const std::shared_ptr<plat::Label>&, std::uint64_t) {};
    loaders.setImageWithUid = [](const std::shared_ptr<CircleAvatarView>&, std::uint64_t) {};
    loaders.userInfoFromMemoryWithUid = [](std::uint64_t) { return std::shared_ptr<UCUser>(); };
    loaders.userInfoSyncWithUid = [](std::uint64_t) { return std::shared_ptr<UCUser>(); };
  }
  void TearDown() override {
    // The page goes first, so it can't meet the restored loaders.
    page.reset();
    GroupUserLoaders::reset();
    VORGManager::resetForTesting();
    SearchRowsTest::TearDown();
  }
  // May be called again in one test: page and collection are replaced, while the records in
  // finished and handedBack go on growing.
  void open(std::vector<std::uint64_t> chosen) {
    std::vector<SelectedUserInfo> infos;
    for (const auto uid : chosen)
      infos.emplace_back(uid);
    collection = std::make_shared<SelectedUserCollention>(infos);
    page = std::make_shared<IMCommonSelectOrgViewController>();
    page->orginalCollention = collection;
    // User 1 is the fixed one in each test, but it matters only where 1 is among the users.
    page->isForceSelectedUid = [](std::uint64_t uid) { return uid == 1; };
    // Both blocks are in place before the push, so the page has them from its first appearance.
    page->onMultiSelectFinished = [this](const std::vector<std::uint64_t>& uids) {
      finished.push_back(uids);
    };
    page->onFinishedSelectBlock = [this](const std::shared_ptr<SelectedUserCollention>& c) {
      handedBack.push_back(c);
    };
    navigation->pushViewController(page, false);
    ui->settle();
  }
  // Null when the tree has no delegate, so the first test asserts it before use.
  std::shared_ptr<IMOrgUserCellStatusDelegate> tree() const { return page->orgViewController()->delegate(); }
  static std::shared_ptr<UCUser> user(std::uint64_t uid) { return FakeSearchSDK::user(uid, "u"); }
  // Keeps the order of the collection, so the tests compare order as well as content.
  std::vector<std::uint64_t> strip() const {
    std::vector<std::uint64_t> uids;
    for (const auto& info : page->selectUserCollectionView()->collention()->selectAsset())
      uids.push_back(info.uid);
    return uids;
  }

  std::shared_ptr<IMCommonSelectOrgViewController> page;
  std::shared_ptr<SelectedUserCollention> collection;
  std::vector<std::vector<std::uint64_t>> finished;
  std::vector<std::shared_ptr<SelectedUserCollention>> handedBack;
};

// The status numbers are 1 for free, 2 for chosen and 3 for fixed. didSelectUser returns the
// status after the tap, so a toggle of a chosen user gives 1.
TEST_F(OrgPageTest, TheTreeShowsFixedChosenAndFreeUsersAndTapsToggleThemInTheStrip) {
  open({1, 2});
  ASSERT_TRUE(tree());
  EXPECT_EQ(page->orgViewController()->parentViewController(), page.get());
  EXPECT_EQ(page->navigationItem().title(), text(IMCommonSelectOrgViewController::kTitleKey));
  EXPECT_EQ(tree()->getUserCheckStatus(user(1)), 3);
  EXPECT_EQ(tree()->getUserCheckStatus(user(2)), 2);
  EXPECT_EQ(tree()->getUserCheckStatus(user(3)), 1);
  // The fixed user does not move.
  EXPECT_EQ(tree()->didSelectUser(user(1)), 3);
  EXPECT_EQ(strip(), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(tree()->didSelectUser(user(2)), 1);
  EXPECT_EQ(tree()->didSelectUser(user(3)), 2);
  EXPECT_EQ(tree()->didSelectUser(user(2)), 2);
  // From {1, 2}: removing 2 leaves {1}, adding 3 gives {1, 3}, and 2 comes back at the end, not in
  // its old place.
  EXPECT_EQ(strip(), (std::vector<std::uint64_t>{1, 3, 2}));
  // The strip is the picker page's own collection.
  EXPECT_EQ(page->selectUserCollectionView()->collention(), collection);
  EXPECT_EQ(tree()->getUserCheckStatus(user(3)), 2);
}

TEST_F(OrgPageTest, RemovingAnAvatarFromTheStripReloadsTheTreeSoItsBoxClears) {
  open({2, 3});
  // Read as a starting value, because opening the page may have reloaded the tree already.
  const int before = page->orgViewController()->reloadCount();
  const auto avatar = page->selectUserCollectionView()->avatarViewForUid(3);
  ASSERT_TRUE(avatar);
  ASSERT_TRUE(ui->tap(avatar)) << ui->lastFailure();
  ui->settle();
  // One removal, one reload; without it the tree would go on showing the old box.
  EXPECT_EQ(page->orgViewController()->reloadCount(), before + 1);
  EXPECT_EQ(tree()->getUserCheckStatus(user(3)), 1);
  EXPECT_EQ(strip(), std::vector<std::uint64_t>{2});
}

TEST_F(OrgPageTest, FinishReportsTheStripsUidsInOrderAndThePageStays) {
  open({2});
  tree()->didSelectUser(user(7));
  tree()->didSelectUser(user(5));
  ASSERT_TRUE(ui->tap(page->selectUserCollectionView()->btnComplete())) << ui->lastFailure();
  ui->settle();
  // The order is that of choosing, with the users chosen beforehand first; 5 comes after 7, so
  // nothing is sorted.
  EXPECT_EQ(finished, (std::vector<std::vector<std::uint64_t>>{{2, 7, 5}}));
  EXPECT_EQ(navigation->topViewController(), page);
  // Finishing only reports uids. The collection is handed back when the page leaves the stack,
  // which has not happened yet.
  EXPECT_TRUE(handedBack.empty());
}

TEST_F(OrgPageTest, LeavingHandsTheCollectionBackExactlyOnce) {
  open({2});
  tree()->didSelectUser(user(4));
  // Covering the page with another is not leaving it.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui->settle();
  // The page disappeared and appeared again, but it was on the stack all the time, so nothing is
  // handed back.
  navigation->popViewController(false);
  ui->settle();
  EXPECT_TRUE(handedBack.empty());
  navigation->popViewController(true);
  ui->settle();
  ASSERT_EQ(handedBack.size(), 1u);
  // The very object given at the start comes back, with user 4 already in it, and not a copy.
  EXPECT_EQ(handedBack[0], collection);
  EXPECT_EQ(strip(), (std::vector<std::uint64_t>{2, 4}));
  // Called by hand after the page is gone: a second disappearance must not hand the collection
  // back again.
  page->viewWillDisappear(false);
  EXPECT_EQ(handedBack.size(), 1u);
}

TEST_F(OrgPageTest, TheAddButtonOpensTheVirtualOrganisationsOnlyWithANamedOne) {
  open({});
  EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
  // Each page is popped before the next is opened, so each case starts from the same stack.
  navigation->popViewController(false);
  ui->settle();
  VORGManager::setCurrentManager(VORGManager::initWithName(""));
  open({});
  EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
  navigation->popViewController(false);
  ui->settle();

  VORGManager::setCurrentManager(VORGManager::initWithName("campus-east"));
  open({2});
  // Asserted, because the tap below takes the first button and there must be one.
  ASSERT_EQ(page->navigationItem().rightBarButtonItems().size(), 1u);
  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItems()[0])) << ui->lastFailure();
  ui->settle();
  const auto picker = std::dynamic_pointer_cast<IMVirtualOrgViewController>(navigation->topViewController());
  ASSERT_TRUE(picker);
  auto organization = FakeSearchSDK::organization(77);
  picker->organizationTap(organization);
  ui->settle();
  const auto shown = std::dynamic_pointer_cast<IMOrgTreePage>(navigation->topViewController());
  ASSERT_TRUE(shown);
  // The picker's choice opens a second tree page; the one inside this page is left as it was.
  EXPECT_NE(shown, page->orgViewController());
  EXPECT_EQ(shown->type(), 1);
  // The organisation tapped in the picker is passed on as the same object.
  EXPECT_EQ(shown->virtualOrg(), organization);
  // That tree only shows: no check boxes, nothing reaches the strip.
  EXPECT_FALSE(shown->delegate());
  EXPECT_EQ(strip(), std::vector<std::uint64_t>{2});
}

TEST_F(OrgPageTest, ThePageStaysInPortrait) {
  // Made without being pushed: the answers about rotation need neither a stack nor a collection.
  const IMCommonSelectOrgViewController portrait;
  EXPECT_FALSE(portrait.shouldAutorotate());
  EXPECT_EQ(portrait.supportedInterfaceOrientations(), plat::kOrientationPortrait);
}

}  // namespace
