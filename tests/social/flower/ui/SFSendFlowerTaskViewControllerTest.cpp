/*
 * Tests the page that suggests members of an organisation to send flowers to: how it splits the
 * total into blocks, picks people, shows them in cells and recovers from a failed load. A fake
 * organisation supplies the total and the members. It records each requested page and can hold an
 * answer back behind a gate, which keeps a load in progress for as long as a test needs. The
 * source is set before the page is pushed, because opening the page starts the first load.
 */
#include <atomic>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFSendFlowerTaskViewController.h"
#include "support/FileText.h"
#include "support/Gate.h"
#include "support/ShippedTexts.h"

namespace {

using plat::Value;
using Users = std::vector<std::shared_ptr<UCUser>>;

// Uids run upwards from the given start, and the nickname repeats the uid: members(1001, 3) gives
// 1001 to 1003, named M1001 to M1003.
Users members(std::uint64_t from, std::size_t count) {
  Users users;
  for (std::size_t i = 0; i < count; ++i) {
    auto user = std::make_shared<UCUser>();
    user->setUid(from + i);
    user->setNickName("M" + std::to_string(from + i));
    user->setOrgExInfo(Value::dictionary({{"node_name", "Physics"}}));
    users.push_back(user);
  }
  return users;
}

// An organisation whose answers the test sets; a held answer waits for release().
class FakeOrganisation {
 public:
  // Both callables keep a plain pointer to this object, so it has to outlive any load that uses
  // them.
  SFSendFlowerTaskViewController::MemberSource source() {
    return {[this] { return total.load(); },
            [this](std::int64_t size, std::uint64_t page, plat::Error* error) -> std::optional<Users> {
              {
                // The request is recorded in its own short lock, before the wait. asked() can then
                // see a request whose answer is still held, and would block if the mutex were kept
                // during the wait.
                std::lock_guard lock(mutex);
                pages.push_back(page);
              }
              answers.wait();
              std::lock_guard lock(mutex);
              // The flag clears itself, so exactly one load fails and the retry succeeds without
              // further setup.
              if (failNext) {
                failNext = false;
                plat::setError(error, plat::Error("NSURLErrorDomain", -1009));
                return std::nullopt;
              }
              (void)size;
              // Every page gets the same block of members. Tests tell the requests apart by the
              // recorded page numbers, not by the people returned.
              return block;
            }};
  }
  void hold() { answers.close(); }
  void release() { answers.open(); }
  std::size_t asked() {
    std::lock_guard lock(mutex);
    return pages.size();
  }

  std::atomic<std::int64_t> total{150};
  std::mutex mutex;
  // The gate starts open, so answers pass straight through until hold() closes it.
  const support::Gate answers{true};
  bool failNext = false;
  Users block = members(1001, 30);
  std::vector<std::uint64_t> pages;
};

class SFSendFlowerTaskViewControllerTest : public FlowerScreenTest {
 protected:
  void SetUp() override {
    startContainer("FlowerStandIn", R"({"stage": "release", "env": 9})", {"sendFlower_onClickAvatar"});
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    page->itemTypeId = 40;
    page->setMemberSource(organisation.source());
  }
  void openAndLoad() {
    navigation->pushViewController(page, false);
    ui.runAnimations();
    ASSERT_TRUE(waitMain([&] { return !page->isLoading(); }));
    ui.runAnimations();
  }
  void refreshAndWait() {
    const std::size_t before = organisation.asked();
    ASSERT_TRUE(ui.tap(page->refreshButton())) << ui.lastFailure();
    ASSERT_TRUE(waitMain([&] { return organisation.asked() > before && !page->isLoading(); }));
    ui.runAnimations();
  }

