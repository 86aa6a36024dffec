#pragma once
// The plain base row of found people and groups: a round avatar whose tap reports the row's
// index path to the delegate (when both are set), a name label and a disclosure triangle. The
// base places none of them; subclasses do.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class AddFriendBaseTableViewCellDelegate {
 public:
  virtual ~AddFriendBaseTableViewCellDelegate() = default;
  virtual void userfaceDidClickWithIndexPath(plat::IndexPath /*indexPath*/) {}
};

class AddFriendBaseTableViewCell : public plat::TableViewCell {
 public:
  template <class T = AddFriendBaseTableViewCell>
  static std::shared_ptr<T> create(Style style, const std::string& reuseIdentifier) {
    auto cell = std::make_shared<T>(style, reuseIdentifier);
    cell->initSubViews();
    return cell;
  }
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "AddFriendBaseTableViewCell"; }

  virtual void initSubViews();
  void onFaceClick();

  std::shared_ptr<CircleAvatarView> avatarView() const { return avatarView_; }
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_; }
  std::shared_ptr<plat::ImageView> triangleImageView() const { return triangleImageView_; }
  const std::optional<plat::IndexPath>& indexPath() const { return indexPath_; }
  void setIndexPath(std::optional<plat::IndexPath> indexPath) { indexPath_ = indexPath; }
  std::shared_ptr<AddFriendBaseTableViewCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AddFriendBaseTableViewCellDelegate>& d) { delegate_ = d; }

 private:
  std::shared_ptr<CircleAvatarView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::ImageView> triangleImageView_;
  std::optional<plat::IndexPath> indexPath_;
  std::weak_ptr<AddFriendBaseTableViewCellDelegate> delegate_;
};
