/*
 * Drives the settings page of one conversation from two pieces of state: the peer's id as text,
 * fixed at creation, and the peer's relation to the user, which is looked up again when a notice
 * about the peer arrives. Rows are known by tag: a section map gives the tags, and titles, cells,
 * taps and switches all branch on them. A change of relation ends in reloadTable, which redraws
 * the footer button and the rows. Slow work runs on background queues or through callbacks, and
 * what it brings back is applied to the page in those callbacks or on the main queue.
 */
#include "im/ui/chatsettings/PersonChatManageViewController.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chatsettings/ChatSettingsTable.h"
#include "im/ui/chatsettings/IMContactFileViewController.h"
#include "im/ui/chatsettings/PersonChatSDK.h"
#include "im/ui/common/IMFriendRequestPrompt.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/IMTimeText.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVCommon.h"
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

// Turns decimal text into a uid, with 0 standing for "no uid": empty text, more than 20 characters
// or anything but digits gives 0, so "12a" and "-5" both do. Twenty digits is the length of the
// largest 64-bit value; a 20-digit number above that comes back from strtoull as the maximum.
std::uint64_t uidFromText(const std::string& text) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::strtoull(text.c_str(), nullptr, 10);
}

std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

plat::Image buttonImage(const char* name) {
  return IMBundleManager::imageNamed(name).resizableImage({4, 4, 4, 4});
}

}  // namespace

// The page is built here and not in a constructor because checkRelation calls self(), which needs
// a shared_ptr that already owns the object. strUid_ has to be set before that call, since it is
// the id looked up. The answer may come before the view is loaded, which is why reloadTable and
// resetFooterButton accept a missing table and button. Without a conversation or contact URI the
// id stays empty.
std::shared_ptr<PersonChatManageViewController> PersonChatManageViewController::initWithConversation(
    const std::shared_ptr<IMSConversation>& conversation) {
  auto page = std::make_shared<PersonChatManageViewController>();
  PersonChatSDK::shared()->addObserver(page);
  page->conversation_ = conversation;
  const auto uri = conversation ? conversation->contactURI() : nullptr;
  page->strUid_ = uri ? uri->uriString() : "";
  page->checkRelation(page->strUid_);
  return page;
}

// Whoever else still holds the table must not call back into a destroyed page, so both links are
// cut first. The table is null if the view was never loaded.
PersonChatManageViewController::~PersonChatManageViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// Works only while a shared_ptr owns the page, so it must not be called from the constructor or
// the destructor.
std::shared_ptr<PersonChatManageViewController> PersonChatManageViewController::self() {
  return std::static_pointer_cast<PersonChatManageViewController>(plat::ViewController::shared_from_this());
}

// Makes the left button's handler reachable by its selector text. The table is built once, on
// first use, and shared by all instances; the cast in the entry relies on the target being this
// class or one derived from it.
const plat::SelectorTable& PersonChatManageViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<PersonChatManageViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

void PersonChatManageViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kTrackEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

void PersonChatManageViewController::toast(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view());
}

// --- relation ---

void PersonChatManageViewController::checkRelation(const std::string& uid) {
  // The blacklist is asked first and the friend list only from its answer, so a full check redraws
  // the page once, at the end.
  isInBlackList(uid);
}

void PersonChatManageViewController::isInBlackList(const std::string& uid) {
  std::weak_ptr<PersonChatManageViewController> weak = self();
  PersonChatSDK::shared()->getBlackList(
      [weak, uid](const std::vector<std::string>& list) {
        const auto page = weak.lock();
        if (!page) return;
        // A blacklisted peer counts as no friend, whatever the friend list says, so the second
        // request is skipped. If the blacklist can't be read, the relation keeps its former values
        // and only the error is shown.
        page->isInMyBlack_ = std::find(list.begin(), list.end(), uid) != list.end();
        if (page->isInMyBlack_) {
          page->isMyFriend_ = false;
          page->friendInfo_.reset();
          page->reloadTable();
          return;
        }
        page->isInFriendList(uid);
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
      });
}

