#include "platform/ui/SheetGrid.h"

#include <cctype>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {
constexpr double kButtonSide = 60;
constexpr double kRowHeight = 90;
constexpr double kCancelHeight = 44;
constexpr double kNameHeight = 14;
constexpr double kNameInset = 6;
constexpr int kPerRow = 4;

// An action that brings no picture (the system's own: copy, open in the browser, mail) still gets
// a tile a person sees as a button: a white rounded square with one telling character of its
// name, the initial of a Latin name in it ("在 Chrome 中打开"), else its first character past
// a leading "在" ("在浏览器中打开"), so two such tiles side by side do not look alike.
std::string tileCharacter(const std::string& title) {
  for (const char c : title)
    if (std::isalpha(static_cast<unsigned char>(c)))
      return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  std::size_t start = title.rfind("在", 0) == 0 && title.size() > 3 ? 3 : 0;
  std::size_t end = start < title.size() ? start + 1 : start;
  while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
    ++end;
  return title.substr(start, end - start);
}

void drawPlainTile(Button& button, const std::string& title) {
  button.setTitle(tileCharacter(title));
  button.setTitleColor(Color::systemBlueColor());
  button.titleLabel()->setFont(Font::boldSystemFont(26));
  button.setBackgroundColor(Color::whiteColor());
  button.layer().setCornerRadius(12);
  button.layer().setBorderColor(Color::white(0.8));
  button.layer().setBorderWidth(0.5);
  button.setClipsToBounds(true);
}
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
    if (tile.image.isEmpty() && tile.backgroundImage.isEmpty()) drawPlainTile(*button, tile.title);
    button->addTarget([action = tile.action](Control&) { action(); }, kTouchUpInside);
    panel->addSubview(button);
    grid.buttons.push_back(button);
    // Inset from the cell's sides, and a long name shrinks rather than running into its
    // neighbour or past the screen's edge.
    auto name = std::make_shared<Label>(
        Rect{{column + kNameInset, y + kButtonSide + 4}, {cell - 2 * kNameInset, kNameHeight}});
    name->setText(tile.title);
    name->setFont(Font::systemFont(11));
    name->setAdjustsFontSizeToFitWidth(true);
    name->setMinimumScaleFactor(0.7);
    name->setTextColor(Color::white(0.2));
    name->setTextAlignment(TextAlignment::Center);
    // The name is the tile's as much as its picture: a finger on it chooses the tile too.
    name->setUserInteractionEnabled(true);
    name->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([action = tile.action](GestureRecognizer&) { action(); }));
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
