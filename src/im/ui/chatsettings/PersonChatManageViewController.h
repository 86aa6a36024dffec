#pragma once
// The settings page of a one-to-one conversation: the peer (leading to the peer's home page), the
// exchanged files, all pictures of the conversation, the put-on-top and no-disturb switches, the
// roaming messages and clearing the history, and under the table a button that adds the peer as a
// friend or deletes the friend. The friendship and blacklist state follow the friend facade and
// the friend notices about the peer; top, no-disturb and clear-history changes are posted for the
// recent list and the chat page.
//
// The row table is the same in every state. The footer button is left out when friend features
// are off ("im_close_friend"), for the user's own conversation and for the file assistant.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/chatsettings/ChatPicturesBrowser.h"
#include "im/ui/chatsettings/ChatSettingCell.h"
#include "im/ui/shell/JWBaseViewController.h"
#include "platform/base/SelectorTable.h"
#include "platform/image/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class IMSConversation;
class QYVMultiPhoto;
class QYVMultiViewAllPhotoController;

class PersonChatManageViewController : public JWBaseViewController,
                                       public IMSObserver,
                                       public plat::TableViewDataSource,
                                       public plat::TableViewDelegate,
                                       public ChatSettingCellDelegate,
                                       public QYVMultiPhotoControllerActionDelegate {
 public:
  enum : long {
    kTagPeer = 500,
    kTagFooter = 503,
    kTagClearHistory = 505,
    kTagRoaming = 507,
    kTagPutOnTop = 509,
    kTagNoDisturb = 510,
    kTagFiles = 511,
    kTagAllPictures = 512,
  };
  enum : long { kAlertDeleteFriend = 201, kAlertClearHistory = 203 };
  static constexpr const char* kFileAssistantUid = "281474976720003";
  static constexpr const char* kTrackEvent = "IM_talk_set_home_1";
  static constexpr const char* kTrackSwitchEvent = "IM_talk_set_home_2";
  static constexpr std::uint32_t UI_NOTIFY_P2P_HISTORY_CLEARED = 1602;
  static constexpr std::uint32_t UI_NOTIFY_TOP_CHANGED = 2653;
  static constexpr std::uint32_t UI_NOTIFY_MUTE_CHANGED = 2654;
  // The reload after a friend request went out.
  static constexpr double kReloadAfterRequest = 1.5;

  static std::shared_ptr<PersonChatManageViewController> initWithConversation(
      const std::shared_ptr<IMSConversation>& conversation);
  PersonChatManageViewController() = default;
  ~PersonChatManageViewController() override;
  std::string className() const override { return "PersonChatManageViewController"; }

  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // State.
  const std::string& strUid() const { return strUid_; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }
  bool isMyFriend() const { return isMyFriend_; }
  bool isInMyBlack() const { return isInMyBlack_; }
  const std::optional<IMSFriend>& friendInfo() const { return friendInfo_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::map<long, std::vector<long>>& dicTagDisp() const { return dicTagDisp_; }
  // None when the page has no footer.
  const std::shared_ptr<plat::Button>& footerButton() const { return footerButton_; }
  const std::vector<std::shared_ptr<QYVMultiPhoto>>& realPicArray() const { return pictures_.realPicArray(); }
  const std::vector<std::shared_ptr<QYVMultiPhoto>>& thumPicArray() const { return pictures_.thumPicArray(); }
  const std::shared_ptr<QYVMultiViewAllPhotoController>& allPhotoController() const {
    return pictures_.allPhotoController();
  }
  bool isFileAssistant() const { return strUid_ == kFileAssistantUid; }

  void checkRelation(const std::string& uid);
  void reloadTable();
  void initTagDic();
  std::string makeTitleWithTag(long tag) const;
  long getTagFromIndexPath(plat::IndexPath indexPath) const;

  void didSelectCellWithTypeTag(long tag);
  void actionBtnCell();
  void core_leftButtonClick();
  void addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request, bool isNeedApprove,
                                  const plat::ViewControllerPtr& controller);
  void alertViewClickedButtonAtIndex(plat::AlertView& alert, long index);

  // ChatSettingCellDelegate.
  void settingCell(plat::TableViewCell& cell, CustomUISwitch& sender) override;
  void userfaceDidClickWithIndexPath(plat::TableViewCell& cell) override;
  // IMSObserver.
  void onMessageReceived(const Message& message) override;
  // The photo browser.
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView&, long) override { return 0.0001; }
  std::optional<double> heightForFooter(plat::TableView&, long) override { return 22; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<PersonChatManageViewController> self();
  bool hasFooter() const;
  void makeFooter();
  void resetFooterButton();
  void isInBlackList(const std::string& uid);
  void isInFriendList(const std::string& uid);
  void addFriend();
  void askDeleteFriend();
  void deleteFriend();
  void askClearHistory();
  void clearHistory();
  void showAllPictures();
  void toggleTop(ChatSettingCell& cell);
  void toggleMute(ChatSettingCell& cell);
  void toast(const std::string& text);

  std::string strUid_;
  std::shared_ptr<IMSConversation> conversation_;
  bool isMyFriend_ = false;
  bool isInMyBlack_ = false;
  std::optional<IMSFriend> friendInfo_;
  std::shared_ptr<plat::TableView> tableView_;
  std::map<long, std::vector<long>> dicTagDisp_;
  std::shared_ptr<plat::Button> footerButton_;
  ChatPicturesBrowser pictures_;
};
