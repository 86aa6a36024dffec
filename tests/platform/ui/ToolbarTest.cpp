#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "support/ui/UIDriver.h"

namespace {

class ToolbarTest : public ScreenTest {};

// The items stand in the bar from the left, a flexible space pushing what follows it to the right
// end, and each takes a tap; items set again replace the ones on show.
TEST_F(ToolbarTest, ItsItemsStandInTheBarAndTakeTaps) {
  auto page = std::make_shared<plat::ViewController>();
  ui.show(page);
  auto bar = std::make_shared<plat::Toolbar>(plat::Rect{0, 400, 320, 44});
  page->view()->addSubview(bar);
  std::vector<std::string> tapped;
  using Item = plat::BarButtonItem;
  const auto item = [&](const std::string& title) {
    return std::make_shared<Item>(title, Item::Style::Bordered,
                                  [&tapped, title](Item&) { tapped.push_back(title); });
  };
  const auto cancel = item("取消"), clear = item("清除"), done = item("完成");
  bar->setItems({cancel, std::make_shared<Item>(Item::SystemItem::FlexibleSpace), clear, done});
  ui.settle();
  EXPECT_EQ(cancel->barView()->superview(), bar);
  EXPECT_EQ(cancel->barView()->frame().minX(), plat::Toolbar::kSpacing);
  EXPECT_DOUBLE_EQ(done->barView()->frame().maxX(), 320 - plat::Toolbar::kSpacing);
  EXPECT_DOUBLE_EQ(clear->barView()->frame().maxX() + plat::Toolbar::kSpacing,
                   done->barView()->frame().minX());
  for (const auto& shown : {cancel, clear, done})
    ASSERT_TRUE(ui.tap(shown)) << ui.lastFailure();
  EXPECT_EQ(tapped, (std::vector<std::string>{"取消", "清除", "完成"}));

  bar->setItems({done});
  ui.settle();
  EXPECT_FALSE(cancel->barView()->superview());
  EXPECT_EQ(done->barView()->frame().minX(), plat::Toolbar::kSpacing);
}

}  // namespace
