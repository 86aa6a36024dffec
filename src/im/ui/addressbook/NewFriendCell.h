/*
 * Splits a request row into shared data, a receiver for decisions and the view. Cell and page can
 * hold the same model object, so a state changed by one holder is visible to the other, though the
 * cell redraws only when the model is set again.
 */
#pragma once
// One friend request row: the sender's avatar and name by uid, and either the accept and refuse
// buttons (pending) or the outcome text. NewFriendModel keeps the row's state for as long as the
// page keeps the row.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class NewFriendModel {
 public:
  static constexpr unsigned kPending = 0;
  static constexpr unsigned kAccepted = 1;
  static constexpr unsigned kRefused = 2;
  // In state(state) the outer name is the member and the inner one the parameter. The type is a
  // plain unsigned, so the compiler does not restrict it to the three constants.
  NewFriendModel(IMSFriendRequest request, unsigned state)
      : friendRequest(std::move(request)), state(state) {}
  IMSFriendRequest friendRequest;
  unsigned state = kPending;
};

// Gets the very model the cell shows, not a copy, so the receiver can record the outcome in it.
class NewFriendCellDelegate {
 public:
  virtual ~NewFriendCellDelegate() = default;
  virtual void acceptFriendRequest(const std::shared_ptr<NewFriendModel>& model) = 0;
  virtual void refuseFriendRequest(const std::shared_ptr<NewFriendModel>& model) = 0;
};

class NewFriendCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "NewFriendCellIdentifier";

  // Use this rather than the inherited constructors, which leave the subviews null.
  static std::shared_ptr<NewFriendCell> create();
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "NewFriendCell"; }

  void setFriendModel(const std::shared_ptr<NewFriendModel>& model);
  const std::shared_ptr<NewFriendModel>& friendModel() const { return friendModel_; }
  void setDelegate(std::weak_ptr<NewFriendCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void onClickAcceptBtn();
  void onClickRefuseBtn();
  void layoutSubviews() override;

  const std::shared_ptr<CircleAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& stateLabel() const { return stateLabel_; }
  const std::shared_ptr<plat::Button>& acceptBtn() const { return acceptBtn_; }
  const std::shared_ptr<plat::Button>& refuseBtn() const { return refuseBtn_; }

 private:
  void build();

  std::shared_ptr<CircleAvatarView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> stateLabel_;
  std::shared_ptr<plat::Button> acceptBtn_;
  std::shared_ptr<plat::Button> refuseBtn_;
  std::shared_ptr<NewFriendModel> friendModel_;
  // Weak, so a page that owns the cell and is its delegate forms no cycle.
  std::weak_ptr<NewFriendCellDelegate> delegate_;
};
