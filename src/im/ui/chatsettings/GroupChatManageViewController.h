#pragma once
// The settings page of one IM group as a member sees it: the member count and avatar strip, the
// group's number, introduction, notice, name, avatar, shared files and QR code, the put-on-top
// and no-disturb switches, the history entries, the join permission and the invitation switch,
// and a footer button that quits (or, for the owner, dismisses) the group. The rows are chosen
// per section by mode (member or read-only), display type (0 group, 1 discussion group) and role.
//
// Construction loads the detail, the user's own member record and the member list; every answer
// rebuilds the table, and an answer for a page that is gone is dropped. Group notices about this
// group reload the page, or end it by popping the navigation stack to its root when the group is
// gone for the user.
//
// The rows, switches and footer act through the group facade (GroupsSDK) and the group's
// conversation: the editors, the join-permission sheet, the no-disturb, put-on-top and
// invitation switches, adding members, the member list, transfer, shared files, QR code and
// history pages, clearing the history, quitting or dismissing and, read-only, joining. Every
// answer comes on the main queue; the history is cleared on a low-priority queue.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/chatsettings/ChatPicturesBrowser.h"
#include "im/ui/chatsettings/ChatSettingCell.h"
#include "im/ui/groups/GroupDetailInfo.h"
#include "im/ui/shell/JWBaseViewController.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class IMSConversation;
class QYVMultiPhoto;
class QYVMultiViewAllPhotoController;