void PersonChatManageViewController::isInFriendList(const std::string& uid) {
  std::weak_ptr<PersonChatManageViewController> weak = self();
  PersonChatSDK::shared()->getFriendList(
      [weak, uid](const std::vector<IMSFriend>& friends) {
        const auto page = weak.lock();
        if (!page) return;
        // isMyFriend_ and friendInfo_ change together here, in isInBlackList and in deleteFriend:
        // friendInfo_ has a value exactly when isMyFriend_ is true. Both are cleared before the
        // search, so a peer no longer in the list loses the old entry too.
        page->isMyFriend_ = false;
        page->friendInfo_.reset();
        const auto found =
            std::find_if(friends.begin(), friends.end(), [&](const IMSFriend& f) { return f.uri == uid; });
        if (found != friends.end()) {
          page->isMyFriend_ = true;
          page->friendInfo_ = *found;
        }
        page->reloadTable();
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
      });
}

void PersonChatManageViewController::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return;
  // Other notice types end here, before the body is read, and cause no request.
  switch (notice->notifyType()) {
    case 5:
    case 12:
    case 13:
    case 39:
    case 42:
      break;
    default:
      return;
  }
  const plat::Value body = notice->sysInfoDictionary();
  // Notices about other people are dropped by comparing the uri as text with strUid_. A match only
  // starts a new look-up; the relation is never taken from the notice itself.
  if (!body.isDictionary() || !body["uri"].isString() || body["uri"].stringValue() != strUid_) return;
  checkRelation(strUid_);
}

// --- view ---

void PersonChatManageViewController::viewDidLoad() {
  JWBaseViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  core_setLeftBarButtonItem(*this, plat::Value());
  core_setTitleWithText(*this,
                        plat::Value::dictionary({{"text", text("PersonChatManageViewController_lb_Title")}}));
  // The tag map has to be filled before the table gets its data source, because the section and
  // row counts are read from it. The footer comes last, as it takes its width from the finished
  // table.
  initTagDic();

  const auto page = self();
  tableView_ = ChatSettingsTable::make(*view(), std::static_pointer_cast<plat::TableViewDataSource>(page),
                                       std::static_pointer_cast<plat::TableViewDelegate>(page));
  makeFooter();
}

void PersonChatManageViewController::viewWillAppear(bool animated) {
  JWBaseViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView(className());
}

void PersonChatManageViewController::viewWillDisappear(bool animated) {
  JWBaseViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView(className());
}

void PersonChatManageViewController::initTagDic() {
  // Keys are section numbers and the order inside a list is the row order: section 1, row 1 is
  // kTagAllPictures. kTagFooter is not listed because the footer is a button under the table and
  // not a row.
  dicTagDisp_ = {{0, {kTagPeer}},
                 {1, {kTagFiles, kTagAllPictures}},
                 {2, {kTagPutOnTop, kTagNoDisturb}},
                 {3, {kTagRoaming, kTagClearHistory}}};
}

std::string PersonChatManageViewController::makeTitleWithTag(long tag) const {
  switch (tag) {
    case kTagPeer:
      // An ordinary peer gets an empty title here; cellForRow then has the name loaded by uid into
      // the same label.
      return isFileAssistant() ? text("Chat_PopUpMenu_File_Assistant_Title") : "";
    case kTagFiles:
      return text("IMContactFileViewController_Title");
    case kTagAllPictures:
      return text("PersonChatManageViewController_AllPictures_title");
    case kTagPutOnTop:
      return text("PersonChatManageViewController_top_chat");
    case kTagNoDisturb:
      return text("PersonChatManageViewController_msg_no_disturbing");
    case kTagRoaming:
      return text("ChatViewController_toolBarView_RoamingMsg");
    case kTagClearHistory:
      return text("PersonChatManageViewController_cell_Title_ClearHistory");
    case kTagFooter:
      return text(isMyFriend_ ? "FriendListViewController_delete_friend"
                              : "PersonChatManageViewController_cell_Title_AddFriend");
    default:
      return "";
  }
}

long PersonChatManageViewController::getTagFromIndexPath(plat::IndexPath indexPath) const {
  return ChatSettingsTable::tagAt(dicTagDisp_, indexPath);
}

