/*
 * Opens the flower sending page over a parent controller and checks what it shows, what it sends
 * and what it leaves behind when it closes. startWith() has to run before a page opens, because it
 * installs the fake backpack and send services, the item type and the navigation that presents the
 * page. A test sets up the fakes, lets open() bring in the backpack's answer, then sends with
 * sendAndWait(). Results are read from the page, the recorded sends, the listener's calls and the
 * shared count SFFlowerLeftCount. The last tests measure the wheel's geometry, which decides the
 * figure that is sent.
 */
#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFDropDownAlertView.h"
#include "social/flower/ui/SFSendFlowerViewController.h"

namespace {

using plat::Value;

class SFSendFlowerViewControllerTest : public FlowerScreenTest {
 protected:
  // The listened events decide what a send can offer afterwards, so a derived fixture overrides
  // this with a shorter list and keeps the rest of the setup.
  void SetUp() override { startWith({"event_send_flower_success", "sendFlower_onGetAward"}); }
  // The container with a listener of the named events, and the page's services.
  void startWith(const std::vector<std::string>& listened) {
    startContainer("FlowerStandIn", R"({"stage": "release", "env": 9})", listened);
    BackpackManager::currentManager()->setItemService(items);
    SendFlowerManager::currentManager()->setSendFlowerService(sends);
    // The tests look for this 40 again, in the recorded send and in the success event's itemtype.
    SFFlowerItemTypeId = 40;
    navigation = ui.showInNavigation(parent);
    ui.runAnimations();
  }

  // Opens the page over the parent as the component does, and waits for the count left.
  std::shared_ptr<SFSendFlowerViewController> open(std::int64_t count = 0, const std::string& name = "Lin") {
    auto page = std::make_shared<SFSendFlowerViewController>();
    page->sendToId = 1001;
    page->sendToName = name;
    page->setFlowerCount(count);
    page->setParentController(parent);
    page->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
    navigation->presentViewController(page, false);
    ui.settle();
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // Nothing here resets asked, so on a second open() in the same test the condition already
    // holds and only the settling below waits.
    EXPECT_TRUE(waitMain([&] { return items->asked > 0; }));
    // The answer reaches the main queue only after the request returns (until then the loading
    // HUD covers the page): the background work finishes first.
    time.settle();
    ui.settle();
    return page;
  }
  // Asks the page's own row methods instead of reading cells, so rows scrolled out of sight are
  // included.
  std::vector<std::string> rows(const std::shared_ptr<SFSendFlowerViewController>& page) {
    std::vector<std::string> titles;
    auto& selector = *page->flowerCountSelectorView();
    const long count = page->numberOfRowsInSelector(selector);
    for (long i = 0; i < count; ++i)
      titles.push_back(page->titleForRowAtIndex(selector, i));
    return titles;
  }
  // Returns false when the tap fails or no request reaches the fake service in time. The number of
  // sends is compared with the one before the tap, so a test can send several times.
  bool sendAndWait(const std::shared_ptr<SFSendFlowerViewController>& page) {
    const std::size_t before = sends->sends.size();
    if (!ui.tap(page->sendButton())) return false;
    if (!waitMain([&] { return sends->sends.size() > before; })) return false;
    // The send's answer reaches the main queue after the call returns.
    time.settle();
    ui.settle();
    return true;
  }
  // Tells the events apart by their parameters, not by a recorded name: a call that carries
  // sendflowercount counts as the success event. Asking for any other name makes the right side
  // false and so returns the events without that key.
  std::vector<FlowerStandIn::Call> events(const std::string& name) const {
    std::vector<FlowerStandIn::Call> found;
    for (const auto& call : listener->calls)
      if (call.what == "event" &&
          call.param.contains("sendflowercount") == (name == "event_send_flower_success"))
        found.push_back(call);
    return found;
  }

