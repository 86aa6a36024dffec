#include "platform/ui/SheetGrid.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {
constexpr double kButtonSide = 60;
constexpr double kRowHeight = 90;
constexpr double kCancelHeight = 44;
constexpr double kNameHeight = 14;
constexpr int kPerRow = 4;
}  // namespace

SheetGrid makeSheetGrid(const std::vector<SheetTile>& tiles, const std::string& cancelTitle,
                        const std::function<void()>& cancel) {
  SheetGrid grid;
  const Rect screen = Screen::main().bounds();
  grid.root = std::make_shared<View>(screen);
  grid.root->setBackgroundColor(Color::white(0, 0.4));
  grid.root->setAutoresizingMask(kFlexibleSize);
  auto veil = std::make_shared<Button>(screen);
  veil->setAutoresizingMask(kFlexibleSize);
  veil->addTarget([cancel](Control&) { cancel(); }, kTouchUpInside);
  grid.root->addSubview(veil);
  const auto rows = static_cast<double>((tiles.size() + kPerRow - 1) / kPerRow);
  const double panelHeight = rows * kRowHeight + kCancelHeight + 20;
  auto panel =
      std::make_shared<View>(Rect{{0, screen.height() - panelHeight}, {screen.width(), panelHeight}});
  panel->setBackgroundColor(Color::white(0.95));
  panel->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
  grid.root->addSubview(panel);
  const double cell = screen.width() / kPerRow;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto& tile = tiles[i];
    const double column = static_cast<double>(i % kPerRow) * cell;
    const double y = static_cast<double>(i / kPerRow) * kRowHeight + 10;
    // The picture fills the square; the name stands under it, across the cell, in dark grey on
    // the light panel (a title inside the square would be cut).
    auto button =
        std::make_shared<Button>(Rect{{column + (cell - kButtonSide) / 2, y}, {kButtonSide, kButtonSide}});
    button->setAccessibilityLabel(tile.title);
    button->setImage(tile.image);
    button->setBackgroundImage(tile.backgroundImage);
    button->addTarget([action = tile.action](Control&) { action(); }, kTouchUpInside);
    panel->addSubview(button);
    grid.buttons.push_back(button);
    auto name = std::make_shared<Label>(Rect{{column, y + kButtonSide + 4}, {cell, kNameHeight}});
    name->setText(tile.title);
    name->setFont(Font::systemFont(11));
    name->setTextColor(Color::white(0.2));
    name->setTextAlignment(TextAlignment::Center);
    panel->addSubview(name);
  }
  grid.cancel = std::make_shared<Button>(
      Rect{{10, panelHeight - kCancelHeight - 10}, {screen.width() - 20, kCancelHeight}});
  grid.cancel->setTitle(cancelTitle);
  grid.cancel->setTitleColor(Color::systemBlueColor());
  grid.cancel->setBackgroundColor(Color::whiteColor());
  grid.cancel->addTarget([cancel](Control&) { cancel(); }, kTouchUpInside);
  panel->addSubview(grid.cancel);
  return grid;
}

}  // namespace plat
