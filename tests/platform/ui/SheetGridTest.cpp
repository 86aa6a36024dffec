// The share sheet's tiles: every name stays inside its own column and inside the screen, however
// long it is.
#include "platform/ui/SheetGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "support/ui/UIDriver.h"

namespace {

// Needs no setup of its own; the base fixture comes first because the grid is measured against the
// main screen's width.
class SheetGridTest : public ScreenTest {};

TEST_F(SheetGridTest, EveryNameKeepsInsideItsColumnAndTheScreen) {
  const std::vector<std::string> names = {"复制链接", "刷新", "在浏览器中打开", "在 Chrome 中打开", "邮件"};
  std::vector<plat::SheetTile> tiles;
  for (const auto& name : names)
    tiles.push_back({name, {}, {}, [] {}});
  const auto grid = plat::makeSheetGrid(tiles, "取消", [] {});
  const double width = plat::Screen::main().bounds().width();
  const double column = width / 4;
  std::vector<std::shared_ptr<plat::Label>> labels;
  // Walks the view tree depth first and keeps the labels whose text is one of the names, which
  // leaves out the cancel title. It is a std::function so that it can call itself.
  std::function<void(const plat::ViewPtr&)> find = [&](const plat::ViewPtr& view) {
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
        label && std::find(names.begin(), names.end(), label->text()) != names.end())
      labels.push_back(label);
    for (const auto& child : view->subviews())
      find(child);
  };
  find(grid.root);
  // Stops here on a mismatch, because one label too few or too many would shift the columns worked
  // out below.
  ASSERT_EQ(labels.size(), names.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i]->text());
    const plat::Rect frame = labels[i]->frame();
    // Labels are expected in tile order, four to a row: the fifth, i = 4, is back in column 0.
    const double left = static_cast<double>(i % 4) * column;
    EXPECT_GT(frame.minX(), left);
    EXPECT_LT(frame.maxX(), left + column);
    EXPECT_LT(frame.maxX(), width);
    EXPECT_TRUE(labels[i]->adjustsFontSizeToFitWidth());
  }
}

}  // namespace