class GroupChatManageViewController : public JWBaseViewController,
                                      public IMSObserver,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate,
                                      public ChatSettingCellDelegate,
                                      public plat::AlertViewDelegate,
                                      public QYVImagePickerControllerDelegate,
                                      public QYVMultiPhotoControllerActionDelegate {
 public:
  // Row tags (506 names the footer button's title).
  enum : long {
    kTagNoDisturb = 501,
    kTagOpenChat = 502,
    kTagSharedFiles = 504,
    kTagMemberCount = 505,
    kTagFooter = 506,
    kTagGroupNumber = 507,
    kTagOwner = 508,
    kTagNotice = 509,
    kTagIntroduction = 510,
    kTagTransfer = 511,
    kTagJoinPermission = 513,
    kTagName = 514,
    kTagAvatarStrip = 515,
    kTagHistory = 516,
    kTagClearHistory = 517,
    kTagPutOnTop = 519,
    kTagAvatar = 520,
    kTagAddMembers = 521,
    kTagQRCode = 522,
    kTagInvitation = 523,
    kTagAllPictures = 524,
  };
  static constexpr std::int64_t kOrganizationTag = 4;
  static constexpr std::int32_t kOrganizationMemberAddType = 3;
  static constexpr const char* kQRCodeComponentId = "rar.od.irodov.qr-code";
  static constexpr const char* kGroupDetailChangedNotification = "2634";
  static constexpr const char* kGroupIconChangedNotification = "4500";
  static constexpr double kLoadingHudLimit = 10;
  static constexpr const char* kTrackEvent = "IM_group_set";
  static constexpr const char* kMuteChangedNotification = "2654";
  static constexpr std::uint32_t kTopChangedCode = 2653;
  static constexpr std::uint32_t kHistoryClearedCode = 1603;
  // Alert tags of the footer's and the clear-history confirmations.
  enum : long { kAlertDismiss = 202, kAlertQuit = 203, kAlertClearHistory = 204 };

  // The page for the conversation's group, member mode; display type 0 unless given.
  static std::shared_ptr<GroupChatManageViewController> initWithConversation(
      const std::shared_ptr<IMSConversation>& conversation, std::int64_t dispType = 0);
  // The page for the group, read-only when asked; its conversation is looked up by convId.
  static std::shared_ptr<GroupChatManageViewController> initWithGroup(const IMSGroup& group,
                                                                      bool isOnlyLookInfo,
                                                                      std::int64_t dispType = 0);
  GroupChatManageViewController() = default;
  ~GroupChatManageViewController() override;
  std::string className() const override { return "GroupChatManageViewController"; }

  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // State.
  const std::optional<IMSGroup>& group() const { return group_; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }
  const std::optional<GroupDetailInfo>& groupInfo() const { return groupInfo_; }
  bool isOnlyLookInfo() const { return isOnlyLookInfo_; }
  std::int64_t dispType() const { return dispType_; }
  std::uint64_t uid() const { return uid_; }
  const std::map<long, std::vector<long>>& dicTagDisp() const { return dicTagDisp_; }
  const std::optional<IMSGroupMember>& curUserGroupMemberInfo() const { return curUserGroupMemberInfo_; }
  const std::optional<IMSGroupMember>& currentUserMember() const { return currentUserMember_; }
  const std::vector<std::uint64_t>& memberUids() const { return memberUids_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // The footer's button; none before the first footer was built.
  const std::shared_ptr<plat::Button>& footerButton() const { return footerButton_; }

  void initOtherData();
  void reloadTable();
  void initTagArray();
  std::string makeTitleWithTag(long tag) const;
  long getTagFromIndexPath(plat::IndexPath indexPath) const;
  bool isCreator() const;
  bool hasManageGrade() const;
  static std::string getJoinPermDesc(std::int64_t joinPerm);

  // Loads.
  void actionRefreshWithHud(bool withHud);
  // A full refresh; `fromButton` is a sender being given (it shows the HUD).
  void rightHeaderButtonClick(bool fromButton);
  using JWBaseViewController::rightHeaderButtonClick;
  void getGroupExtInfo();
  void getCurUserGroupMemberInfo();
  void getgroupMembers();
  void notifyGroupDetailModify();
  // Whether the detail and (where the page lists them) the members have loaded: until both
  // have, a failed load says so under the rows and loads again when the network returns.
  bool everythingLoaded() const;

  // Group notices and the group avatar notice (its object the gid).
  void onMessageReceived(const Message& message) override;
  void onGroupIconChanged(const plat::Value& gid);

  // The back button: recorded, then the page pops.
  void core_leftButtonClick();
  // The footer button's action: in member mode the quit (or, for the owner, dismiss)
  // confirmation.
  virtual void actionBtnCell();

  // --- the actions ---
  // The footer in read-only mode, by the detail's join permission: 1 joins at once, 2 asks for a
  // message first, any other does nothing.
  void joinGroup();
  void onMemberList();
  // The contact picker with the members fixed; the chosen users are invited.
  void refreshGroupEntry();
  void onAddGroupMember();
  bool isMember(std::uint64_t uid) const;
  // The join-permission sheet and the change it asks for (1 to 3).
  void setIdentityVerify();
  void modiGroupIdentityVerifyWithIndex(std::int64_t joinPerm);
  void onClearHistory();
  // The group's history page, when one can be built.
  void onRoamingMessage();
  void onGroupQRCode();
  // The image taps of the setting cells: the QR code opens its page; the group avatar, for a
  // manager outside organisation groups, starts the avatar change.
  void userfaceDidClickWithIndexPath(plat::TableViewCell& cell) override;
  // The chat: back to it when it is the page below, else a new chat page of the conversation.
  void onOpenChat();
  // The conversation's pictures, oldest first, in the photo grid.
  void onContactPictures();
  const std::vector<std::shared_ptr<QYVMultiPhoto>>& realPicArray() const { return pictures_.realPicArray(); }
  const std::vector<std::shared_ptr<QYVMultiPhoto>>& thumPicArray() const { return pictures_.thumPicArray(); }
  const std::shared_ptr<QYVMultiViewAllPhotoController>& allPhotoController() const {
    return pictures_.allPhotoController();
  }
  // The avatar change: the picker (one photo), then the upload of the picture scaled for IM.
  void pickPicture();
  void setGroupAvatar(const plat::Image& image);
  // The avatar's address keeps its value after a change, so every cached copy of it is made
  // stale or dropped: the URL cache's response (rewritten to expire at once), the redirect
  // cache's entry and the downloaded image.
  static void refreshAvatarCaches(const std::string& address);
  static constexpr std::int64_t kLargePicture = 2097152;  // bytes: taken at full-screen size
  static constexpr int kAvatarScene = 2;

  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  using QYVMultiPhotoControllerActionDelegate::answers;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets) override;
  void didFinishTakingPhoto(QYVImagePickerController* picker, const plat::Image& image) override;

  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;
  // The confirmed clearing: read marking and deletion on a low-priority queue, 1603 posted
  // from there when the deletion held, the result shown on the main queue.
  void didClearHistory();
  // The notice (509), introduction (510) and name (514) editors.
  void editNotice();
  void editIntroduction();
  void editName();
  void onClose();
  // The setting cells' switches (the switch carries the row tag).
  void settingCell(plat::TableViewCell& cell, CustomUISwitch& sender) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView&, long) override { return 0.0001; }
  std::optional<double> heightForFooter(plat::TableView&, long) override { return 22; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::weak_ptr<GroupChatManageViewController> weakSelf();
  std::uint64_t detailOrGroupId() const;
  void setTableFooterView();
  void showTextHud(const std::string& text, double delay);
  void popToRoot(const std::string& hudKey);
  void changeNoDisturb(CustomUISwitch& sender);
  void changePutOnTop(CustomUISwitch& sender);
  void pushEditor(const std::shared_ptr<plat::ViewController>& editor);
  // modifyGroupDetail with the changes; success makes the answer the detail and reloads.
  void modifyDetail(const plat::Value& changes, bool announce);
  void showErrorHud(const plat::Error& error);
  // The group's picture: the owner (or a manager) picks a new one.
  void onGroupAvatar();
  void sendJoin(const std::string& message);
  void changeInvitePolicy(CustomUISwitch& sender);
  void quitOrDismiss(bool dismiss);
  // The detail's name and id, or the group entry's while the detail is not loaded.
  std::string groupName() const;
  std::shared_ptr<IMSConversation> groupConversation() const;
  static std::uint64_t currentUid();
  void loadFailed();
  void loadedSomething();
  // The quiet refresh a failure's button and the network's return ask for.
  void loadAgain();

  std::optional<IMSGroup> group_;
  std::shared_ptr<IMSConversation> conversation_;
  std::optional<GroupDetailInfo> groupInfo_;
  bool isOnlyLookInfo_ = false;
  std::int64_t dispType_ = 0;
  std::uint64_t uid_ = 0;
  std::map<long, std::vector<long>> dicTagDisp_;
  std::optional<IMSGroupMember> curUserGroupMemberInfo_;
  std::optional<IMSGroupMember> currentUserMember_;
  std::vector<std::uint64_t> memberUids_;
  bool membersLoaded_ = false;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::View> footerView_;
  std::shared_ptr<plat::Button> footerButton_;
  ChatPicturesBrowser pictures_;
};