  // The managers are handed these same objects, so what a test sets on them after SetUp still
  // takes effect.
  std::shared_ptr<FakeItems> items = std::make_shared<FakeItems>();
  std::shared_ptr<FakeSendService> sends = std::make_shared<FakeSendService>();
  std::shared_ptr<plat::ViewController> parent = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(SFSendFlowerViewControllerTest, TheCountLeftIsTheBackpacksSumAndShowsAsRows) {
  // Neither amount alone gives 6, so the count of 6 and the rows 1 to 6 show that 2 and 4 were
  // added.
  items->amounts = {2, 4};
  auto page = open();
  EXPECT_EQ(SFFlowerLeftCount.load(), 6);
  EXPECT_EQ(page->flowerLeftLabel()->text(), "剩余6朵");
  EXPECT_EQ(rows(page), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(page->titleLabel()->text(), "送花给Lin");
  ui.runAnimations();
  EXPECT_TRUE(hudTexts(page->contentView()).empty());
}

TEST_F(SFSendFlowerViewControllerTest, ACachedCountTheBackpackConfirmsShowsNoProgress) {
  // The cached count must be in place before the page is built. The page is opened by hand here
  // because open() waits for the backpack's answer, and the progress HUD has to be looked for
  // before that.
  SFFlowerLeftCount = 7;
  items->amounts = {7};
  auto page = std::make_shared<SFSendFlowerViewController>();
  page->setParentController(parent);
  navigation->presentViewController(page, false);
  ui.settle();
  EXPECT_TRUE(hudTexts(page->contentView()).empty());
  EXPECT_EQ(page->flowerCount(), 7);
  ASSERT_TRUE(waitMain([&] { return items->asked > 0; }));
  ui.settle();
  EXPECT_EQ(page->flowerCount(), 7);
}

TEST_F(SFSendFlowerViewControllerTest, WithNoFlowerOneRowZeroShowsAndSendSendsNothing) {
  auto page = open();
  // An empty backpack gives a single row "0", not an empty wheel.
  EXPECT_EQ(rows(page), (std::vector<std::string>{"0"}));
  ASSERT_TRUE(ui.tap(page->sendButton())) << ui.lastFailure();
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"你没有鲜花了"}));
  // A send queued by mistake gets its chance to run before the list is checked.
  ui.settle();
  EXPECT_TRUE(sends->sends.empty());
}

TEST_F(SFSendFlowerViewControllerTest, TheUntouchedWheelSendsOneAndADraggedOneSendsTheRowInTheBand) {
  items->amounts = {5};
  // The failure keeps the page open, which lets one test send twice.
  sends->failure = plat::Error("NSURLErrorDomain", -1004);
  auto page = open();
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(sends->sends.back().amount, 1);
  EXPECT_EQ(sends->sends.back().uid, 1001u);
  EXPECT_EQ(sends->sends.back().itemTypeId, 40);
  // A failure keeps the page, the count and the record as they were.
  EXPECT_EQ(navigation->presentedViewController(), page);
  EXPECT_EQ(SFFlowerLeftCount.load(), 5);
  EXPECT_FALSE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
  EXPECT_TRUE(events("event_send_flower_success").empty());
  time.advance(std::chrono::seconds(2));
  ui.runAnimations();

  auto table = page->flowerCountSelectorView()->contentTableView();
  // Rows are 30 points high, so dragging up by 60 moves the wheel two rows, from "1" to "3".
  ASSERT_TRUE(ui.pan(table, {0, -60}, 10)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_TRUE(page->sendButton()->isEnabled());
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(sends->sends.back().amount, 3);
}

TEST_F(SFSendFlowerViewControllerTest, ASuccessLowersTheCountAnnouncesRecordsAndCloses) {
  items->amounts = {6};
  auto page = open();
  // Row 1 is the second row and reads "2", so two flowers are sent and 6 - 2 = 4 are left.
  ASSERT_TRUE(ui.tap(page->flowerCountSelectorView()->contentTableView()->cellForRow({0, 1})));
  ui.runAnimations();
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(SFFlowerLeftCount.load(), 4);
  const auto announced = events("event_send_flower_success");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].param, Value::fromJSON(R"({"uid": 1001, "itemtype": 40, "sendflowercount": 2})"));
  EXPECT_TRUE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
  EXPECT_FALSE(navigation->presentedViewController());
  // The text appears on the parent's view, because the page has already been dismissed.
  EXPECT_EQ(hudTexts(parent->view()), (std::vector<std::string>{"送花成功"}));
  // The two steps bracket a stay of about three seconds: the text still shows after 2900 ms and is
  // gone after 3100 ms.
  time.advance(std::chrono::milliseconds(2900));
  ui.settle();
  EXPECT_EQ(hudTexts(parent->view()).size(), 1u);
  time.advance(std::chrono::milliseconds(200));
  ui.runAnimations();
  EXPECT_TRUE(hudTexts(parent->view()).empty());
  // No award for type 0.
  for (const auto& view : parent->view()->subviews())
    EXPECT_FALSE(std::dynamic_pointer_cast<SFDropDownAlertView>(view));
}