bool PersonChatManageViewController::hasFooter() const {
  if (IMSIsCloseFriend()) return false;
  if (isFileAssistant()) return false;
  const std::uint64_t me = currentUid();
  // The test for 0 keeps two unknown ids from looking like the same person: with no current user
  // and a peer id that isn't a number, both sides would be 0 and the button would vanish as if
  // this were the user's own conversation.
  return !(me != 0 && me == uidFromText(strUid_));
}

void PersonChatManageViewController::makeFooter() {
  if (!tableView_ || !hasFooter()) return;
  // On a table 375 wide the button is 355 wide, with 10 free on either side. It takes 42 of the
  // footer's 64 in height, which leaves 22 below it, the same as the gap under a section.
  const double width = tableView_->bounds().size.width;
  auto footer = std::make_shared<plat::View>(plat::Rect{0, 0, width, 64});
  footerButton_ = std::make_shared<plat::Button>(plat::Rect{10, 0, width - 20, 42});
  // The page owns the button and the button owns this handler, so a strong pointer here would be a
  // cycle that keeps the page alive for good.
  std::weak_ptr<PersonChatManageViewController> weak = self();
  footerButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->actionBtnCell();
      },
      plat::kTouchUpInside);
  footer->addSubview(footerButton_);
  tableView_->setTableFooterView(footer);
  resetFooterButton();
}

// Redraws the button from isMyFriend_: red with the delete title for a friend, blue with the add
// title otherwise. Picture and title are set for the normal and the pressed state alike, so that a
// press never shows the look of the former relation.
void PersonChatManageViewController::resetFooterButton() {
  if (!footerButton_ || !hasFooter()) return;
  const bool red = isMyFriend_;
  footerButton_->setBackgroundImage(
      buttonImage(red ? "general_button_redbutton_normal.png" : "general_button_bluebutton_normal.png"),
      plat::kStateNormal);
  footerButton_->setBackgroundImage(
      buttonImage(red ? "general_button_redbutton_pressed.png" : "general_button_bluebutton_pressed.png"),
      plat::kStateHighlighted);
  footerButton_->setTitle(makeTitleWithTag(kTagFooter), plat::kStateNormal);
  footerButton_->setTitle(makeTitleWithTag(kTagFooter), plat::kStateHighlighted);
  footerButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  footerButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateHighlighted);
  footerButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_4"));
}

// Only redraws from the current fields and asks nobody; use checkRelation to learn a new relation.
// May be called before viewDidLoad, when there is neither a button nor a table.
void PersonChatManageViewController::reloadTable() {
  resetFooterButton();
  if (tableView_) tableView_->reloadData();
}

// --- table ---

long PersonChatManageViewController::numberOfSections(plat::TableView&) {
  return ChatSettingsTable::sectionCount(dicTagDisp_);
}

long PersonChatManageViewController::numberOfRows(plat::TableView&, long section) {
  return ChatSettingsTable::rowCount(dicTagDisp_, section);
}

std::optional<double> PersonChatManageViewController::heightForRow(plat::TableView&,
                                                                   plat::IndexPath indexPath) {
  return getTagFromIndexPath(indexPath) == kTagPeer ? 70 : 44;
}

void PersonChatManageViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  didSelectCellWithTypeTag(getTagFromIndexPath(indexPath));
}

