/*
 * Runs the settings page of a group chat or discussion group, and in look-only mode the page from
 * which a person can ask to join. The factories set the group entry and start the loads; each
 * answer stores its part of the state (groupInfo_, memberUids_, curUserGroupMemberInfo_) and
 * redraws. initTagArray turns that state into dicTagDisp_, a map from section to row tags, and the
 * table callbacks look a row's tag up there to pick its title, cell and action, so the map must be
 * rebuilt before the table reloads. Edits go to GroupsSDK or to the conversation, and their
 * answers update the page's copy. Those answers reach the page through weak pointers, so one that
 * arrives after the page is gone changes nothing on it.
 */
#include "im/ui/chatsettings/GroupChatManageViewController.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/chatsettings/ChatSettingsTable.h"
#include "im/ui/chatsettings/GroupShareViewController.h"
#include "im/ui/chatsettings/IMGroupAvatarCache.h"
#include "im/ui/chatsettings/PersonChatSDK.h"
#include "im/ui/common/AvatarCollectionView.h"
#include "im/ui/component/IMQRAssistant.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/SelectGroupMemberViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/IMTimeText.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RequestHold.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Accepts digits alone and gives 0 for anything else: "1024" gives 1024, while "", "12a" and "-1"
// give 0. Without the digit test strtoull would read "12a" as 12 and wrap "-1" round to the
// largest value. The owner row takes 0 to mean that there is no user to show.
std::uint64_t uidFromText(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::strtoull(text.c_str(), nullptr, 10);
}

// The insets of 4 on each side keep the picture's border at its own size while the middle
// stretches, so one small image fits a button of any width.
plat::Image buttonImage(const char* name) {
  return IMBundleManager::imageNamed(name).resizableImage({4, 4, 4, 4});
}

}  // namespace

// Without a conversation the page has no group entry either, and the loads that need one then send
// no request.
std::shared_ptr<GroupChatManageViewController> GroupChatManageViewController::initWithConversation(
    const std::shared_ptr<IMSConversation>& conversation, std::int64_t dispType) {
  auto page = std::make_shared<GroupChatManageViewController>();
  page->conversation_ = conversation;
  page->dispType_ = dispType;
  if (conversation)
    GroupsSDK::shared()->getGroup(
        conversation->groupId(), [&page](const IMSGroup& group) { page->group_ = group; }, nullptr);
  page->uid_ = currentUid();
  page->initOtherData();
  return page;
}

// Here the group entry comes ready-made and the conversation is looked up from its convId. If that
// lookup finds nothing, groupConversation repeats it each time a conversation is needed.
std::shared_ptr<GroupChatManageViewController> GroupChatManageViewController::initWithGroup(
    const IMSGroup& group, bool isOnlyLookInfo, std::int64_t dispType) {
  auto page = std::make_shared<GroupChatManageViewController>();
  page->group_ = group;
  page->isOnlyLookInfo_ = isOnlyLookInfo;
  page->dispType_ = dispType;
  page->conversation_ = IMSComponentSDK::shared()->getConversation(group.convId);
  // uid_ and group_ have to be in place before initOtherData: the member loads send or compare
  // uid_, and a load that finds no group_ returns without a request.
  page->uid_ = currentUid();
  page->initOtherData();
  return page;
}

GroupChatManageViewController::~GroupChatManageViewController() {
  // Something else may still hold the table when the page goes. Emptying its data source and
  // delegate keeps it from calling back into a page that no longer exists.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// Maps a selector's text to the method that answers it. The table is built once, on first use, and
// shared by all pages of this class. The cast inside is unchecked, so the table may only be used
// with an object of this class.
const plat::SelectorTable& GroupChatManageViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<GroupChatManageViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

void GroupChatManageViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kTrackEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

// Gives 0 when nobody is signed in or the current user carries no user object, so callers need no
// null test of their own.
std::uint64_t GroupChatManageViewController::currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// Needs a page already owned by a shared_ptr, because shared_from_this throws otherwise. That
// rules out calling it, or anything that uses it, from a constructor.
std::weak_ptr<GroupChatManageViewController> GroupChatManageViewController::weakSelf() {
  return std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this());
}

// Starts the loads as soon as a factory has filled in the page, without waiting for viewDidLoad.
// An answer may therefore find no table yet, which is why setTableFooterView and reloadTable test
// tableView_. Being an observer of GroupsSDK is what brings system messages to onMessageReceived.
void GroupChatManageViewController::initOtherData() {
  getGroupExtInfo();
  // In look-only mode the user's own membership is not asked for; hasManageGrade and isCreator
  // answer false there whatever the detail says.
  if (!isOnlyLookInfo_) getCurUserGroupMemberInfo();
  getgroupMembers();
  GroupsSDK::shared()->addObserver(
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this()));
}

void GroupChatManageViewController::viewDidLoad() {
  JWBaseViewController::viewDidLoad();
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  plat::NotificationCenter::defaultCenter()->addObserver(
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this()),
      kGroupIconChangedNotification, [weak](const plat::Notification& notification) {
        // The notification's object is the id of the group whose picture changed;
        // onGroupIconChanged drops the ids of other groups.
        if (const auto self = weak.lock()) self->onGroupIconChanged(notification.object);
      });
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  core_setLeftBarButtonItem(*this, plat::Value());
  const char* title = isOnlyLookInfo_  ? "GroupChatManageViewController_look_group_information"
                      : dispType_ == 1 ? "GroupChatManageViewController_lb_Title_Discussion_Setting"
                                       : "GroupChatManageViewController_lb_Title_Group_Setting";
  core_setTitleWithText(*this, plat::Value::dictionary({{"text", text(title)}}));

  auto self =
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this());
  tableView_ = ChatSettingsTable::make(*view(), std::static_pointer_cast<plat::TableViewDataSource>(self),
                                       std::static_pointer_cast<plat::TableViewDelegate>(self));
  // Has to come after the table is made: initTagArray also builds the footer, and
  // setTableFooterView returns at once while tableView_ is null.
  initTagArray();
}

void GroupChatManageViewController::viewWillAppear(bool animated) {
  JWBaseViewController::viewWillAppear(animated);
  // Paired with endLogPageView in viewWillDisappear under the same class name, so a change to the
  // name on one side must be made on the other.
  IMTrackEventManager::beginLogPageView(className());
}

void GroupChatManageViewController::viewWillDisappear(bool animated) {
  JWBaseViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView(className());
}

// --- roles and texts ---

bool GroupChatManageViewController::isCreator() const {
  // Reads the grade from the loaded detail, not the role in the group entry, so it is false until
  // the first detail arrives. The rows reserved for the owner go by group_->role instead, and the
  // two can differ while a load is out.
  return !isOnlyLookInfo_ && groupInfo_ && groupInfo_->grade == 3;
}

// Look-only mode wins over everything else. In a discussion group (dispType_ 1) each member may
// manage, even before the detail is loaded; elsewhere the detail must say grade 2 or 3. For
// example, dispType_ 0 with grade 1, or with no detail yet, gives false.
bool GroupChatManageViewController::hasManageGrade() const {
  if (isOnlyLookInfo_) return false;
  if (dispType_ == 1) return true;
  return groupInfo_ && (groupInfo_->grade == 2 || groupInfo_->grade == 3);
}

// The values 1 to 3 are the same ones setIdentityVerify offers and the service stores. Callers
// pass 0 while the detail is missing, which falls to the default and leaves the cell blank.
std::string GroupChatManageViewController::getJoinPermDesc(std::int64_t joinPerm) {
  switch (joinPerm) {
    case 1:
      return text("CreateGroupViewController_btn_Title_AllowAllPersonJoin");
    case 2:
      return text("CreateGroupViewController_btn_Title_NeedAuthentication");
    case 3:
      return text("CreateGroupViewController_btn_Title_NotAllowedJoin");
    default:
      return "";
  }
}

