/*
 * Builds the empty row in two steps, construction and then sub views, and passes its button's tap
 * on to the delegate.
 */
#include "social/forum/postlist/PostListEmptyCell.h"

#include "platform/ui/Color.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<PostListEmptyCell> PostListEmptyCell::create(Style style, std::string reuseIdentifier) {
  auto cell = std::make_shared<PostListEmptyCell>(style, std::move(reuseIdentifier));
  cell->initSubViews();
  return cell;
}

void PostListEmptyCell::initSubViews() {
  ForumEmptyCell::initSubViews();
  setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey)
                         .value_or(plat::Color::whiteColor().withKey(kBackgroundColorKey)));
}

void PostListEmptyCell::onClickCreateButton() {
  // The delegate is held weakly; once it is gone, or if none was set, the tap does nothing.
  if (const auto target = delegate()) target->createButtonClick();
}
