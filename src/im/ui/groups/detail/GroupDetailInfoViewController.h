#pragma once
// The information page of a group found on the server (search, search results, a scanned QR
// code): avatar, name, member count and introduction, and one button whose meaning follows the
// user's membership and the group's join permission (open the chat, join at once, ask to join with
// a note, or nothing when joining is closed). Membership is read from the user's local group list
// whenever the page loads, after the member and information notices of this group and after a
// join; the shown data always comes from the found group. A dismissal notice of the group closes
// the page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/groups/GroupDetailInfo.h"
#include "im/ui/groups/GroupListItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

class GroupDetailInfoViewController : public plat::ViewController, public IMSObserver {
 public:
  static constexpr const char* kPageName = "GroupDetailInfoViewController";
  static constexpr double kHeaderHeight = 225;
  static constexpr double kTextViewHeight = 55;
  static constexpr double kButtonHeight = 42;
  // After a join answer other than the expected one the membership is read again this much later.
  static constexpr double kReloadDelay = 2;

  static std::shared_ptr<GroupDetailInfoViewController> initWithGroupListItem(const GroupListItem& item);
  // A page for one of the SDK's groups: it shows what the group itself carries (id, number, name,
  // conversation and tag).
  static std::shared_ptr<GroupDetailInfoViewController> initWithGroup(const IMSGroup& group);
  std::string className() const override { return "GroupDetailInfoViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // Reads the membership and shows the found group again.
  void initData();
  void refreshDetail();
  void setViewWithGroupDetail();
  void setButtonImageAndTitle();
  std::string makeButtonTitle() const;
  void buttonAction();
  // Joins with the note (none: the empty text); `expectedResult` is the answer the permission
  // promises (1 joined at once, 2 waiting for review).
  void joinGroup(const std::optional<std::string>& message, std::uint64_t expectedResult);

  void onMessageReceived(const Message& message) override;

  bool isMyGroup() const { return isMyGroup_; }
  const GroupListItem& groupListItem() const { return groupListItem_; }
  const std::optional<IMSGroup>& group() const { return group_; }
  const GroupDetailInfo& groupDetailInfo() const { return groupDetailInfo_; }
  double maxTextViewHeight() const { return maxTextViewHeight_; }
  const std::shared_ptr<CircleAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& numberLebel() const { return numberLebel_; }
  const std::shared_ptr<plat::Label>& descriptionTitleLabel() const { return descriptionTitleLabel_; }
  const std::shared_ptr<plat::TextView>& contextTextView() const { return contextTextView_; }
  const std::shared_ptr<plat::Button>& button() const { return button_; }

 private:
  std::weak_ptr<GroupDetailInfoViewController> weakSelf();
  void openChat();
  void layoutPanel();
  void close();

  bool isMyGroup_ = false;
  std::shared_ptr<plat::ImageView> headerView_;
  std::shared_ptr<plat::View> avatarFrame_;
  std::shared_ptr<CircleAvatarView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> numberLebel_;
  std::shared_ptr<plat::View> panel_;
  std::shared_ptr<plat::View> topLine_;
  std::shared_ptr<plat::View> bottomLine_;
  std::shared_ptr<plat::Label> descriptionTitleLabel_;
  std::shared_ptr<plat::TextView> contextTextView_;
  std::shared_ptr<plat::Button> button_;
  GroupDetailInfo groupDetailInfo_;
  std::optional<IMSGroup> group_;
  double maxTextViewHeight_ = 0;
  GroupListItem groupListItem_;
};