// Discussion groups share most rows with ordinary groups but word some of them differently, hence
// the choices on discussion. A tag without a case gives an empty title, as the avatar strip's
// does, since that row draws no title.
std::string GroupChatManageViewController::makeTitleWithTag(long tag) const {
  const bool discussion = dispType_ == 1;
  switch (tag) {
    case kTagNoDisturb:
      return text(discussion ? "GroupChatManageViewController_discussion_group_msg"
                             : "GroupChatManageViewController_lb_Title_ReceiveGroupMsg");
    case kTagOpenChat:
      return text("AddrBookForSelectViewController_lb_Title");
    case kTagSharedFiles:
      return text("GroupChatManageViewController_lb_Title_GroupSharing");
    case kTagMemberCount:
      return text("GroupChatManageViewController_group_member_number");
    // One button serves three purposes, and its title must agree with what actionBtnCell does on a
    // tap: join in look-only mode, dismiss for the creator of an ordinary group, quit for everyone
    // else.
    case kTagFooter: {
      if (isOnlyLookInfo_) {
        // Before the detail is loaded perm is 0 and the title is empty. The reload after the load
        // builds the footer again with the right text.
        const std::int64_t perm = groupInfo_ ? groupInfo_->joinPerm : 0;
        return perm == 1   ? text("GroupChatManageViewController_Join_Group")
               : perm == 2 ? text("GroupChatManageViewController_Request_To_Join")
               : perm == 3 ? text("GroupChatManageViewController_Deny_Join")
                           : "";
      }
      // The resource text is a format with a place for the kind of group, so the same sentence
      // serves both groups and discussions.
      const bool dismiss = dispType_ == 0 && isCreator();
      return plat::formatText(text(dismiss ? "GroupChatManageViewController_lb_Title_Dissolve"
                                           : "GroupChatManageViewController_lb_Title_Quit"),
                              {text(discussion ? "GroupView_lb_GroupType_Discuss"
                                               : "GroupChatManageViewController_lb_Title_Group")});
    }
    case kTagGroupNumber:
      return text(discussion ? "GroupChatManageViewController_lb_Title_DiscussionNumber"
                             : "AddGroupViewController_search_Item_GroupNum");
    case kTagOwner:
      return text("GroupChatManageViewController_lb_Title_GroupMaster");
    case kTagNotice:
      return text("GroupChatManageViewController_lb_Title_GroupAnnouncements");
    case kTagIntroduction:
      return text(discussion ? "GroupChatManageViewController_lb_Title_DiscussionTopic"
                             : "GroupChatManageViewController_lb_Title_GroupDesc");
    case kTagTransfer:
      return text("GroupChatManageViewController_lb_Title_TransferGroup");
    case kTagJoinPermission:
      return text("GroupChatManageViewController_lb_Title_Authentication");
    case kTagName:
      return text(discussion ? "GroupChatManageViewController_lb_Title_DiscussionName"
                             : "GroupChatManageViewController_lb_Title_GroupName");
    case kTagHistory:
      return text("ChatViewController_toolBarView_RoamingMsg");
    case kTagClearHistory:
      return text("PersonChatManageViewController_cell_Title_ClearHistory");
    case kTagPutOnTop:
      return text("GroupChatManageViewController_top_chat");
    case kTagAvatar:
      return text("GroupChatManageViewController_group_avatar");
    case kTagAddMembers:
      return text("GroupMemberModifyViewController_add_group_member");
    case kTagQRCode:
      return text("GroupChatManageViewController_Group_QR_Code");
    case kTagInvitation:
      return text("GroupMemberModifyViewController_Group_Invitation_Set");
    case kTagAllPictures:
      return text("PersonChatManageViewController_AllPictures_title");
    default:
      return "";
  }
}

// --- the tag table and the footer ---

void GroupChatManageViewController::initTagArray() {
  // Rebuilds the rows from the current state. The keys are section indices and the vectors give
  // the row order, so moving a tag here moves its row. A caller that does this with a table
  // already on show must reload it at once, or its row counts and the map disagree; reloadTable
  // does both.
  dicTagDisp_.clear();
  // Both values fall back to 0 while their source is missing. Rows that hang on them are then left
  // out and appear at the rebuild after the load.
  const std::int64_t entryRole = group_ ? group_->role : 0;
  const std::int64_t invitePolicy = groupInfo_ ? groupInfo_->invitePolicy : 0;
  // Tested before dispType_, so a look-only page has the same rows for groups and discussions and
  // none of those that act on the chat.
  if (isOnlyLookInfo_) {
    dicTagDisp_ = {{0, {kTagName, kTagAvatar}},
                   {1, {kTagGroupNumber, kTagOwner, kTagNotice, kTagIntroduction, kTagJoinPermission}}};
  } else if (dispType_ == 1) {
    dicTagDisp_ = {{0, {kTagAvatarStrip}},
                   {1, {kTagName}},
                   {2, {kTagNoDisturb, kTagOpenChat, kTagHistory, kTagClearHistory}},
                   {3, {kTagGroupNumber, kTagIntroduction}}};
  } else if (dispType_ == 0) {
    std::vector<long> first = {kTagMemberCount, kTagAvatarStrip};
    // The owner gets both adding and transfer; others get adding if the invite policy is 1 or
    // their grade allows managing. With role 1, grade 1 and policy 0, section 0 has two rows;
    // policy 1 makes it three, and role 3 makes it four.
    if (entryRole == 3) {
      first.insert(first.end(), {kTagAddMembers, kTagTransfer});
    } else if (invitePolicy == 1 || hasManageGrade()) {
      first.push_back(kTagAddMembers);
    }
    std::vector<long> second = {kTagGroupNumber, kTagIntroduction, kTagNotice,
                                kTagName,        kTagAvatar,       kTagSharedFiles};
    // The QR row depends on a component being registered. Without it the row is left out, so the
    // section has six rows instead of seven.
    if (KQPWendel::instance()->getComponent(kQRCodeComponentId)) second.push_back(kTagQRCode);
    std::vector<long> last = {kTagJoinPermission};
    if (entryRole == 3) last.push_back(kTagInvitation);
    dicTagDisp_ = {{0, first},
                   {1, second},
                   {2, {kTagPutOnTop, kTagNoDisturb}},
                   {3, {kTagHistory, kTagAllPictures, kTagClearHistory}},
                   {4, last}};
  } else {
    // Any other dispType_ leaves the map empty and the footer untouched, so the table has no rows.
    return;
  }
  // The footer's title, colour and enabled state depend on the same detail and role as the rows,
  // so it is built anew with each rebuild of the map.
  setTableFooterView();
}

void GroupChatManageViewController::setTableFooterView() {
  if (!tableView_) return;
  // In an organization's group the quit button is withheld until the user's own member record
  // shows an addType other than kOrganizationMemberAddType. While that record is not loaded the
  // test also returns, so nobody is offered a way out that may not be theirs.
  if (group_ && group_->tag == kOrganizationTag &&
      (!curUserGroupMemberInfo_ || curUserGroupMemberInfo_->addType == kOrganizationMemberAddType))
    return;
  const double width = tableView_->bounds().size.width;
  footerView_ = std::make_shared<plat::View>(plat::Rect{0, 0, width, 64});
  // The button starts at 10 and is 20 narrower than the table, which leaves equal margins: in a
  // table 320 wide it spans 10 to 310.
  footerButton_ = std::make_shared<plat::Button>(plat::Rect{10, 0, width - 20, 42});
  if (isOnlyLookInfo_) {
    // The footer's bottom meets the bottom of the page view.
    const double bottom = view()->bounds().size.height - tableView_->frame().origin.y;
    // For example, with a page view 640 high and the table starting at 0, bottom is 640 and the
    // footer runs from 576 to 640.
    footerView_->setFrame({0, bottom - 64, width, 64});
    // With permission 3 nobody can join, so the button is disabled and wears the pressed picture
    // in both states; its title says that joining is denied.
    if (groupInfo_ && groupInfo_->joinPerm == 3) {
      footerButton_->setEnabled(false);
      footerButton_->setBackgroundImage(buttonImage("general_button_otherbutton_pressed.png"),
                                        plat::kStateNormal);
      footerButton_->setBackgroundImage(buttonImage("general_button_otherbutton_pressed.png"),
                                        plat::kStateHighlighted);
    } else {
      footerButton_->setBackgroundImage(buttonImage("general_button_bluebutton_normal.png"),
                                        plat::kStateNormal);
      footerButton_->setBackgroundImage(buttonImage("general_button_bluebutton_pressed.png"),
                                        plat::kStateHighlighted);
    }
  } else {
    // The red pictures mark the action as one that leaves or ends the group, unlike the blue join
    // button.
    footerButton_->setBackgroundImage(buttonImage("general_button_redbutton_normal.png"), plat::kStateNormal);
    footerButton_->setBackgroundImage(buttonImage("general_button_redbutton_pressed.png"),
                                      plat::kStateHighlighted);
  }
  footerButton_->setTitle(makeTitleWithTag(kTagFooter), plat::kStateNormal);
  footerButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  footerButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateHighlighted);
  footerButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_4"));
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // The button belongs to the footer, which the page holds. A strong capture of the page here
  // would close a circle, and neither would be freed.
  footerButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->actionBtnCell();
      },
      plat::kTouchUpInside);
  footerView_->addSubview(footerButton_);
  tableView_->setTableFooterView(footerView_);
}

