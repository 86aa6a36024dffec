/*
 * Drives the backpack grid through whole user flows: opening an item's detail, using it, sending
 * it by way of the people picker, and choosing it as a gift for a known person. Each flow scripts
 * the service's first page, opens the grid, taps tiles and then reads the presented page and the
 * navigation stack. Outcomes of other pages reach the grid as notifications, so the tests post
 * those on the default center themselves. Steps that change pages are followed by ui.settle() or
 * ui.runAnimations() before their result is read.
 */
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "uikit/QYVMessageHud.h"

namespace {

using namespace std::chrono_literals;

class BPMyBackpackFlowsTest : public GridTest {
 protected:
  // Row and index count from zero, three tiles to a row. An ASSERT in here returns from this
  // helper only, so the calling test runs on after a failed tap.
  void tapTile(long row, int index) {
    const auto t = tile(row, index);
    ASSERT_TRUE(t);
    ASSERT_TRUE(ui.tap(t)) << ui.lastFailure();
    ui.settle();
  }
  // Null when nothing is presented and also when the presented page is of another type, such as
  // the item detail.
  std::shared_ptr<BPSendGiftViewController> shownSendPage() const {
    return std::dynamic_pointer_cast<BPSendGiftViewController>(
        window->rootViewController()->presentedViewController());
  }
  void postResult(std::uint64_t uid) {
    plat::NotificationCenter::defaultCenter()->post(BPMyBackpackViewController::kSelectResultNotification,
                                                    plat::Value::dictionary({{"uid", plat::Value(uid)}}));
    ui.settle();
  }
};

TEST_F(BPMyBackpackFlowsTest, ATapOpensTheDetailOnceAndMarksTheHost) {
  setPage(0, pageOf(2));
  openGrid();
  tapTile(0, 0);
  const auto detail = grid->modelViewController();
  ASSERT_TRUE(detail);
  EXPECT_EQ(window->rootViewController()->presentedViewController(), detail);
  EXPECT_EQ(detail->item().itemId, 1u);
  EXPECT_TRUE(host->isBackpackNavForNext());
  // Called directly, without a touch, so the grid itself has to ignore the item while a detail is
  // open.
  grid->onClickItem(grid->dataArray()[1]);  // a second tap while it is open
  EXPECT_EQ(detail->item().itemId, 1u);
  grid->onCloseItemDetailViewController();
  ui.settle();
  EXPECT_FALSE(window->rootViewController()->presentedViewController());
  EXPECT_FALSE(grid->isSelectedItem());
  tapTile(0, 1);
  // The grid reuses one detail controller and hands it the new item, so the pointer taken at the
  // first opening now reports item 2.
  EXPECT_EQ(grid->modelViewController(), detail);
  EXPECT_EQ(detail->item().itemId, 2u);
}

TEST_F(BPMyBackpackFlowsTest, UseOpensTheTypesAddressWithTheItemOrItsCode) {
  BPItem item;
  item.itemId = 5;
  item.itemTypeId = 7;
  item.itemNum = 2;
  item.bpItemType = std::make_shared<BPItemType>();
  item.bpItemType->useActionURL = "x";
  EXPECT_EQ(BPMyBackpackViewController::useAddress(item), "x?itemid=5&itemtype=7&itemcount=2");
  // A code replaces all three item parameters. Its space and ampersand are percent-encoded,
  // because a raw & would end the value after "a b".
  item.code = "a b&c";
  EXPECT_EQ(BPMyBackpackViewController::useAddress(item), "x?code=a%20b%26c");
  // This address already has a query, so the code is joined with & and not with a second question
  // mark.
  item.bpItemType->useActionURL = "x?k=1";
  EXPECT_EQ(BPMyBackpackViewController::useAddress(item), "x?k=1&code=a%20b%26c");

  setPage(0, pageOf(1));
  openGrid();
  tapTile(0, 0);
  grid->modelViewController()->useButtonHandle();
  ui.runAnimations();
  // Using the item takes back the mark that opening the detail set on the host, and dismisses the
  // detail.
  EXPECT_FALSE(host->isBackpackNavForNext());
  EXPECT_FALSE(window->rootViewController()->presentedViewController());
  ASSERT_FALSE(picker->pages.empty());
  // The tapped item has id 1, type 7 and count 2, which are appended to the address of its type.
  EXPECT_EQ(picker->pages.back(), "cmp://zad.av.uvariz.ed/use?itemid=1&itemtype=7&itemcount=2");
  EXPECT_EQ(nav->viewControllers().size(), 1u);  // the stand-in answers no page there
}

TEST_F(BPMyBackpackFlowsTest, UseRefusesAddressesOfOtherSchemes) {
  // The items from pageOf are of type 7, so changing that type before the grid opens changes the
  // address the tapped item uses.
  types->types[7]->useActionURL = "javascript:alert(1)//";
  setPage(0, pageOf(1));
  openGrid();
  tapTile(0, 0);
  grid->modelViewController()->useButtonHandle();
  ui.runAnimations();
  // The refusal asks for no page and pushes none, yet the selection is released as it is after a
  // normal close.
  EXPECT_TRUE(picker->pages.empty());
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_FALSE(grid->isSelectedItem());
}

TEST_F(BPMyBackpackFlowsTest, SendGoesThroughThePickerAndRefusesOneself) {
  // pageOf takes the number of items, the first id and the count of each: here one item, id 1,
  // with three pieces.
  setPage(0, pageOf(1, 1, 3));
  openGrid();
  tapTile(0, 0);
  grid->modelViewController()->giveButtonHandle();
  ui.runAnimations();
  ASSERT_EQ(picker->pages.size(), 1u);
  EXPECT_EQ(picker->pages[0], BPMyBackpackViewController::pickerAddress());
  // A backward search from position 0 can match only at the very start, so this tests the prefix
  // and leaves the title after it open.
  EXPECT_EQ(picker->pages[0].rfind("cmp://zad.av.uvariz.ed/select_list?segments=0,1&title=", 0), 0u);
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  const auto pickerPage = nav->topViewController();
  EXPECT_EQ(pickerPage->title(), text("BPMyBackpackViewController_Title_SelectPeople"));
  EXPECT_TRUE(pickerPage->hidesBottomBarWhenPushed());

  // 10001 is the signed-in user's own uid. The choice is refused with a message, and the picker
  // stays on top for another one.
  postResult(10001);
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->detailsLabelText(), text("BPMyBackpackViewController_Msg_ChooseSelf_Send"));
  EXPECT_FALSE(shownSendPage());
  EXPECT_EQ(nav->topViewController(), pickerPage);
  time.advance(2100ms);
  ui.runAnimations();

