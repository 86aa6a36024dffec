#pragma once
// The row of a group found on the server: avatar, name with the member count in full-width
// parentheses right after it, the organisation icon for tag 4 (the name then starts at x 93,
// else 70), and the introduction on one line at the bottom. A name with a real introduction
// (not blank after trimming spaces and tabs) sits 12 points above the middle; name and count
// stay within the screen width less 80. Frames follow the row's current size, so a fresh and a
// reused row place the name alike.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/groups/AddFriendBaseTableViewCell.h"
#include "im/ui/groups/GroupListItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class SearchGroupResultTableViewCell : public AddFriendBaseTableViewCell {
 public:
  static constexpr const char* kMemberUnitKey = "GroupChatManageViewController_Group_MemberNumber_Unit";

  using AddFriendBaseTableViewCell::AddFriendBaseTableViewCell;
  std::string className() const override { return "SearchGroupResultTableViewCell"; }

  void initSubViews() override;
  void setGroupListItem(const GroupListItem& item);
  const std::optional<GroupListItem>& groupListItem() const { return groupListItem_; }
  void layoutSubviews() override;

  std::shared_ptr<plat::Label> groupTitleLabel() const { return groupTitleLabel_; }
  std::shared_ptr<plat::Label> memberNumLabel() const { return memberNumLabel_; }
  std::shared_ptr<plat::Label> groupDetailLabel() const { return groupDetailLabel_; }
  std::shared_ptr<plat::ImageView> tagImageView() const { return tagImageView_; }
  std::shared_ptr<plat::View> lineView() const { return lineView_; }

 private:
  void placeTexts();

  std::optional<GroupListItem> groupListItem_;
  std::shared_ptr<plat::Label> groupTitleLabel_;
  std::shared_ptr<plat::Label> memberNumLabel_;
  std::shared_ptr<plat::Label> groupDetailLabel_;
  std::shared_ptr<plat::ImageView> tagImageView_;
  std::shared_ptr<plat::View> lineView_;
};