// Permission 1 joins at once with an empty message, and 2 first asks for a text to go with the
// request. With 3, or with 0 while the detail is missing, the tap does nothing.
void GroupChatManageViewController::joinGroup() {
  const std::int64_t perm = groupInfo_ ? groupInfo_->joinPerm : 0;
  if (perm == 1) return sendJoin("");
  if (perm != 2) return;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // The editor answers through the callback, by which time the page may be gone; the text is then
  // dropped and the callback still returns true.
  auto editor = EditInfoViewController::initWithEditTitle(text("EditInfoViewController_Title_Validation"), "",
                                                          255, [weak](const std::string& entered) {
                                                            if (const auto self = weak.lock())
                                                              self->sendJoin(entered);
                                                            return true;
                                                          });
  editor->setType(EditInfoViewController::kTypeFreeText);
  pushEditor(editor);
}

// The join goes out under detailOrGroupId, so it names the group even if the detail has not
// arrived.
void GroupChatManageViewController::sendJoin(const std::string& message) {
  // One join for one intent: the footer's button is taken while the request is out.
  const auto hold = plat::RequestHold::take(footerButton_);
  // A second tap while the first request is out gets an empty hold and sends nothing.
  if (!hold) return;
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  GroupsSDK::shared()->joinGroup(
      detailOrGroupId(), message,
      [weak, hold](std::uint64_t answer) {
        // Released before the page is looked up, so the button is given back even when the page
        // itself has gone. The failure path keeps the same order.
        hold.release();
        const auto self = weak.lock();
        if (!self) return;
        QYVToastHud::instance()->hide(true, self->view());
        // The service's answer decides the text: a refusal is never shown as a success.
        const char* key = answer == 1   ? "SearchGroupResultViewController_join_group_success"
                          : answer == 2 ? "AddressBookViewController_wait_for_review"
                          : answer == 3 ? "AddressBookViewController_join_group_refuse"
                                        : nullptr;
        // An answer other than 1, 2 or 3 leaves key null: the waiting HUD goes away and no text is
        // claimed for a result the page does not know.
        if (key) self->showTextHud(text(key), QYVToastHud::kInViewDelay);
      },
      [weak, hold](const plat::Error& error) {
        hold.release();
        const auto self = weak.lock();
        if (!self) return;
        QYVToastHud::instance()->hide(true, self->view());
        self->showErrorHud(error);
      });
}

void GroupChatManageViewController::actionBtnCell() {
  // The footer's target is the same in each mode, so look-only mode has to branch off here, before
  // any question about quitting is put.
  if (isOnlyLookInfo_) return joinGroup();
  const bool discussion = dispType_ == 1;
  const std::string groupWord =
      text(discussion ? "GroupView_lb_GroupType_Discuss" : "GroupChatManageViewController_lb_Title_Group");
  // The same test as in makeTitleWithTag, so that the question asked matches the button's title.
  // Change one and the other has to follow.
  const bool dismiss = dispType_ == 0 && isCreator();
  const std::string verb = text(dismiss ? "GroupChatManageViewController_alert_Btn_Dissolve"
                                        : "GroupChatManageViewController_alert_Btn_Quit");
  // The resource texts are formats of their own; the names filled in are never read as formats.
  auto alert = std::make_shared<plat::AlertView>(
      plat::formatText(text("GroupChatManageViewController_alert_Title_Setting"), {groupWord}),
      plat::formatText(text("GroupChatManageViewController_alert_Msg_Sure"), {verb, groupWord, groupName()}),
      text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
  // The choice is fixed in the tag when the alert is shown. If the user's grade changes while it
  // is open, the confirmation still does what the text asked.
  alert->setTag(dismiss ? kAlertDismiss : kAlertQuit);
  alert->setDelegate(
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this()));
  alert->show();
}

// The detail's name wins once loaded, even when it is empty; before that the group entry's name is
// used, and with neither the result is empty.
std::string GroupChatManageViewController::groupName() const {
  if (groupInfo_) return groupInfo_->name;
  return group_ ? group_->name : std::string();
}

// May still be null, when there is no group entry or the lookup finds nothing, so callers test the
// result before using it.
std::shared_ptr<IMSConversation> GroupChatManageViewController::groupConversation() const {
  if (conversation_) return conversation_;
  return group_ ? IMSComponentSDK::shared()->getConversation(group_->convId) : nullptr;
}

// Shared by the page's three alerts, which are told apart by their tag. Index 1 is the single
// button after Cancel, so Cancel ends here without effect.
void GroupChatManageViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (index != 1) return;
  switch (alert.tag()) {
    case kAlertDismiss:
      quitOrDismiss(true);
      break;
    case kAlertQuit:
      quitOrDismiss(false);
      break;
    case kAlertClearHistory:
      didClearHistory();
      break;
    default:
      break;
  }
}

void GroupChatManageViewController::quitOrDismiss(bool dismiss) {
  const char* hud = dismiss          ? "GroupChatManageViewController_hub_Msg_BeingDisbandedGroup"
                    : dispType_ == 1 ? "GroupChatManageViewController_quiting_discussion_group"
                                     : "GroupChatManageViewController_hub_Msg_BeingQuitGroup";
  // The text gets a long delay because it stands until the request is answered: success hides it
  // and failure replaces it with the error's text.
  showTextHud(text(hud), 30);
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // Both answers look the page up again before touching it. If the page was closed meanwhile, the
  // group is still left or dismissed but nothing is tracked, hidden or popped here.
  const auto success = [weak, dismiss](std::uint64_t) {
    const auto self = weak.lock();
    if (!self) return;
    IMTrackEventManager::trackingEventName(kTrackEvent, dismiss ? "解散群" : "退出群");
    QYVToastHud::instance()->hide(true, self->view());
    // The pages below may belong to the same group, such as its chat, so all of them are left
    // rather than just this one.
    if (const auto navigation = self->navigationController()) navigation->popToRootViewController(true);
  };
  const auto failure = [weak](const plat::Error& error) {
    if (const auto self = weak.lock())
      self->showTextHud(imsdkErrorDescription(error), QYVToastHud::kInViewDelay);
  };
  // Keyed on the group entry's id until the detail is loaded: an early tap must not send gid 0.
  const std::uint64_t gid = detailOrGroupId();
  if (dismiss)
    GroupsSDK::shared()->dismissGroup(gid, success, failure);
  else
    GroupsSDK::shared()->quitGroup(gid, success, failure);
}

