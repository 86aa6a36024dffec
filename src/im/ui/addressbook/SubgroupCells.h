#pragma once
// The rows of the sub-group manager: the add row (AddSubgroupCell), a group of manage mode with
// its name field, lock and clear button (SubgroupManagerCell) and a group of choose mode with its
// check image (SelectSubGroupCell). SubgroupOperationInfo records a rename made on the page.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/groups/JWBaseTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

struct SubgroupOperationInfo {
  std::uint32_t friendGroupId = 0;
  std::string name;
  // 1: rename.
  long operationType = 1;
};

class SubgroupManagerCell;

class SubgroupChangeNameDelegate {
 public:
  virtual ~SubgroupChangeNameDelegate() = default;
  virtual void subgroupChangeName(const std::string& name, const std::string& oldName) = 0;
  virtual void subgroupKeepChangeName(const std::string& name, const std::string& oldName) = 0;
  virtual void subgroupManagerCell(SubgroupManagerCell& cell) = 0;
};

class AddSubgroupCell : public JWBaseTableViewCell {
 public:
  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "AddSubgroupCell"; }
  void initSubViews() override;
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::shared_ptr<plat::Label> titleLabel_;
};

class SubgroupManagerCell : public JWBaseTableViewCell, public plat::TextFieldDelegate {
 public:
  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "SubgroupManagerCell"; }
  void initSubViews() override;

  void setSubgroupInfo(const std::string& name);
  void setEditStyle(bool editing);
  void setShowLockIcon(bool show);
  bool showLockIcon() const { return showLockIcon_; }
  void clearTextField();
  void setDelegate(std::weak_ptr<SubgroupChangeNameDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<plat::TextField>& groupNameTextField() const { return groupNameTextField_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  const std::shared_ptr<plat::ImageView>& iconView() const { return iconView_; }
  const std::string& originalName() const { return originalName_; }

  // The page renames through an alert: a tap on the field asks the delegate and never edits inline.
  bool textFieldShouldBeginEditing(plat::TextField& field) override;

 private:
  std::shared_ptr<plat::TextField> groupNameTextField_;
  std::shared_ptr<plat::Button> deleteButton_;
  std::shared_ptr<plat::ImageView> iconView_;
  bool showLockIcon_ = false;
  std::weak_ptr<SubgroupChangeNameDelegate> delegate_;
  std::string originalName_;
};

class SelectSubGroupCell : public JWBaseTableViewCell {
 public:
  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "SelectSubGroupCell"; }
  void initSubViews() override;
  void layoutSubviews() override;
  const std::shared_ptr<plat::Label>& subGroupName() const { return subGroupName_; }
  const std::shared_ptr<plat::ImageView>& selectedImageView() const { return selectedImageView_; }

 private:
  std::shared_ptr<plat::Label> subGroupName_;
  std::shared_ptr<plat::ImageView> selectedImageView_;
  std::shared_ptr<plat::View> lineImageView_;
};