plat::TableViewCellPtr PersonChatManageViewController::cellForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  const long tag = getTagFromIndexPath(indexPath);
  auto cell = std::dynamic_pointer_cast<ChatSettingCell>(table.dequeueReusableCell("Cell"));
  if (!cell) {
    cell = ChatSettingCell::create("Cell");
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  auto& loaders = GroupUserLoaders::shared();
  // Cells are reused between rows, so what the former row left is undone before the new row is
  // filled in. The pending text load must be cancelled first: a peer name arriving late would
  // otherwise overwrite the title of, say, the mute row. Dropping the delegate keeps rows that
  // don't set one below from reporting to the page.
  loaders.cancelCurrentTextLoad(*cell->lbCellTitle);
  cell->lbCellTitle->setText(makeTitleWithTag(tag));
  cell->lbCellContent->setText("");
  cell->delegate.reset();
  cell->hideSeparatorView(ChatSettingsTable::isLastInSection(dicTagDisp_, indexPath));
  // settingCell and userfaceDidClickWithIndexPath get only the cell, without an index path, and
  // tell the row by this tag.
  cell->setTag(tag);
  const auto page = self();
  switch (tag) {
    case kTagPeer: {
      cell->cellStyle = 3;
      cell->delegate = page;
      const std::uint64_t uid = uidFromText(strUid_);
      loaders.setImageWithUid(cell->ivCellImage, uid);
      // The file assistant has a fixed title and no home page to open, so it gets no arrow and no
      // name is loaded for it.
      if (isFileAssistant()) {
        cell->cellAccessoryType = kChatSettingAccessoryNone;
        const auto uri = conversation_ ? conversation_->contactURI() : nullptr;
        if (uri) cell->ivCellImage->setAgentAvatarWith(uri->getAgentUser());
      } else {
        cell->cellAccessoryType = kChatSettingAccessoryRightArrow;
        loaders.setTextWithUid(cell->lbCellTitle, uid);
      }
      break;
    }
    case kTagClearHistory:
      cell->cellStyle = 1;
      cell->cellAccessoryType = kChatSettingAccessoryNone;
      break;
    case kTagRoaming:
    case kTagFiles:
    case kTagAllPictures:
      cell->cellStyle = 1;
      cell->cellAccessoryType = kChatSettingAccessoryRightArrow;
      break;
    case kTagPutOnTop: {
      cell->cellStyle = 1;
      cell->cellAccessoryType = kChatSettingAccessorySwitch;
      cell->delegate = page;
      const auto ext = conversation_ ? conversation_->ext() : std::nullopt;
      // Being on top is stored as the presence of a "stickTime" number in the conversation's ext:
      // with the key the switch is on, without it off. The time itself is not looked at here.
      const bool on = ext && !zxu_safeNumberObjectForKey(*ext, "stickTime").isNull();
      cell->setSwitchStatus(on, true);
      break;
    }
    case kTagNoDisturb:
      cell->cellStyle = 1;
      cell->cellAccessoryType = kChatSettingAccessorySwitch;
      cell->delegate = page;
      cell->setSwitchStatus(conversation_ && conversation_->isMuteNotification(), true);
      break;
    default:
      break;
  }
  // A reused cell may have had another style and accessory, so it has to be laid out again for the
  // ones just set.
  cell->setNeedsLayout();
  return cell;
}

// --- taps ---

void PersonChatManageViewController::didSelectCellWithTypeTag(long tag) {
  const auto track = [](const char* parameter) {
    IMTrackEventManager::trackingEventName(kTrackEvent, parameter);
  };
  const auto page = self();
  // Row taps and the footer button both end up here. The two switch rows fall to the default, so
  // tapping such a row beside its switch changes nothing.
  switch (tag) {
    case kTagPeer:
      track("TA的主页");
      if (!isFileAssistant()) IMSComponent::triggerAvatarClick(uidFromText(strUid_), page);
      break;
    case kTagFooter:
      // The same button deletes or adds, and the choice is made from isMyFriend_ at the moment of
      // the tap.
      if (isMyFriend_) {
        track("删除好友");
        askDeleteFriend();
      } else {
        track("加为好友");
        addFriend();
      }
      break;
    case kTagClearHistory:
      track("清空聊天记录");
      askClearHistory();
      break;
    case kTagRoaming: {
      track("历史消息");
      const auto roam = IMRoamMessagePage::imui_roamControllerWithConvId(
          conversation_ ? conversation_->conversationID() : "");
      // The page maker may return null, in which case the tap leads nowhere.
      if (roam) qyv_pushViewController(*this, roam, true, nullptr);
      break;
    }
    case kTagFiles: {
      track("来往文件");
      auto files = IMContactFileViewController::create();
      files->conversationId = conversation_ ? conversation_->conversationID() : "";
      files->setHidesBottomBarWhenPushed(true);
      qyv_pushViewController(*this, files, true, nullptr);
      break;
    }
    case kTagAllPictures:
      showAllPictures();
      break;
    default:
      break;
  }
}

void PersonChatManageViewController::actionBtnCell() {
  didSelectCellWithTypeTag(kTagFooter);
}