void GroupChatManageViewController::onClose() {
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

bool GroupChatManageViewController::isMember(std::uint64_t uid) const {
  return std::find(memberUids_.begin(), memberUids_.end(), uid) != memberUids_.end();
}

void GroupChatManageViewController::onMemberList() {
  IMTrackEventManager::trackingEventName(kTrackEvent, "查看群成员");
  // Asked for on the way to the member list, so a role that has changed since the last load is
  // picked up while the list covers this page.
  refreshGroupEntry();
  if (!group_) return;
  if (const auto navigation = navigationController())
    navigation->pushViewController(SelectGroupMemberViewController::initWithGid(group_->groupId, 1), true);
}

// The entry's role decides the owner's rows: after a hand-over, either way, the rows follow it.
void GroupChatManageViewController::refreshGroupEntry() {
  // Prefers the conversation's group id and falls back to the entry already held; with neither the
  // id is 0 and no request goes out. A failure is silent, and the old entry stays in use.
  const auto conversation = groupConversation();
  const std::uint64_t gid = conversation ? conversation->groupId() : (group_ ? group_->groupId : 0);
  if (gid == 0) return;
  GroupsSDK::shared()->getGroup(
      gid,
      [weak = weakSelf()](const IMSGroup& group) {
        const auto self = weak.lock();
        if (!self) return;
        // Must be worked out before group_ is overwritten, or the old role is lost. The table is
        // rebuilt just for a first entry or a changed role: from role 3 to 1 the transfer and
        // invitation rows vanish, from 1 to 3 they appear. Other changes to the entry are stored
        // without a redraw.
        const bool roleChanged = !self->group_ || self->group_->role != group.role;
        self->group_ = group;
        if (roleChanged) self->reloadTable();
      },
      nullptr);
}

void GroupChatManageViewController::onAddGroupMember() {
  const auto navigation = navigationController();
  // The picker is made by a function registered in IMScreens. It may not be set, or may give no
  // page, and in both cases the tap does nothing.
  const auto& make = IMScreens::shared().commonSelectViewController;
  if (!navigation || !make || !group_) return;
  auto picker = make(17, 1, text("AddGroupMemberViewController_select_group_member"));
  if (!picker) return;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // Each candidate is checked against memberUids_ when the picker asks, not against a copy taken
  // now, so members that load while the picker is open count as well. Until the list has loaded,
  // nobody is treated as a member.
  picker->isForceSelectedUid = [weak](std::uint64_t uid) {
    const auto self = weak.lock();
    return self && self->isMember(uid);
  };
  // The callback sits in the picker, so it holds this page weakly, and it tests group_ again since
  // it runs long after the tap.
  picker->onMultiSelectFinished = [weak](const std::vector<std::uint64_t>& uids) {
    const auto self = weak.lock();
    if (!self || !self->group_) return;
    self->showTextHud(text("AddFriendMainViewController_alert_Title_waiting"), 0);
    GroupsSDK::shared()->inviteMembers(
        *self->group_, uids,
        [weak](const plat::Value&) {
          const auto page = weak.lock();
          if (!page) return;
          page->showTextHud(text("GroupChatManageViewController_add_group_member_invite_sent"),
                            QYVToastHud::kInViewDelay);
          // The invitation may leave the page's own state as it was; the reload draws from what is
          // held and does not fetch the members again.
          page->reloadTable();
        },
        [weak](const plat::Error& error) {
          if (const auto page = weak.lock()) page->showErrorHud(error);
        });
    // The page shows again at once; the answer arrives on it.
    if (const auto navigation = self->navigationController())
      navigation->popToViewController(
          std::static_pointer_cast<plat::ViewController>(self->plat::ViewController::shared_from_this()),
          true);
  };
  navigation->pushViewController(picker, true);
}

// Needs both the conversation and a navigation controller; the opening is tracked only after the
// history page has really been made.
void GroupChatManageViewController::onRoamingMessage() {
  const auto conversation = groupConversation();
  const auto navigation = navigationController();
  if (!conversation || !navigation) return;
  const auto history = IMRoamMessagePage::imui_roamControllerWithConvId(conversation->conversationID());
  if (!history) return;
  IMTrackEventManager::trackingEventName(kTrackEvent, "历史消息");
  navigation->pushViewController(history, true);
}

void GroupChatManageViewController::onGroupQRCode() {
  const auto navigation = navigationController();
  if (!navigation) return;
  if (const auto qr = IMQRAssistant::shared()->getPageWithQRCodeType(2, std::to_string(detailOrGroupId())))
    navigation->pushViewController(qr, true);
}

void GroupChatManageViewController::userfaceDidClickWithIndexPath(plat::TableViewCell& cell) {
  // The cell's tag was set by cellForRow and names its row. A touch on the picture inside a cell
  // arrives here, and one on the rest of the row in didSelectRow; both lead to the same methods.
  if (cell.tag() == kTagQRCode) onGroupQRCode();
  if (cell.tag() == kTagAvatar) onGroupAvatar();
}

void GroupChatManageViewController::onGroupAvatar() {
  // Changing the picture takes a manager, and in an organization's group it is refused to
  // everyone. Other taps are ignored without a message.
  if (hasManageGrade() && !(group_ && group_->tag == kOrganizationTag)) pickPicture();
}

// --- the chat ---

void GroupChatManageViewController::onOpenChat() {
  // If the page right below this one is already a chat, going back is enough; pushing would stack
  // a second chat over the first. With the stack [list, chat, this page] it pops, and with [list,
  // this page] it opens a new chat.
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  const auto self = plat::ViewController::shared_from_this();
  const auto found = std::find(stack.begin(), stack.end(), self);
  // The test against begin protects found - 1: a page at the bottom of the stack has nothing below
  // it to look at.
  if (found != stack.end() && found != stack.begin() &&
      (*(found - 1))->className() == "MessageViewController") {
    onClose();
    return;
  }
  const auto conversation = groupConversation();
  const auto& build = IMScreens::shared().messageViewController;
  // The condition covers the whole choice, so a missing conversation or builder gives null and
  // nothing is pushed.
  if (const auto chat = conversation && build ? build(conversation, plat::Value()) : nullptr)
    navigation->pushViewController(chat, true);
}

// --- all pictures ---

namespace {

// From kLargePicture upwards the screen-sized picture is used, which spares decoding a very large
// original. Below that the full-resolution picture is taken and given the representation's scale
// and orientation, since without the latter a photo could come out turned.
plat::Image imageOfAsset(const plat::Asset& asset) {
  const auto& representation = asset.defaultRepresentation();
  if (representation.size() >= GroupChatManageViewController::kLargePicture)
    return representation.fullScreenImage();
  return representation.fullResolutionImage()
      .withScale(representation.scale())
      .withOrientation(representation.orientation());
}

}  // namespace

void GroupChatManageViewController::onContactPictures() {
  const auto conversation = groupConversation();
  // No conversation gives an empty list, and the grid is opened all the same.
  auto messages = conversation ? PersonChatSDK::shared()->getAllPictureMessage(conversation)
                               : std::vector<IMSMessage::Ptr>();
  sortMessages(messages);                          // newest first
  std::reverse(messages.begin(), messages.end());  // the grid shows them oldest first
  auto self =
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this());
  // pictures_ makes the grid and this page is the grid's delegate, so clicks in the browser come
  // back here and are passed on to the same pictures_.
  qyv_pushViewController(
      *this,
      pictures_.makeGrid(messages, std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(self)),
      true, nullptr);
}

void GroupChatManageViewController::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  ChatPicturesBrowser::close(browser);
}

void GroupChatManageViewController::singleClickForQYVMultiPhotoController(long) {
  pictures_.singleClick();
}

void GroupChatManageViewController::longPressForQYVMultiPhotoController(long index) {
  pictures_.longPress(index);
}

// --- the avatar change ---

void GroupChatManageViewController::pickPicture() {
  // Limited access is merely logged. The picker opens regardless, and a failure to read the
  // library comes back through failedSelectAssetWithError.
  if (!QYVImagePickerController::isAccessible())
    ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] the photo library is not fully accessible");
  auto self =
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this());
  auto picker = QYVImagePickerController::initWithDelegate(std::weak_ptr<QYVImagePickerControllerDelegate>(
      std::static_pointer_cast<QYVImagePickerControllerDelegate>(self)));
  picker->setMaximumSelection(1);
  if (const auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// Says yes for the two callbacks that deliver a picture and no for any other value of the enum.
bool GroupChatManageViewController::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssets ||
         method == QYVImagePickerControllerDelegate::Method::DidFinishTakingPhoto;
}

void GroupChatManageViewController::didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets) {
  // Chosen in the picker's browser (no picker handed), the picker goes back to this page itself: a
  // pop here as well would take this page away with it.
  if (const auto navigation = navigationController(); navigation && picker)
    navigation->popViewController(false);
  std::optional<plat::Image> first;
  // Null assets are skipped and the first one left becomes the avatar. It is kept even if scaling
  // gave an empty picture, in which case nothing is uploaded and later assets are not tried.
  for (const auto& asset : assets) {
    if (!asset) continue;
    const plat::Image scaled = zxu_scaleImageForScenes(imageOfAsset(*asset), kAvatarScene);
    if (!first) first = scaled;
  }
  if (first && !first->isEmpty()) setGroupAvatar(*first);
}

void GroupChatManageViewController::didFinishTakingPhoto(QYVImagePickerController*,
                                                         const plat::Image& image) {
  // Unlike didSelectAssets, this pops whether or not a picker is handed over. The pop is not
  // animated, so the upload's HUD comes up with the page already back in view.
  if (const auto navigation = navigationController()) navigation->popViewController(false);
  const plat::Image scaled = zxu_scaleImageForScenes(image, kAvatarScene);
  if (!scaled.isEmpty()) setGroupAvatar(scaled);
}

void GroupChatManageViewController::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void GroupChatManageViewController::failedSelectAssetWithError(QYVImagePickerController*,
                                                               const plat::Error& error) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] album: {}", error.localizedDescription());
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // The pointer refers to a string literal, which lives as long as the program, so the delayed
  // block may keep it without copying the text.
  const char* key = error.code == -3311 ? "TASMVwCtrlPeopleAlbum_hub_Msg_CannotOpenAlbum"
                                        : "TASMVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed";
  // The half second lets the animated pop bring this page back before the text is shown on it. The
  // page is looked up after the wait, as it may have been closed meanwhile.
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [weak, key] {
    if (const auto self = weak.lock()) self->showTextHud(text(key), QYVToastHud::kInViewDelay);
  });
}

