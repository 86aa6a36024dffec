#pragma once
// The grouped friend list as a multiple-choice picker: each row's check box shows what the
// delegate holds, a tap asks the delegate to toggle that friend, and the boxes are read again
// when the selected-avatar strip changes (UI notice 3600, from any thread). One's own row and
// initially chosen users cannot be toggled. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/addressbook/FriendListViewController.h"
#include "im/ui/common/SelectedUserInfo.h"
#include "platform/notify/NotificationCenter.h"

// Each answer is optional: nothing means the delegate does not answer.
class FriendListForSelectDelegate : public FriendListViewControllerDelegate {
 public:
  virtual std::optional<bool> isSelectedOnInitData(const SelectedUserInfo& /*info*/) { return std::nullopt; }
  virtual std::optional<bool> isSelected(const SelectedUserInfo& /*info*/) { return std::nullopt; }
  // Toggles the user; answers whether the user was selected before.
  virtual std::optional<bool> isSelectedBeforeSelectOneUser(const SelectedUserInfo& /*info*/) {
    return std::nullopt;
  }
};

class FriendListForSelectViewController : public FriendListViewController {
 public:
  static constexpr std::uint32_t kSelectedUsersChanged = 3600;

  static std::shared_ptr<FriendListForSelectViewController> create();
  FriendListForSelectViewController() = default;
  ~FriendListForSelectViewController() override;
  std::string className() const override { return "FriendListForSelectViewController"; }

  void setDelegate(std::weak_ptr<FriendListForSelectDelegate> delegate);
  std::shared_ptr<FriendListForSelectDelegate> selectDelegate() const;

  void viewInit() override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void userfaceDidClickWithIndexPath(plat::IndexPath indexPath) override;
  void selectButtonDidClickWithIndexPath(plat::IndexPath indexPath) override;
  void handleNotify(const plat::Notification& notification);
  void onSelectUserChange();

 protected:
  void showNoSearchResult() override;

 private:
  std::optional<plat::NotificationCenter::Token> token_;
};