TEST_F(SFSendFlowerViewControllerTest, AnAwardSlidesInBelowTheBarAndLeadsToTheAward) {
  items->amounts = {3};
  // The type 1 brings up the award notice, and the message takes the place of the usual success
  // text in the HUD.
  sends->sendResult = SFSendFlowerResult{1, "Thanks from Lin"};
  parent->view()->setFrame({0, 0, 375, 667});
  auto page = open();
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(hudTexts(parent->view()), (std::vector<std::string>{"Thanks from Lin"}));
  std::shared_ptr<SFDropDownAlertView> notice;
  for (const auto& view : parent->view()->subviews())
    if (auto found = std::dynamic_pointer_cast<SFDropDownAlertView>(view)) notice = found;
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->frame().origin.y, 64);
  EXPECT_EQ(notice->titleLabel()->text(), "送花成功");
  EXPECT_EQ(notice->messageLabel()->text(), "你获得了奖励，点击领取");
  // The notice's own frame is at 64 from the start. The slide happens inside it, with the content
  // view reaching 0 within 300 ms.
  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  EXPECT_EQ(notice->contentView()->frame().origin.y, 0);
  // The event raised by the arrow names the parent as its source controller, since the sending
  // page is closed by then.
  notice->arrowClick();
  ASSERT_FALSE(listener->calls.empty());
  EXPECT_EQ(listener->calls.back().caller["KEY_CMP_SRC_CONTROLLER"].asObject(), parent);
  time.advance(std::chrono::seconds(5));
  ui.runAnimations();
  EXPECT_FALSE(notice->superview());
}

// Where no component claims the award, the send offers none.
class SFSendFlowerWithoutAwardTest : public SFSendFlowerViewControllerTest {
 protected:
  void SetUp() override { startWith({"event_send_flower_success"}); }
};

TEST_F(SFSendFlowerWithoutAwardTest, TheAwardNoticeIsNotShown) {
  items->amounts = {3};
  // The same result as in the test where the notice slides in, so the listened events make the
  // difference.
  sends->sendResult = SFSendFlowerResult{1, "Thanks from Lin"};
  auto page = open();
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(hudTexts(parent->view()), (std::vector<std::string>{"Thanks from Lin"}));
  for (const auto& view : parent->view()->subviews())
    EXPECT_FALSE(std::dynamic_pointer_cast<SFDropDownAlertView>(view));
}

TEST_F(SFSendFlowerViewControllerTest, WithoutANicknameTheTitleShowsTheUidAndThenTheName) {
  // Nobody found: the uid stays.
  auto unknown = open(0, "");
  // No name will arrive, so there is no change on the page to wait for. The test runs until no
  // work is left instead.
  ASSERT_TRUE(support::runMainUntil(support::nothingLeftToRun));
  EXPECT_EQ(unknown->titleLabel()->text(), "送花给1001");
  // The uid is only shown in the title and is not stored as the name.
  EXPECT_EQ(unknown->sendToName, "");
  // The first page must be gone before the same navigation can present the second.
  unknown->onClose();
  ui.runAnimations();

  people->names = {{1001, "Lin Xiao"}};
  // The shared cache starts afresh, so the second lookup of 1001 meets nothing kept from the first
  // one, which found nobody.
  UCEUserInfoCache::resetSharedForTesting();
  auto page = open(0, "");
  ASSERT_TRUE(waitMain([&] { return page->titleLabel()->text() == "送花给Lin Xiao"; }));
  EXPECT_EQ(page->sendToName, "Lin Xiao");
}