void PersonChatManageViewController::userfaceDidClickWithIndexPath(plat::TableViewCell& cell) {
  // A tap on the picture opens the home page just as a tap on the row does, but without the
  // tracking event.
  if (cell.tag() != kTagPeer || isFileAssistant()) return;
  IMSComponent::triggerAvatarClick(uidFromText(strUid_), self());
}

// --- switches ---

void PersonChatManageViewController::settingCell(plat::TableViewCell& cell, CustomUISwitch&) {
  auto* settingCell = dynamic_cast<ChatSettingCell*>(&cell);
  // toggleTop and toggleMute use conversation_ without a check of their own and depend on this
  // one. The switch that was moved is ignored: both methods work out the new state from what the
  // conversation has stored.
  if (!settingCell || !conversation_) return;
  if (cell.tag() == kTagPutOnTop) toggleTop(*settingCell);
  if (cell.tag() == kTagNoDisturb) toggleMute(*settingCell);
}

// Flips the stored state and then sets the switch to what was really kept. Without "stickTime" the
// current time is added and `on` becomes true; if the write succeeds the switch shows on, and if
// it fails !on puts it back to off. With the key it runs the other way: the key is erased, and a
// failed write shows on again. The change is posted only after a successful write.
void PersonChatManageViewController::toggleTop(ChatSettingCell& cell) {
  auto ext = conversation_->ext().value_or(plat::Value::dictionary());
  // Missing or malformed ext starts as an empty dictionary, so that the key can be set.
  if (!ext.isDictionary()) ext = plat::Value::dictionary();
  bool on = false;
  if (ext.contains("stickTime")) {
    IMTrackEventManager::trackingEventName(kTrackSwitchEvent, "置顶聊天－开到关");
    ext.erase("stickTime");
  } else {
    IMTrackEventManager::trackingEventName(kTrackSwitchEvent, "置顶聊天－关到开");
    ext.set("stickTime", plat::Clock::current().secondsSince1970());
    on = true;
  }
  const auto conversation = conversation_;
  const bool written = IMPersonChange::writeExt(
      conversation, ext,
      [conversation] { return PersonChatSDK::shared()->updateConversationConfig(conversation); }, view());
  cell.setSwitchStatus(written ? on : !on, true);
  if (written) UiNotification::initWithCode(UI_NOTIFY_TOP_CHANGED, 200)->postNotification();
}

// Asks for the opposite of the stored mute state and settles the switch when the answer comes:
// !old on success, old on failure, since the user has already moved it. The waiting indicator
// shown at the start is taken down in both answers.
void PersonChatManageViewController::toggleMute(ChatSettingCell& cell) {
  const bool old = conversation_->isMuteNotification();
  IMTrackEventManager::trackingEventName(kTrackSwitchEvent,
                                         old ? "消息免打扰－开到关" : "消息免打扰－关到开");
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<PersonChatManageViewController> weak = self();
  // Page and cell may both be gone by the time of the answer, so neither is kept alive for it. The
  // conversation is held strongly because the notice has to carry it.
  std::weak_ptr<plat::TableViewCell> weakCell =
      std::static_pointer_cast<plat::TableViewCell>(cell.shared_from_this());
  const auto conversation = conversation_;
  PersonChatSDK::shared()->setMuteNotification(
      conversation, !old,
      [weak, weakCell, conversation, old] {
        const auto page = weak.lock();
        if (!page) return;
        if (auto c = std::dynamic_pointer_cast<ChatSettingCell>(weakCell.lock()))
          c->setSwitchStatus(!old, true);
        QYVToastHud::instance()->hide(true, page->view());
        auto notice = UiNotification::initWithCode(UI_NOTIFY_MUTE_CHANGED, 200);
        notice->setExConversation(conversation);
        notice->postNotification();
      },
      [weak, weakCell, old](const plat::Error&) {
        const auto page = weak.lock();
        if (!page) return;
        if (auto c = std::dynamic_pointer_cast<ChatSettingCell>(weakCell.lock()))
          c->setSwitchStatus(old, true);
        QYVToastHud::instance()->hide(true, page->view());
      });
}

// --- friends ---

