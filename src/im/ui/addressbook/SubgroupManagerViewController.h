/*
 * Declares one object that serves as the screen, the table's data source and delegate, the cells'
 * rename delegate and the text fields' delegate, so rows, taps, edits and typed names all arrive
 * here. The groups live in subgroupArray_, the mode follows from friendUri_, and groupIndexForRow
 * links a table row to a group. Private helpers carry out each create, rename, delete or choice.
 */
#pragma once
// The friend groups (sub-groups): manage mode lists them, creates one, and while editing renames
// and deletes empty ones; choose mode (a non-empty friendUri) picks the group a person joins and
// sends the friend request. Names hold at most 30 UTF-16 units. A rename or delete acts on the
// group chosen when its alert or delete was confirmed, found again by id when the answer comes.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/ui/addressbook/SubgroupCells.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class SubgroupManagerViewController : public plat::ViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate,
                                      public SubgroupChangeNameDelegate,
                                      public plat::TextFieldDelegate {
 public:
  static constexpr double kRowHeight = 44;
  // Counted in UTF-16 units while std::string counts bytes, so size() can't be compared with it
  // directly. A character outside the Basic Multilingual Plane takes two units: 15 of them reach
  // the limit.
  static constexpr std::size_t kNameLimit = 30;
  static constexpr long kDeleteRefusedAlertTag = 201;

  // self() hands out a shared_ptr, which needs an object that already has a shared owner, so build
  // the controller here and not on the stack through the public constructor.
  static std::shared_ptr<SubgroupManagerViewController> create();
  SubgroupManagerViewController() = default;
  ~SubgroupManagerViewController() override;
  std::string className() const override { return "SubgroupManagerViewController"; }
  // selectorTable() returns the address of this result, so it must refer to an object that
  // outlives the controllers and not to a temporary.
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Swaps the stored list and nothing else: the table isn't reloaded and selectedIndexPath_ keeps
  // its old value.
  void setSubgroupArray(std::vector<IMSFriendGroup> groups) { subgroupArray_ = std::move(groups); }
  // A reference to the live member, so a later setSubgroupArray changes what the caller sees.
  const std::vector<IMSFriendGroup>& subgroupArray() const { return subgroupArray_; }
  const std::vector<SubgroupOperationInfo>& modifyGroupArray() const { return modifyGroupArray_; }
  void setFriendUri(std::string uri) { friendUri_ = std::move(uri); }
  const std::string& friendUri() const { return friendUri_; }
  bool isChooseMode() const { return !friendUri_.empty(); }
  bool isEditing() const { return isEditing_; }
  plat::IndexPath selectedIndexPath() const { return selectedIndexPath_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // The right navigation button.
  std::shared_ptr<plat::Button> rightButton() const;

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  void onClickRightBarButtonItem();
  void addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request, bool isNeedApprove);
  void keyboardWillChange(const plat::Notification& notification);
  void keyboardWillHide();

  // SubgroupChangeNameDelegate.
  void subgroupChangeName(const std::string&, const std::string&) override {}
  // Like subgroupChangeName, does nothing here: these callbacks leave both arrays untouched.
  void subgroupKeepChangeName(const std::string&, const std::string&) override {}
  void subgroupManagerCell(SubgroupManagerCell& cell) override;

  // The name fields of the alerts.
  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  void onTextFieldEditingChanged(plat::TextField& field);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;

 private:
  void initNavigationHeader();
  void initData();
  // Empty when the row stands for no group, so test the result before using it as an index into
  // subgroupArray_.
  std::optional<std::size_t> groupIndexForRow(long row) const;
  std::string shownName(const IMSFriendGroup& group) const;
  std::shared_ptr<plat::AlertView> nameAlert(const std::string& title, const std::string& text);
  void createGroup();
  // Takes an id because an index can shift while waiting: with groups 7, 8, 9, index 1 means 8,
  // but once 7 is gone it means 9.
  void renameGroup(std::uint32_t groupId);
  void deleteGroup(std::uint32_t groupId);
  void confirmChoice();
  void setRightButtonEnabled(bool enabled);
  void showText(const std::string& text, double delay = 1.5);
  std::shared_ptr<SubgroupManagerViewController> self();

  std::shared_ptr<plat::TableView> tableView_;
  std::vector<IMSFriendGroup> subgroupArray_;
  std::vector<SubgroupOperationInfo> modifyGroupArray_;
  std::string friendUri_;
  bool isEditing_ = false;
  // Has a value before any row is tapped, so it alone doesn't prove that the user chose something.
  plat::IndexPath selectedIndexPath_{0, 1};
  // A member so that the keyboard registrations outlast the method that makes them.
  std::vector<plat::NotificationCenter::Token> keyboardTokens_;
};