void GroupChatManageViewController::setGroupAvatar(const plat::Image& image) {
  if (!group_) return;
  showTextHud(text("GroupChatManageViewController_up_avatar"), 30);
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // A copy, because refreshGroupEntry may replace group_ while the upload runs. The success block
  // then asks for the address of the very group the picture was sent for.
  const IMSGroup group = *group_;
  GroupsSDK::shared()->setGroupAvatar(
      group, image,
      [weak, group](const plat::Image&) {
        const auto self = weak.lock();
        if (!self) return;
        // The caches go first. The address can stay the same when the picture changes, so a reload
        // before this could draw the old picture again from the cache.
        refreshAvatarCaches(GroupsSDK::shared()->groupAvatarUrl(group));
        self->showTextHud(text("GroupChatManageViewController_up_success"), QYVToastHud::kInViewDelay);
        self->reloadTable();
        // Tells the rest of the program about the change, with the detail this page holds at that
        // moment.
        self->notifyGroupDetailModify();
      },
      [weak](const plat::Error& error) {
        ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] group avatar: {}", error.localizedDescription());
        if (const auto self = weak.lock()) self->showErrorHud(error);
      });
}

// The picture is held in two places, the group avatar cache and the web image cache, and leaving
// it in either could bring the old one back. An empty address names no picture and is ignored.
void GroupChatManageViewController::refreshAvatarCaches(const std::string& address) {
  if (address.empty()) return;
  IMGroupAvatarCache::expire(address, true);
  plat::WebImageManager::sharedManager()->removeImageForKey(address, true, nullptr);
}

void GroupChatManageViewController::setIdentityVerify() {
  auto sheet =
      std::make_shared<plat::ActionSheet>(text("GroupChatManageViewController_lb_Title_Authentication"));
  // The buttons are added in the order of the permission values, so index plus 1 is the value: the
  // second button has index 1 and sends 2. A new permission has to be added at the end of the
  // loop's range, and the handler's upper bound moved with it.
  for (std::int64_t perm = 1; perm <= 3; ++perm)
    sheet->addButton(getJoinPermDesc(perm));
  sheet->setCancelButtonIndex(sheet->addButton(text("Common_msg_Cancel")));
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  sheet->setHandler([weak](plat::AlertView&, long index) {
    const auto self = weak.lock();
    // Cancel was added last and has index 3, so the range test drops it, along with a negative
    // index.
    if (self && index >= 0 && index <= 2) self->modiGroupIdentityVerifyWithIndex(index + 1);
  });
  sheet->showInView(view());
}

// The row keeps its old text until the service has answered, because modifyDetail changes
// groupInfo_ only from the answer.
void GroupChatManageViewController::modiGroupIdentityVerifyWithIndex(std::int64_t joinPerm) {
  modifyDetail(plat::Value::dictionary({{"joinperm", joinPerm}}), false);
}

void GroupChatManageViewController::showErrorHud(const plat::Error& error) {
  showTextHud(imsdkErrorDescription(error), QYVToastHud::kInViewDelay);
}

void GroupChatManageViewController::pushEditor(const std::shared_ptr<plat::ViewController>& editor) {
  if (const auto navigation = navigationController()) navigation->pushViewController(editor, true);
}

// Sends just the keys in changes and takes the whole detail back from the answer. announce adds
// the notification to other pages; it is set for a new name and not for the introduction or the
// join permission.
void GroupChatManageViewController::modifyDetail(const plat::Value& changes, bool announce) {
  if (!group_) return;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  GroupsSDK::shared()->modifyGroupDetail(
      *group_, changes,
      [weak, announce](const plat::Value& detail) {
        const auto self = weak.lock();
        if (!self) return;
        // An answer that can't be read as a detail leaves the old one in place, so the page never
        // falls back to showing no group.
        if (auto info = GroupDetailInfo::fromJSON(detail)) self->groupInfo_ = std::move(*info);
        self->reloadTable();
        if (announce) self->notifyGroupDetailModify();
      },
      [weak](const plat::Error& error) {
        if (const auto self = weak.lock()) self->showErrorHud(error);
      });
}

// The notice has a call of its own and does not go through modifyDetail. The editor starts with
// the loaded notice, or empty when there is no detail.
void GroupChatManageViewController::editNotice() {
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  auto editor = EditInfoViewController::initWithEditTitle(
      text("GroupChatManageViewController_lb_Title_GroupAnnouncements"), groupInfo_ ? groupInfo_->notice : "",
      255, [weak](const std::string& entered) {
        const auto self = weak.lock();
        if (!self || !self->group_) return true;
        GroupsSDK::shared()->postNotice(
            *self->group_, entered,
            [weak](const IMSGroupNotice& notice) {
              const auto page = weak.lock();
              if (!page) return;
              // The text comes from the service's answer and not from what was typed. The row set
              // does not depend on it, so reloading the table without rebuilding the map is
              // enough.
              if (page->groupInfo_) page->groupInfo_->notice = notice.content;
              if (page->tableView_) page->tableView_->reloadData();
            },
            [weak](const plat::Error& error) {
              if (const auto page = weak.lock()) page->showErrorHud(error);
            });
        return true;
      });
  editor->setType(EditInfoViewController::kTypeNotice);
  editor->setRole(group_ ? group_->role : 0);
  pushEditor(editor);
}

void GroupChatManageViewController::editIntroduction() {
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  auto editor = EditInfoViewController::initWithEditTitle(
      text("EditInfoViewController_Group_Introduction"), groupInfo_ ? groupInfo_->introduction : "", 255,
      [weak](const std::string& entered) {
        if (const auto self = weak.lock())
          self->modifyDetail(plat::Value::dictionary({{"introduction", entered}}), false);
        return true;
      });
  editor->setType(EditInfoViewController::kTypeIntroduction);
  // The editor is given the user's role. In look-only mode that is 1 whatever the entry says, so
  // that no rights carry over into a page meant for reading.
  editor->setRole(isOnlyLookInfo_ ? 1 : (group_ ? group_->role : 0));
  pushEditor(editor);
}

void GroupChatManageViewController::editName() {
  const bool discussion = dispType_ == 1;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  auto editor = EditInfoViewController::initWithEditTitle(
      text(discussion ? "GroupChatManageViewController_discussion_group_name_edit"
                      : "GroupChatManageViewController_lb_Title_GroupName"),
      groupInfo_ ? groupInfo_->name : "", discussion ? 18 : 64, [weak](const std::string& entered) {
        if (const auto self = weak.lock())
          self->modifyDetail(plat::Value::dictionary({{"gname", entered}}), true);
        return true;
      });
  editor->setType(EditInfoViewController::kTypeName);
  pushEditor(editor);
}

void GroupChatManageViewController::onClearHistory() {
  auto alert = std::make_shared<plat::AlertView>(
      text("Common_msg_Title"), text("GroupChatManageViewController_alert_Msg_SureClearChats"),
      text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
  // The tag leads the confirmation through clickedButtonAtIndex to didClearHistory; nothing is
  // deleted before that.
  alert->setTag(kAlertClearHistory);
  alert->setDelegate(
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this()));
  alert->show();
}

void GroupChatManageViewController::settingCell(plat::TableViewCell&, CustomUISwitch& sender) {
  // The switch carries the tag of its row, so one callback serves all three switches.
  switch (sender.tag()) {
    case kTagNoDisturb:
      changeNoDisturb(sender);
      break;
    case kTagInvitation:
      changeInvitePolicy(sender);
      break;
    case kTagPutOnTop:
      changePutOnTop(sender);
      break;
    default:
      break;
  }
}

void GroupChatManageViewController::changeNoDisturb(CustomUISwitch& sender) {
  const auto conversation = groupConversation();
  if (!conversation) return;
  // The new value is the opposite of what the conversation says, not of where the switch stands.
  // Both blocks capture wasMuted, so they set the switch by the state at the time of the tap.
  const bool wasMuted = conversation->isMuteNotification();
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // Held weakly, because the cell with the switch may be gone by the time the conversation
  // answers; the HUD and the notice don't need it.
  std::weak_ptr<CustomUISwitch> weakSwitch =
      std::static_pointer_cast<CustomUISwitch>(sender.shared_from_this());
  conversation->setMuteNotification(
      !wasMuted,
      // The conversation answers on any queue; the switch and the HUD live on the main one.
      [weak, weakSwitch, wasMuted, conversation](const plat::Value&) {
        plat::DispatchQueue::main()->async([weak, weakSwitch, wasMuted, conversation] {
          const auto self = weak.lock();
          if (!self) return;
          if (const auto control = weakSwitch.lock()) {
            control->setOn(!wasMuted);
            control->setEnabled(true);
          }
          QYVToastHud::instance()->hide(true, self->view());
          auto notice = UiNotification::initWithCode(2654, 200);
          notice->setExConversation(conversation);
          notice->postNotification();
          IMTrackEventManager::trackingEventName(kTrackEvent,
                                                 wasMuted ? "消息免打扰-开到关" : "消息免打扰-关到开");
        });
      },
      // No text: the switch going back says it.
      [weak, weakSwitch, wasMuted](const plat::Error&) {
        plat::DispatchQueue::main()->async([weak, weakSwitch, wasMuted] {
          const auto self = weak.lock();
          if (!self) return;
          if (const auto control = weakSwitch.lock()) control->setOn(wasMuted);
          QYVToastHud::instance()->hide(true, self->view());
        });
      });
}