void PersonChatManageViewController::addFriend() {
  // Sending a request takes three steps: read the two organisations in the background, fetch the
  // policies on the main queue, then send at once or ask for a note first. A blacklisted peer is
  // refused before anything is asked.
  if (isInMyBlack_) return toast(text("PersonChatManageViewController_TA_in_blacklist_be_friend_limit"));
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  const std::string uri = std::to_string(uidFromText(strUid_));
  const std::uint64_t uid = uidFromText(strUid_);
  // The strong pointer keeps the page alive across both queue hops; from the policy request on
  // only a weak one is held, so a closed page drops the rest.
  auto page = self();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([page, uid, uri] {
    const auto sdk = PersonChatSDK::shared();
    plat::Error error;
    const auto theirs = sdk->userOrganizationId(uid, &error);
    // Both organisations are read here, off the main thread: either may ask the server.
    const std::uint64_t mine = theirs ? sdk->currentOrganizationId() : 0;
    plat::DispatchQueue::main()->async([page, uri, theirs, mine, error] {
      // No value means the peer's organisation could not be read. The user's own was then not
      // asked for, and `error` says why.
      if (!theirs) return page->toast(imsdkErrorDescription(error));
      std::weak_ptr<PersonChatManageViewController> weak = page;
      PersonChatSDK::shared()->getOrgPolicy(
          [weak, uri, mine, other = *theirs](const std::vector<IMSOrgPolicy>& policies) {
            const auto self = weak.lock();
            if (!self) return;
            const bool approve = IMFriendRequestPrompt::needsNote(mine, other, policies);
            const auto hud = QYVToastHud::instance();
            // The waiting indicator has to go before the note alert appears, as the user may take
            // any time to answer; it is shown again once a request is really sent.
            hud->hide(true, self->view());
            if (!approve) {
              hud->show(true, text("AddFriendMainViewController_alert_Title_waiting"), self->view(), 0);
              return self->addFriendWithFriendRequest(IMSFriendRequest{0, uri, ""}, false, self);
            }
            auto alert = IMFriendRequestPrompt::makeNoteAlert();
            alert->setHandler([weak, uri](plat::AlertView& shown, long index) {
              const auto self = weak.lock();
              // Cancelling sends nothing. Otherwise the text of the alert's field goes out as the
              // request's note.
              if (!self || index == shown.cancelButtonIndex()) return;
              QYVToastHud::instance()->show(true, text("AddFriendMainViewController_alert_Title_waiting"),
                                            self->view(), 0);
              self->addFriendWithFriendRequest(IMSFriendRequest{0, uri, shown.textFieldAtIndex(0)->text()},
                                               true, self);
            });
            alert->show();
          },
          [weak](const plat::Error& policyError) {
            if (const auto self = weak.lock()) self->toast(imsdkErrorDescription(policyError));
          });
    });
  });
}

void PersonChatManageViewController::addFriendWithFriendRequest(
    const std::optional<IMSFriendRequest>& request, bool isNeedApprove,
    const plat::ViewControllerPtr& controller) {
  // An absent request is ignored without a message. The result is shown on `controller`, which may
  // be another page than this one, while the later reload is for this page; either may close
  // without affecting the other.
  if (!request) return;
  std::weak_ptr<PersonChatManageViewController> weak = self();
  std::weak_ptr<plat::ViewController> weakController = controller;
  PersonChatSDK::shared()->addFriend(
      *request,
      [weak, weakController, isNeedApprove] {
        if (const auto c = weakController.lock())
          QYVToastHud::instance()->show(true, text(IMFriendRequestPrompt::sentTextKey(isNeedApprove)),
                                        c->view(), 2);
        // The wait is 1.5 seconds, counted as a double and then converted, because whole seconds
        // would lose the half. The reload does not look up the relation, so the button changes
        // only if isMyFriend_ was updated in the meantime.
        plat::DispatchQueue::main()->after(
            std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kReloadAfterRequest)),
            [weak] {
              if (const auto page = weak.lock()) page->reloadTable();
            });
      },
      [weakController](const plat::Error& error) {
        if (const auto c = weakController.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), c->view());
      });
}

