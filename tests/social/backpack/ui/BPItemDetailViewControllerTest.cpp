/*
 * Presents the item detail box over a plain screen and checks its layout, texts and taps. The box
 * gets its content through setItem, which may be called again on the same controller, so the tests
 * switch items without presenting it anew. Taps on Use, Send and the dimmed layer are reported to
 * a recording delegate, which deliberately closes nothing. That lets the tests tell a report from
 * a dismissal.
 */
#include <gtest/gtest.h>

#include "BackpackScreenFixture.h"
#include "platform/ui/TextMetrics.h"
#include "social/backpack/ui/BPItemDetailViewController.h"

namespace {

struct DetailHost : BPItemDetailViewControllerDelegate {
  int closes = 0;
  std::vector<std::uint64_t> used, sent;
  void onCloseItemDetailViewController() override { ++closes; }
  void onUseItem(const BPItem& item) override { used.push_back(item.itemId); }
  void onSendItem(const BPItem& item) override { sent.push_back(item.itemId); }
};

// A non-empty code competes with the note for the description label; by default there is none.
BPItem itemWith(bool use, bool send, std::int64_t count = 3, std::string code = "") {
  BPItem item;
  item.itemId = 9;
  item.itemNum = count;
  item.code = std::move(code);
  item.bpItemType = std::make_shared<BPItemType>();
  item.bpItemType->title = "Rose";
  item.bpItemType->note = "A red rose";
  item.bpItemType->isShowForUseButton = use;
  item.bpItemType->isShowForSendButton = send;
  return item;
}

class BPItemDetailViewControllerTest : public BackpackScreenTest {
 protected:
  // No item is set here, so each test has to call setItem before it reads or taps anything that
  // depends on one.
  void SetUp() override {
    presenter = ui.show(std::make_shared<plat::ViewController>());
    detail = std::make_shared<BPItemDetailViewController>();
    detail->setDelegate(host);
    detail->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
    presenter->presentViewController(detail, false);
    ui.settle();
  }

  std::shared_ptr<plat::ViewController> presenter;
  std::shared_ptr<BPItemDetailViewController> detail;
  std::shared_ptr<DetailHost> host = std::make_shared<DetailHost>();
};

TEST_F(BPItemDetailViewControllerTest, TheFlagsDecideWhichButtonsShowAndWhere) {
  EXPECT_EQ(detail->mainView()->frame(), (plat::Rect{(375 - 265) / 2.0, (667 - 160) / 2.0, 265, 160}));
  // This is x 190, y 120: the right edge is at 255 and the lower edge 15 above the bottom of the
  // box. With both buttons, Use sits at 110 and ends at 175, leaving a gap of 15; alone, it takes
  // Send's place.
  const plat::Rect sendPlace{255 - 65, 160 - 15 - 25, 65, 25};
  struct Case {
    bool use, send;
    std::optional<plat::Rect> useFrame, sendFrame;
  } const cases[] = {
      {true, true, plat::Rect{110, 120, 65, 25}, sendPlace},
      {true, false, sendPlace, std::nullopt},
      {false, true, std::nullopt, sendPlace},
      {false, false, std::nullopt, std::nullopt},
      {true, true, plat::Rect{110, 120, 65, 25}, sendPlace},  // a later item re-places Use
  };
  for (const auto& c : cases) {
    detail->setItem(itemWith(c.use, c.send));
    ui.settle();
    EXPECT_EQ(!detail->useButton()->isHidden(), c.use);
    EXPECT_EQ(!detail->sendButton()->isHidden(), c.send);
    // A hidden button has no expected frame, so only its hidden state is checked.
    if (c.useFrame) {
      EXPECT_EQ(detail->useButton()->frame(), *c.useFrame) << c.use << c.send;
    }
    if (c.sendFrame) {
      EXPECT_EQ(detail->sendButton()->frame(), *c.sendFrame);
    }
  }
  EXPECT_EQ(detail->itemNameLabel()->frame().minX(), 110);
  EXPECT_EQ(detail->itemDescriptionLabel()->frame().maxX(), 255);

  // Works because the last row of the table left both buttons showing.
  ASSERT_TRUE(ui.tap(detail->useButton()));
  ASSERT_TRUE(ui.tap(detail->sendButton()));
  EXPECT_EQ(host->used, std::vector<std::uint64_t>{9});
  EXPECT_EQ(host->sent, std::vector<std::uint64_t>{9});
  // The box stays up after both taps; closing it is left to the delegate.
  EXPECT_EQ(presenter->presentedViewController(), detail);
}

TEST_F(BPItemDetailViewControllerTest, ACodeReplacesTheNoteAndTheCountShowsInFull) {
  // Unlike the quantity in a gift box row, a count above 9999 is not shortened.
  detail->setItem(itemWith(true, true, 12345, "GIFT-77"));
  EXPECT_EQ(detail->itemDescriptionLabel()->text(), "GIFT-77");
  EXPECT_EQ(detail->itemCountLabel()->text(), "12345");
  // The badge is as wide as its text plus 8 and starts 4 to the right of the name.
  EXPECT_DOUBLE_EQ(detail->itemCountBgView()->frame().size.width,
                   plat::TextMetrics::width("12345", plat::Font::systemFont(10)) + 8);
  EXPECT_EQ(detail->itemCountBgView()->frame().minX(), detail->itemNameLabel()->frame().maxX() + 4);
  // A code of only a space counts as no code, so the note comes back.
  detail->setItem(itemWith(true, true, 2, " "));
  EXPECT_EQ(detail->itemDescriptionLabel()->text(), "A red rose");
  EXPECT_EQ(detail->itemNameLabel()->text(), "Rose");
}

TEST_F(BPItemDetailViewControllerTest, TheDimmedLayerTellsTheDelegateOrClosesWithoutOne) {
  detail->setItem(itemWith(false, false));
  detail->mainView()->setHidden(true);  // the box covers the layer's middle, where the driver taps
  ASSERT_TRUE(ui.tap(detail->modelView())) << ui.lastFailure();
  EXPECT_EQ(host->closes, 1);
  EXPECT_EQ(presenter->presentedViewController(), detail);

  // Without a delegate to tell, the same tap dismisses the box itself; the animations have to run
  // before it is gone.
  detail->setDelegate({});
  ASSERT_TRUE(ui.tap(detail->modelView()));
  ui.runAnimations();
  EXPECT_FALSE(presenter->presentedViewController());
  EXPECT_FALSE(detail->shouldAutorotate());
}

}  // namespace
