/*
 * Lays out the users of a shared collection as a grid of avatar views and keeps an add button in
 * the slot after the last one. drawWithSelectedUserCollection throws the child views away and
 * builds new ones; layoutSubviews then compares the views kept by uid with the users the
 * collection holds at that moment and moves, adds or removes views to match. A collection changed
 * from outside therefore shows after the next layout pass, without a full redraw. Taps on an
 * avatar or the button go to the delegate, which is held weakly.
 */
#include "im/ui/groups/ManageUserAvatarCollectionView.h"

#include <cmath>
#include <set>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kCellWidth = 59;
constexpr double kCellHeight = 89;

}  // namespace

ManageUserAvatarCollectionView::ManageUserAvatarCollectionView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(IMBundleManager::colorWithKey("color_25"));
  layer().setCornerRadius(2);
  setClipsToBounds(true);
}

double ManageUserAvatarCollectionView::gap() {
  // A 320-point screen gives 10 and a 380-point one 60 / 3 + 10 = 30; the cell size stays fixed
  // and the gaps take up the extra width.
  return (plat::Screen::main().bounds().size.width - 320) / 3 + 10;
}

plat::Rect ManageUserAvatarCollectionView::cellFrame(long k, double gridWidth) {
  const double g = gap();
  // What four cells and three gaps leave over is split between both sides. With g = 10 and a grid
  // 300 wide, m is (300 - 236 - 30) / 2 = 17, so cell 5 (column 1, row 1) starts at x 17 + 69 = 86
  // and y 89 + 20 = 109.
  const double m = (gridWidth - 4 * kCellWidth - 3 * g) / 2;
  const double column = static_cast<double>(k % 4);
  const double row = static_cast<double>(k / 4);
  return {{m + column * (kCellWidth + g), row * kCellHeight + (row + 1) * g}, {kCellWidth, kCellHeight}};
}

double ManageUserAvatarCollectionView::heightForSelUserInfosCount(long count) {
  const double screen = plat::Screen::main().bounds().size.width;
  // The add button takes one slot more up to 29 users, so this limit must stay in step with
  // kMaxUsersWithAddButton. Four users need 5 slots, which makes (5 + 3) / 4 = 2 rows.
  const long slots = count < 30 ? count + 1 : count;
  const long rows = (slots + 3) / 4;
  return static_cast<double>(rows) * (kCellHeight + gap()) + (screen - 320) / 3;
}

std::shared_ptr<SelectedUserAvatarView> ManageUserAvatarCollectionView::addAvatar(
    const SelectedUserInfo& info, long k) {
  auto view = SelectedUserAvatarView::initWithFrame(cellFrame(k, bounds().size.width));
  view->setDelegate(std::static_pointer_cast<ManageUserAvatarCollectionView>(shared_from_this()));
  view->drawWithUserInfo(info);
  view->setTag(static_cast<long>(info.uid));
  addSubview(view);
  avatars_[info.uid] = view;
  return view;
}

void ManageUserAvatarCollectionView::drawWithSelectedUserCollection(
    const std::shared_ptr<SelectedUserCollention>& collention) {
  for (const auto& subview : std::vector<plat::ViewPtr>(subviews()))
    subview->removeFromSuperview();
  avatars_.clear();
  addButton_.reset();
  collention_ = collention;
  if (!collention_) return;
  for (std::size_t k = 0; k < static_cast<std::size_t>(collention_->count()); ++k)
    addAvatar(collention_->selectAsset()[k], static_cast<long>(k));
  setNeedsLayout();
}

void ManageUserAvatarCollectionView::layoutSubviews() {
  if (!collention_) return;
  const double width = bounds().size.width;
  std::set<std::uint64_t> shown;
  const auto& users = collention_->selectAsset();
  for (std::size_t k = 0; k < users.size(); ++k) {
    shown.insert(users[k].uid);
    const auto found = avatars_.find(users[k].uid);
    if (found == avatars_.end()) {
      addAvatar(users[k], static_cast<long>(k));
      continue;
    }
    found->second->setFrame(cellFrame(static_cast<long>(k), width));
    // Drawn again because the info under the same uid may have changed.
    found->second->drawWithUserInfo(users[k]);
  }
  // Users that left the selection lose their avatar on the next pass.
  for (auto it = avatars_.begin(); it != avatars_.end();) {
    if (shown.count(it->first)) {
      ++it;
      continue;
    }
    it->second->removeFromSuperview();
    it = avatars_.erase(it);
  }
  const long n = static_cast<long>(users.size());
  if (n > kMaxUsersWithAddButton) {
    // No slot is left for it at this size.
    if (addButton_) addButton_->setHidden(true);
    return;
  }
  if (!addButton_) {
    addButton_ = std::make_shared<plat::Button>();
    addButton_->setTag(kAddButtonTag);
    addButton_->setBackgroundColor(plat::Color::clearColor());
    addButton_->setImage(IMBundleManager::imageNamed("chat_addpeople_normal.png"), plat::kStateNormal);
    addButton_->setImage(IMBundleManager::imageNamed("chat_addpeople_touch.png"), plat::kStateHighlighted);
    // The button keeps this block and the view keeps the button: a strong pointer here would be a
    // cycle that never frees the view.
    const std::weak_ptr<ManageUserAvatarCollectionView> weak =
        std::static_pointer_cast<ManageUserAvatarCollectionView>(shared_from_this());
    addButton_->addTarget(
        [weak](plat::Control& sender) {
          const auto self = weak.lock();
          if (!self || sender.tag() != kAddButtonTag) return;
          if (const auto delegate = self->delegate_.lock()) delegate->onClickUserAvatarButton(sender.tag());
        },
        plat::kTouchUpInside);
    addSubview(addButton_);
  }
  addButton_->setHidden(false);
  const plat::Rect cell = cellFrame(n, width);
  addButton_->setFrame({cell.origin, {kCellWidth, kCellWidth}});
}

void ManageUserAvatarCollectionView::didClickedAvatar(const SelectedUserInfo& info) {
  if (const auto delegate = delegate_.lock()) delegate->didClickedCollectionAvatar(info);
}

std::shared_ptr<SelectedUserAvatarView> ManageUserAvatarCollectionView::avatarViewForUid(
    std::uint64_t uid) const {
  const auto found = avatars_.find(uid);
  return found == avatars_.end() ? nullptr : found->second;
}