void GroupChatManageViewController::changePutOnTop(CustomUISwitch& sender) {
  const auto conversation = groupConversation();
  if (!conversation) return;
  // The row's state lives in the conversation's ext: a numeric stickTime means on top, and none
  // means not. A missing ext, or one that is not a dictionary, is replaced by an empty one, so
  // that a key can be set in it.
  plat::Value ext = conversation->ext().value_or(plat::Value::dictionary());
  if (!ext.isDictionary()) ext = plat::Value::dictionary();
  const bool on = !ext["stickTime"].isNumber();
  if (on) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Seconds since the epoch as a double, with the fraction kept, so two chats put on top within
    // one second can still be told apart.
    ext.set("stickTime", std::chrono::duration<double>(now).count());
  } else {
    ext.erase("stickTime");
  }
  const bool written = IMPersonChange::writeExt(
      conversation, ext,
      [conversation] { return IMSComponentSDK::shared()->updateConversationConfig(conversation); }, view());
  // The switch follows the result of the write: turning on with a failed write puts it back to
  // off. Listeners are told only of a change that was stored.
  sender.setOn(written ? on : !on);
  if (written) UiNotification::initWithCode(kTopChangedCode, 200)->postNotification();
}

void GroupChatManageViewController::didClearHistory() {
  showTextHud(text("GroupChatManageViewController_alert_Msg_InClearChats"), 30);
  // Taken as a plain string here, on the calling side, so the background work never has to read
  // the page's fields.
  const std::string convId = group_ ? group_->convId : (conversation_ ? conversation_->conversationID() : "");
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // The deletion runs off the main queue so that a long history does not block the page. It goes
  // on if the page closes; just the closing text is then lost, as it needs the page.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, convId] {
    const auto conversation = IMSComponentSDK::shared()->getConversation(convId);
    bool cleared = false;
    if (conversation) {
      // Nothing unread may answer no here; only the deletion decides.
      ZXU_LOG_IF_NOT_WRITTEN(conversation->setAllMessagesRead(),
                             "only the deletion that follows decides what the person is told");
      cleared = conversation->deleteAllMessages();
    }
    if (cleared) {
      auto notice = UiNotification::initWithCode(kHistoryClearedCode, 200);
      notice->setExData(plat::Value::dictionary({{"conversationId", convId}}));
      notice->postNotification();
      IMTrackEventManager::trackingEventName(kTrackEvent, "清空聊天记录");
    }
    // Back to the main queue before the HUD is touched. With no conversation cleared stays false,
    // so the failure text is shown.
    plat::DispatchQueue::main()->async([weak, cleared] {
      if (const auto self = weak.lock())
        self->showTextHud(text(cleared ? "PublicAccountDetailViewController_clear_chat_records_success"
                                       : "GroupChatManageViewController_clear_chat_records_failed"),
                          QYVToastHud::kInViewDelay);
    });
  });
}

void GroupChatManageViewController::changeInvitePolicy(CustomUISwitch& sender) {
  if (!group_) return;
  const std::int64_t old = groupInfo_ ? groupInfo_->invitePolicy : 0;
  // Swaps 0 and 1 and leaves any other value as it is: 0 sends 1, 1 sends 0, and 2 would send 2
  // again rather than overwrite a policy this switch doesn't know.
  const std::int64_t next = old == 1 ? 0 : old == 0 ? 1 : old;
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  std::weak_ptr<CustomUISwitch> weakSwitch =
      std::static_pointer_cast<CustomUISwitch>(sender.shared_from_this());
  GroupsSDK::shared()->modifyGroupDetail(
      *group_, plat::Value::dictionary({{"invite_policy", next}}),
      [weak, next](const plat::Value&) {
        const auto self = weak.lock();
        if (!self) return;
        QYVToastHud::instance()->hide(true, self->view());
        // The page's copy follows what was sent, so a second tap sends the other value and a
        // redraw before the next detail load keeps the switch where the user put it.
        if (self->groupInfo_) self->groupInfo_->invitePolicy = next;
        self->reloadTable();
      },
      [weak, weakSwitch, old](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        // The user's tap has already moved the switch, so a refusal has to put it back to the
        // policy that still holds.
        if (const auto control = weakSwitch.lock()) control->setOn(old == 1);
        self->showTextHud(imsdkErrorDescription(error), QYVToastHud::kInViewDelay);
      });
}

// The map first, then the table: reloading before the rebuild would ask for cells by the old rows.
void GroupChatManageViewController::reloadTable() {
  initTagArray();
  if (tableView_) tableView_->reloadData();
}

// Takes a path within the current map. The assert catches a table that was not reloaded after a
// rebuild, but it is compiled out when NDEBUG is defined.
long GroupChatManageViewController::getTagFromIndexPath(plat::IndexPath indexPath) const {
  assert(indexPath.row >= 0 && indexPath.row < ChatSettingsTable::rowCount(dicTagDisp_, indexPath.section));
  return ChatSettingsTable::tagAt(dicTagDisp_, indexPath);
}

// --- loads ---

void GroupChatManageViewController::showTextHud(const std::string& hudText, double delay) {
  QYVToastHud::instance()->show(true, hudText, view(), delay);
}

// A result of 0 means that neither the detail nor the group entry is there. A detail with gid 0 is
// passed over as well.
std::uint64_t GroupChatManageViewController::detailOrGroupId() const {
  // Until the first detail arrives the group entry names the same group.
  if (groupInfo_ && groupInfo_->gid != 0) return groupInfo_->gid;
  return group_ ? group_->groupId : 0;
}

void GroupChatManageViewController::getGroupExtInfo() {
  showTextHud(text("GroupChatManageViewController_group_info_loading"), kLoadingHudLimit);
  if (!group_) return;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  GroupsSDK::shared()->getGroupExtInfo(
      *group_,
      [weak](const plat::Value& detail) {
        const auto self = weak.lock();
        if (!self) return;
        // groupInfo_ must be set before loadedSomething, which asks everythingLoaded and then
        // rebuilds the rows from it.
        if (auto info = GroupDetailInfo::fromJSON(detail)) self->groupInfo_ = std::move(*info);
        QYVToastHud::instance()->hide(true, self->view());
        self->loadedSomething();
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->showTextHud(imsdkErrorDescription(error), QYVToastHud::kInViewDelay);
        // Called after the error text: the text disappears by itself, while the view put up by
        // loadFailed stays and offers another try.
        self->loadFailed();
      });
}

// Fetches the signed-in user's own member record, which setTableFooterView needs to decide on the
// quit button in an organization's group. A failure is silent, and such a group then keeps no
// button.
void GroupChatManageViewController::getCurUserGroupMemberInfo() {
  if (!group_) return;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  GroupsSDK::shared()->getGroupMember(
      *group_, std::to_string(uid_),
      [weak](const IMSGroupMember& member) {
        const auto self = weak.lock();
        if (!self) return;
        self->curUserGroupMemberInfo_ = member;
        self->reloadTable();
      },
      nullptr);
}

void GroupChatManageViewController::getgroupMembers() {
  if (!group_) return;
  // An ordinary group seen in look-only mode lists no members, so they are not asked for.
  // everythingLoaded repeats this condition in reverse and has to be kept in step, or the page
  // would wait for a load that never starts.
  if (dispType_ != 1 && isOnlyLookInfo_) return;
  if (dispType_ == 1)
    QYVToastHud::instance()->showWithLable(true, text("AppListViewController_lb_Loading"), "", view());
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  GroupsSDK::shared()->getMembersByPage(
      *group_, 0, GroupsSDK::kAllMembers,
      [weak](const std::vector<IMSGroupMember>& members, bool) {
        const auto self = weak.lock();
        if (!self) return;
        // Only the loading text it put up goes: a refresh must not take away what another action
        // just said on the page (a new picture's "头像修改成功").
        if (self->dispType_ == 1) QYVToastHud::instance()->hide(true, self->view());
        // The list is replaced as a whole, so members who have left disappear from it.
        self->memberUids_.clear();
        // Tells an empty list from one that never came; the member count and everythingLoaded
        // depend on the difference.
        self->membersLoaded_ = true;
        for (const auto& member : members)
          self->memberUids_.push_back(uidFromText(member.uri));
        if (self->dispType_ != 1) {
          self->currentUserMember_.reset();
          const std::string me = std::to_string(self->uid_);
          for (const auto& member : members)
            if (member.uri == me) {
              self->currentUserMember_ = member;
              break;
            }
          // group_ was there when the request went out, and later loads replace it without ever
          // emptying it. setTableFooterView makes its own test on curUserGroupMemberInfo_, so the
          // button appears here only if that record has arrived too.
          if (self->group_->tag == kOrganizationTag && self->currentUserMember_ &&
              self->currentUserMember_->addType != kOrganizationMemberAddType)
            self->setTableFooterView();
        }
        if (self->tableView_) self->tableView_->reloadData();
        // While the detail is still missing nothing more is done. If it is there, this second pass
        // takes a shown failure view away and rebuilds the rows.
        if (self->everythingLoaded()) self->loadedSomething();
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->showTextHud(imsdkErrorDescription(error), QYVToastHud::kInViewDelay);
        self->loadFailed();
      });
}