  FakeOrganisation organisation;
  std::shared_ptr<SFSendFlowerTaskViewController> page = std::make_shared<SFSendFlowerTaskViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST(SFSendFlowerTaskBlocks, TotalsGiveBlocksOf200) {
  using P = SFSendFlowerTaskViewController;
  EXPECT_EQ(P::blockOffsets(200), (std::vector<std::int64_t>{0}));
  // A total that is not a usable count still gives one block at offset 0, so the page has
  // something to ask for.
  EXPECT_EQ(P::blockOffsets(-1), (std::vector<std::int64_t>{0}));
  // An exact multiple adds no empty block at the end: 400 gives 0 and 200, while 450 needs a third
  // block for its last 50.
  EXPECT_EQ(P::blockOffsets(400), (std::vector<std::int64_t>{0, 200}));
  EXPECT_EQ(P::blockOffsets(450), (std::vector<std::int64_t>{0, 200, 400}));
}

TEST(SFSendFlowerTaskBlocks, TheSignedInUserIsNeverPicked) {
  using P = SFSendFlowerTaskViewController;
  // Repeated so that a pick which varies from call to call has many chances to include the
  // signed-in user by mistake.
  for (int round = 0; round < 20; ++round) {
    auto ninety = members(1, 90);
    const auto picked = P::pick(ninety, 45);
    // Uid 45 is among the 90 and is left out, which leaves 89. From 150 members there are enough
    // others to reach the limit of 90.
    EXPECT_EQ(picked.size(), 89u);
    const auto many = P::pick(members(1, 150), 45);
    EXPECT_EQ(many.size(), 90u);
    for (const auto& user : many)
      EXPECT_NE(user->uid(), 45u);
  }
  // Uid 999 is not in the list, so nobody is removed and all 30 remain.
  EXPECT_EQ(P::pick(members(1, 30), 999).size(), 30u);
}

TEST_F(SFSendFlowerTaskViewControllerTest, CellsAreAThirdOfTheScreenAndTheSendAddressCarriesTheName) {
  const double w = (plat::Screen::main().bounds().size.width - 20) / 3;
  // Three cells share the width after 20 points are taken off. A screen 320 wide gives 100 by 190;
  // at 380 the cell is 120 wide, and the extra 20 goes to the height as well, making 210.
  EXPECT_EQ(SFSendFlowerTaskViewController::cellSize(), (plat::Size{w, w <= 100 ? 190 : 190 + (w - 100)}));

  organisation.block = members(1001, 1);
  // The name holds characters with a meaning in a query. They must arrive as %20, %26 and %3D, and
  // the Chinese character as its UTF-8 bytes, or the "&" would begin a new parameter.
  organisation.block[0]->setNickName("Lin & Co=林");
  openAndLoad();
  ASSERT_EQ(page->userArray().size(), 1u);
  auto cell =
      std::dynamic_pointer_cast<SFSendFlowerTaskCollectionCell>(page->collectionView()->visibleCells().at(0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->nameLabel()->text(), "Lin & Co=林");
  EXPECT_EQ(cell->nodeLabel()->text(), "Physics");
  ASSERT_TRUE(ui.tap(cell->sendButton())) << ui.lastFailure();
  ASSERT_EQ(standIn->calls.size(), 1u);
  EXPECT_EQ(standIn->calls[0].what,
            "cmp://rar.od.irodov.flower/"
            "sendFlower?uid=1001&nickname=Lin%20%26%20Co%3D%E6%9E%97&flowercount=0&itemtype=40");
  EXPECT_EQ(standIn->calls[0].param["KEY_CMP_SRC_CONTROLLER"].asObject(), page);

  ASSERT_TRUE(ui.tap(cell->avatarImageView())) << ui.lastFailure();
  ASSERT_EQ(listener->calls.size(), 1u);
  // This page sends the uid as a number.
  EXPECT_EQ(listener->calls[0].param, Value::fromJSON(R"({"uid": 1001, "id": 1001})"));
}

TEST_F(SFSendFlowerTaskViewControllerTest, ASentNoticeReloadsThatMembersCell) {
  organisation.block = members(1001, 3);
  openAndLoad();
  // Looks the cell up again on every call, because a reload may put a different cell object in its
  // place. The text returned for a missing cell makes a failed comparison easy to read.
  auto background = [&](std::uint64_t uid) {
    for (const auto& visible : page->collectionView()->visibleCells())
      if (auto cell = std::dynamic_pointer_cast<SFSendFlowerTaskCollectionCell>(visible);
          cell && cell->uid == uid)
        return cell->bgImageView()->image().name();
    return std::string("<none>");
  };
  EXPECT_EQ(background(1002), "send_flower_task_cell_bg.png");
  // Saved before the notice, since the reloaded cell takes its background from the stored status.
  SFUtil::saveSendFlowerStatusWithUid(1002);
  plat::NotificationCenter::defaultCenter()->post("sf_notification_send_flower_success",
                                                  Value::dictionary({{"uid", "1002"}}));
  ui.settle();
  EXPECT_EQ(background(1002), "send_flower_task_sended_cell_bg.png");
  EXPECT_EQ(background(1001), "send_flower_task_cell_bg.png");
  // The two backgrounds are told apart on the screen, not only by name.
  const std::string shipped = campus::test::shippedResources() + "/";
  for (const char* scale : {"", "@2x"}) {
    const std::string sent = support::fileText(shipped + "send_flower_task_sended_cell_bg" + scale + ".png");
    // A missing file would read as empty and so differ from the other one. Without this check the
    // comparison below could pass for the wrong reason.
    ASSERT_FALSE(sent.empty()) << scale;
    EXPECT_NE(sent, support::fileText(shipped + "send_flower_task_cell_bg" + scale + ".png")) << scale;
  }
}

TEST_F(SFSendFlowerTaskViewControllerTest, AFailedLoadRetriesTheSameBlockAndARefreshDuringALoadDoesNothing) {
  // 450 members make three blocks, so moving on to another block by mistake would be possible and
  // would show.
  organisation.total = 450;
  organisation.failNext = true;
  openAndLoad();
  // The index moves on only after a block has loaded. A failure leaves it at 0, and that is why
  // the retry asks for the same block.
  EXPECT_EQ(page->randomOffsetIndex(), 0u);
  EXPECT_TRUE(page->userArray().empty());
  ASSERT_EQ(page->randomOffsetArray().size(), 3u);
  // The requested page is remembered here, to be compared with the one the retry asks for.
  const std::uint64_t first = organisation.pages.back();
  // With nobody shown the page says why in place of the people, and its button loads again.
  const auto failure = QYVLoadFailureView::shownIn(*page->collectionView());
  ASSERT_TRUE(failure) << "a toast alone would leave the page blank";
  EXPECT_EQ(failure->messageLabel()->text(), SFUtil::parseError(plat::Error("NSURLErrorDomain", -1009)));
  time.advance(std::chrono::seconds(2));
  ui.runAnimations();

  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(waitMain([&] { return !page->isLoading() && !page->userArray().empty(); }));
  ui.settle();
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->collectionView()));
  EXPECT_EQ(organisation.pages.back(), first);
  EXPECT_EQ(page->randomOffsetIndex(), 1u);
  EXPECT_EQ(page->userArray().size(), 30u);

  organisation.hold();
  page->loadData();
  // Third request after the failed one and its retry. Waiting for it ensures that the load has
  // reached the closed gate before the extra calls are made.
  ASSERT_TRUE(waitMain([&] { return organisation.asked() == 3; }));
  page->loadData();
  page->loadData();
  organisation.release();
  ASSERT_TRUE(waitMain([&] { return !page->isLoading(); }));
  // The two calls made during the load were dropped, not queued: the request count stays at 3 and
  // the index has moved by one step only.
  EXPECT_EQ(organisation.asked(), 3u);
  EXPECT_EQ(page->randomOffsetIndex(), 2u);
}

}  // namespace