void PersonChatManageViewController::askDeleteFriend() {
  // Without a network the user is not asked to confirm something that could not be carried out.
  if (!CommonMethods::isNetworkAvaible(true)) return;
  auto alert = std::make_shared<plat::AlertView>(
      text("Common_msg_Title"), text("FriendListViewController_delete_friend"), text("Common_msg_Cancel"),
      std::vector<std::string>{text("Common_msg_Confirm")});
  alert->setTag(kAlertDeleteFriend);
  std::weak_ptr<PersonChatManageViewController> weak = self();
  alert->setHandler([weak](plat::AlertView& shown, long index) {
    if (const auto page = weak.lock()) page->alertViewClickedButtonAtIndex(shown, index);
  });
  alert->show();
}

void PersonChatManageViewController::alertViewClickedButtonAtIndex(plat::AlertView& alert, long index) {
  // Both alerts of the page report here and are told apart by their tag. Index 1 is Confirm, the
  // button after Cancel; any other index leaves everything as it was.
  if (index != 1) return;
  if (alert.tag() == kAlertDeleteFriend) {
    // Confirming a delete only ever deletes: a peer who stopped being a friend meanwhile gets no
    // friend request from it.
    if (isMyFriend_) return deleteFriend();
    return reloadTable();
  }
  if (alert.tag() == kAlertClearHistory) clearHistory();
}

void PersonChatManageViewController::deleteFriend() {
  std::weak_ptr<PersonChatManageViewController> weak = self();
  PersonChatSDK::shared()->removeFriend(
      strUid_,
      [weak] {
        const auto page = weak.lock();
        if (!page) return;
        page->toast(text("PersonChatManageViewController_delete_friend_success"));
        // The relation is corrected right away, without a new look-up or waiting for a notice, so
        // the button turns to adding at once.
        page->isMyFriend_ = false;
        page->friendInfo_.reset();
        page->reloadTable();
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
      });
}

// --- clear history ---

void PersonChatManageViewController::askClearHistory() {
  auto alert = std::make_shared<plat::AlertView>(
      text("Common_msg_Title"), text("PersonChatManageViewController_alert_Msg_SureClearChatHistory"),
      text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
  alert->setTag(kAlertClearHistory);
  std::weak_ptr<PersonChatManageViewController> weak = self();
  alert->setHandler([weak](plat::AlertView& shown, long index) {
    if (const auto page = weak.lock()) page->alertViewClickedButtonAtIndex(shown, index);
  });
  alert->show();
}

void PersonChatManageViewController::clearHistory() {
  // The page is held strongly so that the clearing finishes and is reported even if the user
  // leaves meanwhile. conversation_ is set once, before the page is handed out, so the background
  // queue can read it without a lock.
  auto page = self();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([page] {
    const auto sdk = PersonChatSDK::shared();
    const bool read = sdk->setAllMessagesRead(page->conversation_);
    // Marking as read comes first, and a failure there skips the deletion, so messages are never
    // deleted after a failed first step. A failed deletion does not undo the marking.
    const bool deleted = read && sdk->deleteAllMessages(page->conversation_);
    plat::DispatchQueue::main()->async([page, deleted] {
      // Success is only told when both steps went through.
      if (!deleted)
        return page->toast(
            imsdkErrorDescription(HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL")));
      auto notice = UiNotification::initWithCode(UI_NOTIFY_P2P_HISTORY_CLEARED, 200);
      // The notice names the conversation, so that a receiver can tell whether the cleared one is
      // its own.
      notice->setExData(plat::Value::dictionary(
          {{"conversationId", page->conversation_ ? page->conversation_->conversationID() : ""}}));
      notice->postNotification();
      page->toast(text("PublicAccountDetailViewController_clear_chat_records_success"));
    });
  });
}

// --- pictures ---

void PersonChatManageViewController::showAllPictures() {
  // The messages are fetched anew on every visit, so pictures received since the last one are
  // included.
  auto messages = PersonChatSDK::shared()->getAllPictureMessage(conversation_);
  sortMessages(messages);  // newest first
  qyv_pushViewController(*this, pictures_.makeGrid(messages, self()), true, nullptr);
}

void PersonChatManageViewController::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  ChatPicturesBrowser::close(browser);
}

void PersonChatManageViewController::singleClickForQYVMultiPhotoController(long) {
  // Single and long presses are passed on to pictures_, the object that built the grid.
  pictures_.singleClick();
}

void PersonChatManageViewController::longPressForQYVMultiPhotoController(long index) {
  pictures_.longPress(index);
}