// Fetches the entry, the detail and the members again. withHud covers the texts of the detail load
// alone: getgroupMembers shows its own loading text in a discussion group, and its error text in
// both kinds. The user's own member record is not part of this; callers ask for it themselves.
void GroupChatManageViewController::actionRefreshWithHud(bool withHud) {
  if (!group_) {
    if (withHud)
      showTextHud(text("GroupChatManageViewController_get_group_information_fail"),
                  QYVToastHud::kInViewDelay);
    return;
  }
  if (withHud) showTextHud(text("GroupChatManageViewController_group_info_update"), kLoadingHudLimit);
  refreshGroupEntry();
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  GroupsSDK::shared()->getGroupExtInfo(
      *group_,
      [weak, withHud](const plat::Value& detail) {
        const auto self = weak.lock();
        if (!self) return;
        if (withHud) QYVToastHud::instance()->hide(true, self->view());
        if (auto info = GroupDetailInfo::fromJSON(detail)) self->groupInfo_ = std::move(*info);
        self->loadedSomething();
      },
      [weak, withHud](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        if (withHud) self->showTextHud(imsdkErrorDescription(error), QYVToastHud::kInViewDelay);
        // After a failed refresh the old detail stays, so with everything loaded once before,
        // loadFailed returns without showing anything.
        self->loadFailed();
      });
  getgroupMembers();
}

// For an ordinary group both the detail and the members must have come; an ordinary group in
// look-only mode needs the detail alone. Once true it stays true, because refreshes replace the
// data but never clear it.
bool GroupChatManageViewController::everythingLoaded() const {
  const bool listsMembers = dispType_ == 1 || !isOnlyLookInfo_;
  return groupInfo_ && (membersLoaded_ || !listsMembers);
}

void GroupChatManageViewController::loadFailed() {
  // What loaded stays on show; only what never loaded is said to have failed, never as a group
  // of no members and no name.
  if (!tableView_ || everythingLoaded()) return;
  std::weak_ptr<GroupChatManageViewController> weak = weakSelf();
  // Above the rows, where it is read at once rather than under the page's last row.
  QYVLoadFailureView::showAbove(*tableView_, text("GroupChatManageViewController_group_info_not_loaded"),
                                text("GroupChatManageViewController_load_again"), {}, [weak] {
                                  if (const auto self = weak.lock()) self->loadAgain();
                                });
}

void GroupChatManageViewController::loadedSomething() {
  // After a partial success the failure view stays, since something is still missing, but the rows
  // are redrawn below with what has come.
  if (tableView_ && everythingLoaded() && QYVLoadFailureView::shownIn(*tableView_)) {
    QYVLoadFailureView::removeFrom(*tableView_);
    // The grouped table's own top gap stays away, as when the page was built.
    tableView_->setTableHeaderView(
        std::make_shared<plat::View>(plat::Rect{0, 0, tableView_->bounds().size.width, 0.1}));
  }
  reloadTable();
}

void GroupChatManageViewController::loadAgain() {
  actionRefreshWithHud(false);
  // actionRefreshWithHud leaves out the user's own member record, which may be the very thing that
  // failed the first time.
  if (!isOnlyLookInfo_) getCurUserGroupMemberInfo();
}

void GroupChatManageViewController::rightHeaderButtonClick(bool fromButton) {
  actionRefreshWithHud(fromButton);
  if (!isOnlyLookInfo_) getCurUserGroupMemberInfo();
  getgroupMembers();
}

// The notification carries the page's copy of the detail, so it must be posted after groupInfo_
// was updated. Without a detail ExData is a null value.
void GroupChatManageViewController::notifyGroupDetailModify() {
  auto exData = groupInfo_ ? groupInfo_->toJSON() : plat::Value();
  plat::NotificationCenter::defaultCenter()->post(
      kGroupDetailChangedNotification, plat::Value(),
      plat::Value::dictionary({{"status", 200}, {"ExData", std::move(exData)}}));
}

// --- notices ---

void GroupChatManageViewController::popToRoot(const std::string& hudKey) {
  showTextHud(text(hudKey), QYVToastHud::kInViewDelay);
  if (const auto navigation = navigationController()) navigation->popToRootViewController(true);
}

// Goes through the system messages of all groups and acts on those for this one. Anything that is
// not a system message, or whose payload is not a dictionary, is dropped before a field is read.
void GroupChatManageViewController::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice || !group_) return;
  const plat::Value payload = notice->sysInfoDictionary();
  if (!payload.isDictionary()) return;
  const std::uint64_t gid = payload["gid"].unsignedLongLongValue();
  // Asked for anew and not taken from uid_, which was fixed when the page was made.
  const std::uint64_t me = currentUid();
  // Counts how often the current user stands in a list of ids. A value that is not an array counts
  // as 0.
  const auto listsMe = [&](const plat::Value& uris) {
    std::size_t times = 0;
    if (uris.isArray())
      for (const auto& uri : uris.arrayItems())
        if (uri.unsignedLongLongValue() == me) ++times;
    return times;
  };
  const bool mine = gid == group_->groupId;
  switch (notice->notifyType()) {
    // 16, 29 and 30 end the user's membership, so the page has nothing left to manage and goes
    // back to the root with a text that tells why.
    case 16:
      if (mine) popToRoot("GroupChatManageViewController_the_group_dissolve_by_group_lord");
      break;
    case 29:
      if (mine) popToRoot("GroupChatManageViewController_kicked_out_from_the_group");
      break;
    case 30:
      if (mine) popToRoot("GroupChatManageViewController_you_quit_group");
      break;
    case 17:
      // Also reloads the user's own member record, which actionRefreshWithHud alone, as used for
      // 23, does not.
      if (gid == detailOrGroupId()) rightHeaderButtonClick(false);
      break;
    case 19:
      if (!mine) break;
      actionRefreshWithHud(false);
      // The page is left only if the user is among those listed; when it is about others, the
      // refresh is enough to update the members.
      if (listsMe(payload["uris"]) > 0) popToRoot("GroupChatManageViewController_kicked_out_from_the_group");
      break;
    case 20:
      if (mine) rightHeaderButtonClick(false);
      break;
    case 22:
      if (!mine) break;
      // Level 3 refreshes whoever is named, because a change of owner concerns the whole page. For
      // other levels the user must be listed: with uris [7, 9] user 9 refreshes, while user 5 does
      // nothing.
      if (payload["roleLevel"].integerValue() == 3) {
        actionRefreshWithHud(false);
      } else {
        for (std::size_t i = listsMe(payload["uris"]); i > 0; --i)
          actionRefreshWithHud(false);
      }
      break;
    case 23:
      if (gid == detailOrGroupId()) actionRefreshWithHud(false);
      break;
    default:
      break;
  }
}

void GroupChatManageViewController::onGroupIconChanged(const plat::Value& gid) {
  // A null object is dropped before it is read as an id, since detailOrGroupId itself can be 0.
  if (!gid.isNull() && gid.unsignedLongLongValue() == detailOrGroupId()) actionRefreshWithHud(false);
}

// --- table ---

long GroupChatManageViewController::numberOfSections(plat::TableView&) {
  return ChatSettingsTable::sectionCount(dicTagDisp_);
}

long GroupChatManageViewController::numberOfRows(plat::TableView&, long section) {
  return ChatSettingsTable::rowCount(dicTagDisp_, section);
}

std::optional<double> GroupChatManageViewController::heightForRow(plat::TableView&,
                                                                  plat::IndexPath indexPath) {
  return getTagFromIndexPath(indexPath) == kTagAvatarStrip ? 50 : 44;
}

void GroupChatManageViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Done first, so the row does not stay highlighted whichever case follows.
  table.deselectRow(indexPath, true);
  const auto navigation = navigationController();
  switch (getTagFromIndexPath(indexPath)) {
    case kTagSharedFiles: {
      IMTrackEventManager::trackingEventName(kTrackEvent, "群共享");
      const auto group = group_ ? IMSGroupObject::init(*group_) : nullptr;
      if (navigation) navigation->pushViewController(GroupShareViewController::initWithGroup(group), true);
      break;
    }
    case kTagMemberCount:
      onMemberList();
      break;
    case kTagTransfer:
      if (group_ && navigation)
        navigation->pushViewController(SelectGroupMemberViewController::initWithGid(group_->groupId, 2),
                                       true);
      break;
    case kTagJoinPermission:
      // The row is shown to every member, and this test keeps those without manage rights from
      // changing it. cellForRow hides the arrow under the same condition.
      if (hasManageGrade()) setIdentityVerify();
      break;
    case kTagClearHistory:
      onClearHistory();
      break;
    case kTagOpenChat:
      onOpenChat();
      break;
    case kTagAllPictures:
      onContactPictures();
      break;
    case kTagAddMembers:
      onAddGroupMember();
      break;
    case kTagHistory:
      onRoamingMessage();
      break;
    case kTagQRCode:
      onGroupQRCode();
      break;
    case kTagAvatar:
      onGroupAvatar();
      break;
    case kTagNotice:
      // The notice can't be opened in look-only mode. The introduction below can, and
      // editIntroduction then passes role 1.
      if (!isOnlyLookInfo_) editNotice();
      break;
    case kTagIntroduction:
      editIntroduction();
      break;
    case kTagName:
      // The name in an organization's group is fixed, even for managers. cellForRow uses the same
      // condition for the arrow, and the two should change together.
      if (hasManageGrade() && !(group_ && group_->tag == kOrganizationTag)) editName();
      break;
    // Switch rows act through settingCell and not through selection; the number, the owner and the
    // avatar strip have no action of their own here.
    default:
      break;
  }
}

plat::TableViewCellPtr GroupChatManageViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  const long tag = getTagFromIndexPath(indexPath);
  const bool manage = hasManageGrade();
  const std::int64_t invitePolicy = groupInfo_ ? groupInfo_->invitePolicy : 0;
  auto self =
      std::static_pointer_cast<GroupChatManageViewController>(plat::ViewController::shared_from_this());
  // The strip has its own reuse identifier, so its cells never mix with the setting cells below,
  // which have a different type.
  if (tag == kTagAvatarStrip) {
    auto cell = table.dequeueReusableCell(AvatarCollectionView::kCellIdentifier);
    if (!cell) {
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default,
                                                   AvatarCollectionView::kCellIdentifier);
      cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
      cell->setBackgroundColor(plat::Color::clearColor());
    }
    // A reused cell still has its strip as background view and gets just new data. The cast gives
    // null for a new cell, and then a strip is made.
    auto strip = std::dynamic_pointer_cast<AvatarCollectionView>(cell->backgroundView());
    if (!strip) {
      strip = AvatarCollectionView::create();
      cell->setBackgroundView(strip);
    }
    // Above the cell's content view, which would take the strip's taps.
    cell->bringSubviewToFront(strip);
    strip->setUpViewWithUids(memberUids_);
    strip->setLineHide(!(manage || invitePolicy == 1));
    // The strip keeps this block for as long as it lives, and the page holds the table the strip
    // sits in; a strong pointer here would keep both alive.
    std::weak_ptr<GroupChatManageViewController> weak = self;
    strip->avatarClickBlock = [weak](std::uint64_t uid) {
      const auto page = weak.lock();
      if (!page) return;
      // The largest 64-bit value is no user but the strip's own sign for opening the member list,
      // so it must be caught before it is handled as an id.
      if (uid == static_cast<std::uint64_t>(-1)) return page->onMemberList();
      IMSComponent::triggerAvatarClick(uid, page);
    };
    return cell;
  }

  auto cell = std::dynamic_pointer_cast<ChatSettingCell>(table.dequeueReusableCell("Cell"));
  if (!cell) {
    cell = ChatSettingCell::create("Cell");
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // From here on everything a former row may have left in a reused cell is reset. The cases below
  // set only what differs, so a new property used by one row needs its reset here.
  cell->cellAccessoryType = kChatSettingAccessoryNone;
  cell->lbCellContent->setText("");
  // Stops a name still loading for the row this cell showed before; otherwise it could arrive late
  // and overwrite this row's text.
  GroupUserLoaders::shared().cancelCurrentTextLoad(*cell->lbCellContent);
  cell->ivCellImage->setImage(std::nullopt);
  cell->lbCellTitle->setText(makeTitleWithTag(tag));
  // userfaceDidClickWithIndexPath tells the cells apart by this tag.
  cell->setTag(tag);
  cell->hideSeparatorView(ChatSettingsTable::isLastInSection(dicTagDisp_, indexPath));

  const auto style = [&](std::int32_t cellStyle, std::int32_t accessory) {
    cell->cellStyle = cellStyle;
    cell->cellAccessoryType = accessory;
  };
  // Fills the switch from the stored state and makes the page its delegate, without which a tap
  // would not reach settingCell.
  const auto asSwitch = [&](bool on) {
    style(1, kChatSettingAccessorySwitch);
    cell->delegate = self;
    cell->setSwitchStatus(on, true);
  };
  switch (tag) {
    case kTagNoDisturb:
      asSwitch(conversation_ && conversation_->isMuteNotification());
      break;
    case kTagOpenChat:
    case kTagSharedFiles:
    case kTagTransfer:
    case kTagHistory:
    case kTagAddMembers:
    case kTagAllPictures:
      style(1, kChatSettingAccessoryRightArrow);
      break;
    case kTagMemberCount:
      style(0, kChatSettingAccessoryRightArrow);
      cell->hideSeparatorView(true);
      // The detail's count, else the members the page has; a count it never had is not a zero.
      if (groupInfo_ || membersLoaded_)
        cell->lbCellContent->setText(plat::formatText(
            "%@ %@", {std::to_string(groupInfo_ ? static_cast<std::uint64_t>(groupInfo_->memberNumber)
                                                : memberUids_.size()),
                      text("GroupChatManageViewController_Group_MemberNumber_Unit")}));
      break;
    case kTagGroupNumber:
      style(0, kChatSettingAccessoryNone);
      cell->lbCellContent->setText(groupInfo_ ? groupInfo_->gNo : "");
      break;
    case kTagOwner: {
      style(0, kChatSettingAccessoryNone);
      const std::uint64_t owner = groupInfo_ ? uidFromText(groupInfo_->createUri) : 0;
      // The name is filled in by the loader, possibly later, which is why the cell's pending load
      // is cancelled on reuse. With owner 0 nothing is asked for and the row stays empty.
      if (owner != 0) GroupUserLoaders::shared().setTextWithUid(cell->lbCellContent, owner);
      break;
    }
    case kTagNotice:
    case kTagIntroduction:
      style(0, kChatSettingAccessoryRightArrow);
      break;
    case kTagJoinPermission:
      style(0, manage ? kChatSettingAccessoryRightArrow : kChatSettingAccessoryNone);
      cell->lbCellContent->setText(getJoinPermDesc(groupInfo_ ? groupInfo_->joinPerm : 0));
      break;
    case kTagName:
      style(5, manage && !(group_ && group_->tag == kOrganizationTag) ? kChatSettingAccessoryRightArrow
                                                                      : kChatSettingAccessoryNone);
      cell->lbCellContent->setText(groupInfo_ ? groupInfo_->name : "");
      break;
    case kTagClearHistory:
      style(1, kChatSettingAccessoryNone);
      break;
    case kTagPutOnTop: {
      const auto ext = conversation_ ? conversation_->ext() : std::nullopt;
      // The presence of stickTime is what counts, not its value; changePutOnTop adds or removes
      // the key accordingly.
      asSwitch(ext && ext->isDictionary() && ext->contains("stickTime"));
      break;
    }
    case kTagAvatar:
      style(2, kChatSettingAccessoryNone);
      cell->delegate = self;
      if (group_) GroupUserLoaders::shared().setGrpAvatarWithGid(cell->ivCellImage, group_->groupId);
      break;
    case kTagQRCode:
      style(4, kChatSettingAccessoryRightArrow);
      cell->delegate = self;
      cell->ivCellImage->setImage(IMBundleManager::imageNamed("chat_list_icon_qrcode.png"));
      break;
    case kTagInvitation:
      // Uses the page's copy of the policy, which changeInvitePolicy updates after a success, so a
      // redraw does not move the switch back.
      asSwitch(invitePolicy == 1);
      break;
    default:
      break;
  }
  // Style and accessory were set as plain fields, so the layout is asked for once, after the last
  // of them has its value.
  cell->setNeedsLayout();
  return cell;
}