  postResult(10002);
  ui.runAnimations();
  const auto sendPage = shownSendPage();
  ASSERT_TRUE(sendPage);
  EXPECT_EQ(sendPage->sendToId(), 10002u);
  EXPECT_EQ(sendPage->gift().itemId, 1u);

  // Closing with 0 leaves the picker; with 1 it goes.
  sendPage->onClose(0);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), pickerPage);
  postResult(10002);
  ui.runAnimations();
  ASSERT_TRUE(shownSendPage());
  shownSendPage()->onClose(1);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), host);
  EXPECT_FALSE(grid->selectPeopleController());
  EXPECT_FALSE(grid->isSelectedItem());

  // A result while no picker is on a stack changes nothing.
  postResult(10002);
  EXPECT_FALSE(shownSendPage());
}

TEST_F(BPMyBackpackFlowsTest, SendingTheWholeCountRemovesTheItemWithoutARequest) {
  setPage(0, pageOf(2, 1, 3));
  openGrid();
  const std::size_t asked = askedOffsets().size();
  auto& center = *plat::NotificationCenter::defaultCenter();
  center.post(BPSendGiftViewController::kSendSuccessNotification,
              plat::Value::fromJSON(R"({"itemId": 2, "useNum": 1})"));
  // The notice is handled inside post, so 3 - 1 = 2 can be read at once without settling.
  EXPECT_EQ(grid->dataArray()[1].itemNum, 2);
  center.post(BPSendGiftViewController::kSendSuccessNotification,
              plat::Value::fromJSON(R"({"itemId": 1, "useNum": 3})"));
  ASSERT_EQ(grid->dataArray().size(), 1u);
  EXPECT_EQ(grid->dataArray()[0].itemId, 2u);
  center.post(BPSendGiftViewController::kSendSuccessNotification,
              plat::Value::fromJSON(R"({"itemId": 2, "useNum": 2})"));
  EXPECT_TRUE(grid->dataArray().empty());
  EXPECT_EQ(grid->contentTableView()->tableFooterView(), grid->emptyLabel());
  ui.settle();
  // The count taken after opening is unchanged: all three notices were applied to the list in
  // memory, down to the empty footer.
  EXPECT_EQ(askedOffsets().size(), asked);

  // The refresh notices reload.
  center.post(BPMyBackpackViewController::kOpenGiftBagSuccessNotification);
  waitForLoads(asked + 1);
}

TEST_F(BPMyBackpackFlowsTest, AGiftChoiceOpensTheSendPageAtOnceAndIgnoresTheNotices) {
  setPage(0, pageOf(2, 1, 3));
  openGiftChoice(10009);
  EXPECT_EQ(grid->contentTableView()->frame().minY(), 64);
  tapTile(0, 1);
  ui.runAnimations();
  auto sendPage = shownSendPage();
  ASSERT_TRUE(sendPage);
  EXPECT_EQ(sendPage->sendToId(), 10009u);
  EXPECT_EQ(sendPage->gift().itemId, 2u);
  // The send page for item 2 is already up, so a click on item 1 must not replace its gift.
  grid->onClickItem(grid->dataArray()[0]);
  EXPECT_EQ(shownSendPage()->gift().itemId, 2u);

  const std::size_t asked = askedOffsets().size();
  auto& center = *plat::NotificationCenter::defaultCenter();
  center.post(BPSendGiftViewController::kSendSuccessNotification,
              plat::Value::fromJSON(R"({"itemId": 1, "useNum": 3})"));
  for (const char* name : {BPMyBackpackViewController::kClaimPrizeNotification,
                           BPMyBackpackViewController::kOpenGiftBagSuccessNotification,
                           BPMyBackpackViewController::kSendFlowerSuccessNotification})
    center.post(name);
  postResult(10002);
  ui.settle();
  // With a recipient already chosen the grid ignores these notices: item 1 stays although all
  // three of its pieces were reported sent, and nothing is loaded again.
  EXPECT_EQ(grid->dataArray().size(), 2u);
  EXPECT_EQ(askedOffsets().size(), asked);

  sendPage->onClose(1);
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
