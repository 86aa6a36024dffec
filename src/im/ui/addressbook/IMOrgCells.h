#pragma once
// The rows of the organisation tree and of its user search: a node row (name with its user
// count, expand arrow, indented by level), a user row (avatar, name, user code, check box,
// indented by level) and a search result row (avatar, name, department, user code, check box).
// Check boxes follow IMOrgUserCheckStatus: 0 hidden, 1 "checkbox_off.png", 2
// "chat_chatlist_addfriend_icon_chose.png", 3 "checkbox_on_gray.png", any other unchanged.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/common/IMOrgUserCheckStatus.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class UCECircleAvatarView;

class IMOrgNodeCell : public plat::TableViewCell {
 public:
  IMOrgNodeCell(Style style, const std::string& reuseIdentifier);
  std::string className() const override { return "IMOrgNodeCell"; }
  static double cellHeight() { return 44; }
  // "addr_arrow_unfold.png" when expanded, else "addr_arrow_stowed.png".
  void updateExpandIcon(bool expanded);
  void setLevel(std::uint64_t level);
  std::uint64_t level() const { return level_; }
  std::uint64_t nodeId = 0;
  const std::shared_ptr<plat::Label>& nodeName() const { return nodeName_; }
  const std::shared_ptr<plat::ImageView>& expandImageView() const { return expandImageView_; }
  bool isExpandIconUnfolded() const { return unfolded_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Label> nodeName_;
  std::shared_ptr<plat::ImageView> expandImageView_;
  std::shared_ptr<plat::View> lineView_;
  std::uint64_t level_ = 0;
  bool unfolded_ = false;
};

// What the two user rows share: the check box and the user code.
class IMOrgCheckableUserCell : public plat::TableViewCell {
 public:
  IMOrgCheckableUserCell(Style style, const std::string& reuseIdentifier);
  void updateCheckStatus(IMOrgUserCheckStatus status);
  // The check box's image name; empty while hidden.
  std::string checkImageName() const;
  void setOrgUserCodeLabelText(const std::string& text);
  void prepareForReuse() override;
  const std::shared_ptr<UCECircleAvatarView>& faceContentView() const { return faceContentView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& orgUserCodeLabel() const { return orgUserCodeLabel_; }
  const std::shared_ptr<plat::ImageView>& checkedImageView() const { return checkedImageView_; }

 protected:
  // The right end the labels keep clear of: 10 points from the edge, 43 with the check box.
  double labelsRightLimit() const;

  std::shared_ptr<UCECircleAvatarView> faceContentView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> orgUserCodeLabel_;
  std::shared_ptr<plat::ImageView> checkedImageView_;
  std::shared_ptr<plat::View> lineView_;
  std::string checkImage_;
};

class IMOrgUserCell : public IMOrgCheckableUserCell {
 public:
  IMOrgUserCell(Style style, const std::string& reuseIdentifier);
  std::string className() const override { return "IMOrgUserCell"; }
  static double cellHeight() { return 56; }
  void setLevel(std::uint64_t level);
  std::uint64_t level() const { return level_; }
  void layoutSubviews() override;

 private:
  std::uint64_t level_ = 0;
};

class IMOrgSearchUserCell : public IMOrgCheckableUserCell {
 public:
  IMOrgSearchUserCell(Style style, const std::string& reuseIdentifier);
  std::string className() const override { return "IMOrgSearchUserCell"; }
  static double cellHeight() { return 66; }
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }
  void setLineHidden(bool hidden);
  bool isLineHidden() const;
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Label> contentLabel_;
};

// "(code)" when shown and the user has a code, else empty.
std::string IMOrgUserCodeText(const UCUser& user, bool visible);
