#pragma once
// One group's members, fifteen a page, under a header with the group's avatar and name. By its
// display mode the page opens a member's chat (0 member list, 1 member management), hands the
// group to the tapped member (2) or manages the administrators (3); the add button invites
// members (administrators in mode 3) through the contact picker, and the manage state offers
// removal where the user's role allows it. The page follows the group's member notices.
//
// A refresh asks again for everything loaded so far, at least one page, so it never empties the
// list. The member-left notice names the member under "uri" (or "uris"); its text shows only
// when it has one. In mode 3 only the group's ordinary members can be chosen as administrators.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/groups/UserCell.h"
#include "im/ui/shell/JWBaseViewController.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class GroupMemberModifyViewController : public JWBaseViewController,
                                        public IMSObserver,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate,
                                        public UserHeadClickDelegate {
 public:
  enum ShowWindFor : std::int64_t { kMemberList = 0, kMemberManage = 1, kTransferOwner = 2, kManagers = 3 };
  static constexpr std::uint32_t kPageSize = 15;
  static constexpr double kRowHeight = 57;
  static constexpr double kHeaderHeight = 56;
  static constexpr const char* kCellIdentifier = "Cell";

  // The member record of the user is not needed by the page.
  static std::shared_ptr<GroupMemberModifyViewController> initWithGroupInfo(
      const IMSGroup& group, const std::optional<IMSGroupMember>& selfMemberInfo = std::nullopt);
  ~GroupMemberModifyViewController() override;
  std::string className() const override { return "GroupMemberModifyViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void setEShowWindFor(std::int64_t mode) { eShowWindFor_ = mode; }
  std::int64_t eShowWindFor() const { return eShowWindFor_; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Paging, and the reloads after notices, edits and a transfer.
  void loadNextPage();
  void refresh();
  void onEnterManageStatus();
  void onAddGroupMember();
  void rightHeaderButtonClick(plat::Control& sender) override;
  void rightHeaderButtonClick();
  void leftHeaderButtonClick(plat::Control& sender) override;
  // Whether the member's row offers removal in the manage state.
  bool showsDeleteButton(const IMSGroupMember& member) const;
  std::string showUserGrade(const IMSGroupMember& member) const;
  bool isGroupmember(std::uint64_t uid) const;

  std::uint32_t start() const { return start_; }
  std::uint32_t size() const { return size_; }
  std::int64_t eTableState() const { return eTableState_; }
  const IMSGroup& groupInfo() const { return groupInfo_; }
  const std::vector<IMSGroupMember>& aryGroupMember() const { return aryGroupMember_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::Button>& btnAddMember() const { return btnAddMember_; }
  const std::shared_ptr<plat::ActionSheet>& actionSheet() const { return actionSheet_; }
  const std::shared_ptr<CircleAvatarView>& circleAvatarView() const { return circleAvatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView&, plat::IndexPath) override {
    return plat::TableViewCell::EditingStyle::None;
  }

  void userfaceDidClickWithIndexPath(plat::IndexPath indexPath) override;
  void deleteButtonDidClickWithIndexPath(plat::IndexPath indexPath) override;
  void onMessageReceived(const Message& message) override;
  void onGroupIconChanged(const plat::Notification& notification);

 private:
  enum class Reload { Refresh, AfterEdit, AfterTransfer };
  std::weak_ptr<GroupMemberModifyViewController> weakSelf();
  void reload(Reload kind);
  void setLoadMoreFlag(bool hasMore);
  void setRightItem(bool manage);
  void toast(const std::string& text);
  void notice(const std::string& text);
  void transferTo(const IMSGroupMember* member);
  void openChat(const IMSGroupMember& member);
  void removeMember(const IMSGroupMember& member);
  const IMSGroupMember* memberAt(plat::IndexPath indexPath) const;
  static std::uint64_t uidOf(const IMSGroupMember& member);

  std::uint32_t start_ = 0;
  std::uint32_t size_ = kPageSize;
  std::int64_t eShowWindFor_ = kMemberList;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::Button> btnAddMember_;
  std::int64_t eTableState_ = 0;
  IMSGroup groupInfo_;
  std::vector<IMSGroupMember> aryGroupMember_;
  std::shared_ptr<plat::ActionSheet> actionSheet_;
  std::shared_ptr<CircleAvatarView> circleAvatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::AlertView> alert_;
};
