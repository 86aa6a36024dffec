/*
 * Builds the hot list's empty row, running the virtual layout after construction, and passes
 * button taps to a weakly held delegate, or nowhere once that is gone.
 */
#include "social/forum/postlist/HotEmptyCell.h"

#include "platform/ui/Color.h"

std::shared_ptr<HotEmptyCell> HotEmptyCell::create(Style style, std::string reuseIdentifier) {
  auto cell = std::make_shared<HotEmptyCell>(style, std::move(reuseIdentifier));
  cell->initSubViews();
  return cell;
}

void HotEmptyCell::initSubViews() {
  ForumEmptyCell::initSubViews();
  setBackgroundColor(plat::Color::clearColor());
}

void HotEmptyCell::onClickCreateButton() {
  if (const auto target = delegate()) target->createButtonClick();
}