TEST_F(SFSendFlowerViewControllerTest, TheWheelBandSitsInTheMiddleAndLetsTheEndRowsReachIt) {
  items->amounts = {4};
  auto page = open();
  auto& selector = *page->flowerCountSelectorView();
  const double H = selector.bounds().size.height;
  const double W = selector.bounds().size.width;
  // With a height of 150, for example, five rows fit: (5 - 1) * 0.5 = 2 rows lie above the band,
  // which then starts at 60 and ends at 90.
  EXPECT_EQ(selector.selectionRect(), (plat::Rect{0, 30 * ((H / 30 - 1) * 0.5), W, 30}));
  const auto insets = selector.contentTableView()->contentInset();
  // The top inset lets the first row come down to the band and the bottom inset lets the last row
  // come up to it. For a height of 150 both are 60.
  EXPECT_EQ(insets.top, selector.selectionRect().origin.y);
  EXPECT_EQ(insets.bottom, H - selector.selectionRect().origin.y - 30);
}

}  // namespace

namespace {

// What the band and the bold type mark is the count sent, however the wheel came to rest. The
// wheel reaches up behind the flower picture: its band stands 22 points under the flower, never
// under it, and only figures that have left the band pass behind the flower.
TEST_F(SFSendFlowerViewControllerTest, TheMarkedFigureIsTheOneSentAndTheBandStandsCloseUnderTheFlower) {
  items->amounts = {10};
  sends->failure = plat::Error("NSURLErrorDomain", -1004);
  auto page = open();
  auto selector = page->flowerCountSelectorView();
  auto table = selector->contentTableView();
  // Collects the text of each visible label in the selected row's font. Returning a list makes a
  // second bold row fail the comparison too.
  const auto boldFigures = [&] {
    std::vector<std::string> bold;
    for (const auto& cell : table->visibleCells()) {
      auto label = std::dynamic_pointer_cast<plat::Label>(
          cell->contentView()->viewWithTag(SFValueSelectorView::kLabelTag));
      if (label && label->font() == selector->selectedRowLabelFont()) bold.push_back(label->text());
    }
    return bold;
  };
  // The picture is recognised by its size of 40 by 40 among the wheel's siblings, so changing that
  // size means changing this search.
  std::shared_ptr<plat::View> flower;
  for (const auto& view : selector->superview()->subviews())
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(view))
      if (image->frame().size == (plat::Size{40, 40})) flower = image;
  ASSERT_TRUE(flower);
  const auto& siblings = selector->superview()->subviews();
  // Later subviews are drawn over earlier ones, so the flower must come after the wheel.
  EXPECT_GT(std::find(siblings.begin(), siblings.end(), flower),
            std::find(siblings.begin(), siblings.end(), selector))
      << "the flower stands in front of the wheel";
  EXPECT_EQ(selector->frame().minY(), flower->frame().minY() + 10);
  const plat::Rect band = selector->convertRectTo(selector->selectionRect(), flower->superview().get());
  // The wheel starts 10 points below the flower's top, so 30 points of it lie behind the picture.
  // The band begins 22 points further down, at 52 within the wheel, which fits a height of 134:
  // (134 - 30) / 2 = 52.
  EXPECT_DOUBLE_EQ(band.minY() - flower->frame().maxY(), 22);
  const auto boldUnderTheFlower = [&] {
    for (const auto& cell : table->visibleCells()) {
      auto label = std::dynamic_pointer_cast<plat::Label>(
          cell->contentView()->viewWithTag(SFValueSelectorView::kLabelTag));
      if (!label || label->font() != selector->selectedRowLabelFont()) continue;
      // Both rectangles have to be in the coordinates of the flower's superview before they can be
      // compared.
      if (label->convertRectTo(label->bounds(), flower->superview().get()).intersects(flower->frame()))
        return true;
    }
    return false;
  };

  EXPECT_EQ(boldFigures(), std::vector<std::string>{"1"});
  EXPECT_FALSE(boldUnderTheFlower());
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(sends->sends.back().amount, 1);
  time.advance(std::chrono::seconds(2));
  ui.runAnimations();

  // A scroll that never ends in a drag's settling (a mouse wheel on the screen page) still sends
  // the figure it leaves in the band.
  table->setContentOffset({0, -selector->selectionRect().origin.y + 3 * 30});
  ui.settle();
  // An offset of minus the band's top puts row 0 in the band. Adding 3 * 30 brings row 3 there,
  // which reads "4".
  EXPECT_EQ(boldFigures(), std::vector<std::string>{"4"});
  EXPECT_FALSE(boldUnderTheFlower());
  ASSERT_TRUE(sendAndWait(page)) << ui.lastFailure();
  EXPECT_EQ(sends->sends.back().amount, 4);
}

}  // namespace
