#include "platform/ui/MenuLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {
// The status bar's height: the menu never stands under it.
constexpr double kTopLimit = 20;
}  // namespace

std::optional<MenuLayout> MenuLayout::forWindow(const Window& window) {
  const auto& menu = MenuController::sharedMenuController();
  if (!menu.isMenuVisible() || menu.menuItems().empty()) return std::nullopt;
  const auto target = menu.targetView();
  if (!target || target->window() != &window || target->isHidden()) return std::nullopt;
  for (const View* v = target.get(); v; v = v->superviewPtr())
    if (v->isHidden()) return std::nullopt;

  const Rect bounds = window.bounds();
  const Rect aim = target->convertRectTo(menu.targetRect(), nullptr);
  const Font font = Font::systemFont(kFontSize);
  const double maxWidth = bounds.width() - 2 * kMargin;

  // Rows of item widths, filled left to right.
  std::vector<std::vector<std::pair<std::string, double>>> rows(1);
  std::size_t index = 0;
  double rowWidth = 0;
  for (const auto& item : menu.menuItems()) {
    const double w = std::min(maxWidth, std::ceil(TextMetrics::width(item.title, font)) + 2 * kItemPadding);
    if (!rows.back().empty() && rowWidth + w > maxWidth) {
      rows.emplace_back();
      rowWidth = 0;
    }
    rows.back().emplace_back(item.title, w);
    rowWidth += w;
  }
  double width = 0;
  for (const auto& row : rows) {
    double sum = 0;
    for (const auto& [title, w] : row)
      sum += w;
    width = std::max(width, sum);
  }
  const double height = kRowHeight * static_cast<double>(rows.size());

  MenuLayout layout;
  const double x = std::clamp(aim.midX() - width / 2, bounds.x() + kMargin, bounds.maxX() - kMargin - width);
  const double above = aim.y() - kArrowHeight - height;
  layout.arrowDown = above >= bounds.y() + kTopLimit;
  const double top =
      layout.arrowDown ? above : std::min(aim.maxY() + kArrowHeight, bounds.maxY() - kMargin - height);
  layout.panel = {{x, std::round(top)}, {width, height}};
  const double tipX = std::clamp(aim.midX(), x + kArrowHeight * 2, x + width - kArrowHeight * 2);
  layout.arrowTip = layout.arrowDown ? Point{tipX, layout.panel.maxY() + kArrowHeight}
                                     : Point{tipX, layout.panel.y() - kArrowHeight};

  double y = layout.panel.y();
  for (const auto& row : rows) {
    double rowSum = 0;
    for (const auto& [title, w] : row)
      rowSum += w;
    // A shorter row spreads its items over the menu's width.
    const double stretch = rowSum > 0 ? width / rowSum : 1;
    double ix = layout.panel.x();
    for (const auto& [title, w] : row) {
      layout.items.push_back({title, {{ix, y}, {w * stretch, kRowHeight}}, index++});
      ix += w * stretch;
    }
    y += kRowHeight;
  }
  return layout;
}

const MenuLayout::Item* MenuLayout::itemAt(Point p) const {
  for (const auto& item : items)
    if (item.rect.contains(p)) return &item;
  return nullptr;
}

}  // namespace plat
