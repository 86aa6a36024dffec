// The more-function grid of the chat input: which items it shows and what a tap on each does.
#include <cctype>
#include <cstdlib>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/CollectionModuleTransfer.h"
#include "im/ui/component/IMNetDiskFile.h"
#include "im/ui/component/IMNetDiskFileHelper.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/dispatch/Clock.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Builds the item list of the more panel and runs the tapped item. moreFunctionItems appends icons
// and titles in parallel, and onClickMoreFunctionButtonWithIndex turns a tapped index back into a
// title and from there into an action. Most actions leave through KQPWendel, either as a triggered
// event or as a page opened by address; the shake goes through messageStrategy_ instead.
// Conference entries take the longest path: goVideoConferencePage picks a uid, goPageWithUid looks
// up that user and fills the address template. Callbacks hold the decorator weakly and give up if
// it is gone.
constexpr const char* kMoreEvent = "IM_talk_more";
constexpr const char* kSkin = "zad.av.uvariz.ed_skin.bundle/";
constexpr const char* kSourceKey = "KEY_CMP_SRC_CONTROLLER";

std::string localized(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

bool containerKnows(const std::string& componentId) {
  return KQPWendel::instance()->getComponent(componentId) != nullptr;
}

// Reads as false both when the component is not registered and when the property is not set, so an
// item gated by it stays hidden by default.
bool imProperty(const std::string& name) {
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component && component->getPropertyBool(name, false);
}

// Turns each '%' followed by two hex digits into the byte they name, so "a%20b" becomes "a b". A
// '%' without two hex digits after it is copied as it stands.
std::string removePercentEscapes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // i + 2 has to be a valid index before both digits are read: for "%41" at i = 0 it is 2 < 3
    // and the escape is decoded, for "%4" it is 2 < 2 and the '%' is copied. The casts to unsigned
    // char matter because isxdigit is undefined for negative values.
    if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
      // Steps over the two digits; the loop's own increment steps over the '%'.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Escapes what may not stand in an address; the address's own structure stays, and so do the
// braces of the placeholders.
std::string addPercentEscapes(const std::string& text) {
  static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%{}";
  std::string out;
  // Iterating as unsigned char keeps c >> 4 within 0 to 15 for bytes above 127, so it can index
  // digits.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || allowed.find(static_cast<char>(c)) != std::string::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      static const char* digits = "0123456789ABCDEF";
      out += '%';
      // High half first, then low half: a space is 0x20 and becomes "%20". Text beyond ASCII is
      // escaped byte by byte, so a three-byte UTF-8 character yields nine characters.
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty, or the loop would find a match at every
// position and not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A time before 1970 gives 0, because converting a negative double to an unsigned integer is
// undefined.
std::uint64_t nowSeconds() {
  const double now = plat::Date::now().secondsSince1970;
  return now > 0 ? static_cast<std::uint64_t>(now) : 0;
}

}  // namespace

// Reads the contact address as a decimal number. Without a conversation or contact, or when the
// text does not start with a number, the result is 0, which callers pass on like any other uid.
std::uint64_t ChatInputDecorator::peerUid() const {
  const auto uri = conversation() ? conversation()->contactURI() : nullptr;
  return uri ? static_cast<std::uint64_t>(std::strtoll(uri->uriString().c_str(), nullptr, 10)) : 0;
}

// Group chats get one menu set, contacts of URI type 1 the other, and the remaining conversations
// none. Both the grid and the tap handler read the menus here, so an entry shown under a name can
// be found again by that name.
std::vector<IMSAppMenuConfig> ChatInputDecorator::conversationMenus() const {
  if (isGroupChat()) return ChatInputSDK::shared()->extensionMenus(true);
  const auto uri = conversation() ? conversation()->contactURI() : nullptr;
  if (uri && uri->getURIType() == 1) return ChatInputSDK::shared()->extensionMenus(false);
  return {};
}

// The two vectors are parallel: images[i] belongs to titles[i], so an item must add to both. Items
// are appended without clearing what the vectors already hold. Taking a photo and picking a
// picture have to stay first and second, because the tap handler recognises them by index 0 and 1;
// the items after them may come and go, since they are recognised by title.
void ChatInputDecorator::moreFunctionItems(std::vector<std::string>& images,
                                           std::vector<std::string>& titles) const {
  const auto add = [&](const std::string& image, const std::string& titleKey) {
    images.push_back(std::string(kSkin) + image);
    titles.push_back(localized(titleKey));
  };
  add("chat_bottom_icon_photo_normal.png", "ChatViewController_toolBarView_TakePhoto");
  add("chat_bottom_icon_picture_normal.png", "ChatViewController_toolBarView_Photo");
  if (imProperty("im_sendflower_enable") && sendFlowerEnable)
    add("chat_bottom_icon_flower_normal.png", "ChatViewController_toolBarView_SendFlower");
  if (imProperty("im_placeOrder_enable") && erpTaskEnable)
    add("chat_bottom_icon_erp_normal.png", "ChatViewController_toolBarView_Erp");
  if (sendNetDiskFileEnable && containerKnows("rar.od.irodov.netdisk"))
    add("chat_bottom_icon_cloud_normal.png", "ChatViewController_toolBarView_sendNetDiskTitleFile");
  add("chat_bottom_icon_shortvideo_normal.png", "ChatViewController_toolBarView_Sight");
  if (containerKnows("rar.od.irodov.videoconference")) {
    for (const auto& entry : conversationMenus()) {
      // An entry lacking its icon or its name is left out of both vectors, which keeps them
      // paired. The name is also what a tap is matched against.
      if (entry.icon.empty() || entry.name.empty()) continue;
      images.push_back(entry.icon);
      titles.push_back(entry.name);
    }
  }
  if (containerKnows("rar.od.irodov.collection"))
    add("chat_bottom_icon_collection_normal.png", "ChatViewController_toolBarView_Collection");
  if (isShakeWindowShow)
    add("chat_bottom_icon_shake_normal.png", "ChatViewController_toolBarView_ShakeWindow");
  // The quick replies are one of the panel's items, so the more button opens one panel only.
  if (isQuickReply) add("chat_bottom_icon_quickreply_normal.png", "chat_quick_reply");
}

// Indexes 0 and 1 are fixed; from 2 on the position depends on which switches and components are
// on. With the flower, order and net disk items all off, index 2 is the short video; with flowers
// on, it is the flower. That is why the later items go through their title. The result is true on
// every path, also when nothing was done.
bool ChatInputDecorator::onClickMoreFunctionButtonWithIndex(long index) {
  // A pop-up above the input, be it the quick-reply list or the photo offer, is closed before the
  // tapped item acts.
  if (popTipView_) dismissQuickReplayPopView();
  if (index == 1) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "照片");
    chatInputViewPickPic();
    return true;
  }
  if (index == 0) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "拍照");
    chatInputViewTakePic();
    return true;
  }
  // An index outside the stored titles is ignored but still reported as handled.
  if (index < 0 || static_cast<std::size_t>(index) >= inputToolBarTitleArray_.size()) return true;
  const std::string title = inputToolBarTitleArray_[static_cast<std::size_t>(index)];
  // Stored titles are localized text, so the comparison localizes the key again. It holds as long
  // as the key yields the same text now as when the title was stored.
  if (title == localized("ChatViewController_toolBarView_SendFlower")) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "送花");
    chatInputViewSendFlower();
  } else if (title == localized("ChatViewController_toolBarView_Erp")) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "ERP下单");
    chatInputViewErpTask();
  } else if (title == localized("ChatViewController_toolBarView_sendNetDiskTitleFile")) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "云盘");
    chatInputViewNetDisk();
  }
  // The chain above does not return, so a flower, order or net disk tap also runs through the
  // tests below and ends in the last else, where it does nothing unless a menu entry bears the
  // same name.
  if (title == localized("ChatViewController_toolBarView_Collection")) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "收藏");
    if (const auto page = controller())
      CollectionModuleTransfer::selectCollection(page, conversation()->conversationID(),
                                                 sendNetDiskFileEnable);
  }
  // Returns at once, so a quick-reply tap does not go on to the menu search below.
  if (title == localized("chat_quick_reply") && isQuickReply) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "快捷回复");
    chatInputQuickReplayPopView();
    return true;
  }
  if (title == localized("ChatViewController_toolBarView_ShakeWindow")) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "抖一抖");
    chatInputViewShakingwindow();
  } else if (title == localized("ChatViewController_toolBarView_Sight")) {
    IMTrackEventManager::trackingEventName(kMoreEvent, "视频");
    chatInputVideo();
  } else {
    // The menus are fetched anew at the tap, as only titles were stored. If several entries share
    // the name, each one is opened; if none has it any more, nothing happens.
    for (const auto& entry : conversationMenus())
      if (entry.name == title) goVideoConferencePage(entry.url);
  }
  return true;
}

// The event carries the page as its source and the peer's uid as its argument. The uid is 0 when
// the conversation has no numeric contact address, as peerUid explains.
void ChatInputDecorator::chatInputViewSendFlower() {
  const auto page = controller();
  KQPWendel::instance()->triggerEvent(plat::Value::dictionary({{kSourceKey, plat::Value(page)}}),
                                      "im_click_sendflower",
                                      plat::Value::dictionary({{"uid", static_cast<long long>(peerUid())}}));
}

void ChatInputDecorator::chatInputViewErpTask() {
  const auto page = controller();
  KQPWendel::instance()->triggerEvent(plat::Value::dictionary({{kSourceKey, plat::Value(page)}}),
                                      "im_click_placeOrder",
                                      plat::Value::dictionary({{"uid", static_cast<long long>(peerUid())}}));
}

// Opens the net disk picker and sends the chosen files when its answer comes back. The weak
// reference lets the chat be closed in the meantime without the pending callback keeping the
// decorator alive.
void ChatInputDecorator::chatInputViewNetDisk() {
  const auto page = controller();
  std::weak_ptr<ChatInputDecorator> weak = self();
  KQPWendel::instance()->goPage(plat::Value::dictionary({{kSourceKey, plat::Value(page)}}),
                                "cmp://rar.od.irodov.netdisk/netdisk_send",
                                [weak](const plat::Value& answer) {
                                  const auto decorator = weak.lock();
                                  if (!decorator || !answer.isDictionary()) return;
                                  // The answer must hold an array of dictionaries under "result".
                                  // Anything other than an array ends here with nothing sent,
                                  // while a single entry that is not a dictionary is skipped and
                                  // the rest still go out.
                                  const auto& result = answer["result"];
                                  const auto* files = result.asArray();
                                  if (!files) return;
                                  for (const auto& entry : *files) {
                                    if (!entry.isDictionary()) continue;
                                    IMNetDiskFileHelper::sharedInstance()->sendNetDiskFile(
                                        IMNetDiskFile::fromJSONDictionary(entry), decorator->conversation());
                                  }
                                });
}

// Two separate limits apply. A shake goes out when more than kShakeInterval seconds have passed
// since the last one; a gap of exactly that length is still refused. A refused tap shows the
// notice, but at most once per kShakeNoticeInterval, so fast tapping does not pile up toasts.
// Refused taps leave lastShakingTime_ alone, so tapping on does not prolong the wait.
void ChatInputDecorator::chatInputViewShakingwindow() {
  const std::uint64_t now = nowSeconds();
  if (now - lastShakingTime_ > kShakeInterval) {
    lastShakingTime_ = now;
    if (messageStrategy_) messageStrategy_->sendCustomMessage("SHAKE_WINDOW", "");
  } else if (now - lastNoticeTime_ > kShakeNoticeInterval) {
    toast(localized("MessageViewController_ShakeWindow_Too_Frequently"));
    lastNoticeTime_ = now;
  }
}

// In a group the members are fetched first and the page opens from the success callback, although
// the callback takes no member data; when the fetch fails, nothing opens. A one-to-one chat goes
// on directly with the peer's uid.
void ChatInputDecorator::goVideoConferencePage(const std::string& url) {
  if (isGroupChat()) {
    std::weak_ptr<ChatInputDecorator> weak = self();
    ChatInputSDK::shared()->getFirstMembers(
        conversation()->groupId(),
        [weak, url] {
          const auto decorator = weak.lock();
          if (!decorator) return;
          const auto current = UCManager::getCurrentUser();
          const auto user = current ? current->user() : nullptr;
          // A group has no single peer, so the current user's uid stands in. The {peerUid} and
          // {peerNickname} placeholders then receive that user's own data.
          decorator->goPageWithUid(user ? user->uid() : 0, url);
        },
        [](const plat::Error&) {});
    return;
  }
  goPageWithUid(peerUid(), url);
}

// Fills the placeholders of an address template with data of the looked-up user, the current user
// and the conversation, then opens it. With uid 42, "to={peerUid}" becomes "to=42".
void ChatInputDecorator::goPageWithUid(std::uint64_t uid, const std::string& url) {
  std::weak_ptr<ChatInputDecorator> weak = self();
  ChatInputSDK::shared()->userInfoWithUid(
      uid, [weak, uid, url](const std::shared_ptr<UCUser>& user, bool failed) {
        const auto decorator = weak.lock();
        if (!decorator) return;
        const auto conversation = decorator->conversation();
        const auto current = UCManager::getCurrentUser();
        const auto me = current ? current->user() : nullptr;
        // Missing objects become empty strings, so the check below can cover them together and the
        // log can still print them.
        const std::string peerUidText = user ? std::to_string(static_cast<long long>(user->uid())) : "";
        const std::string peerNickname = user ? user->nickName() : "";
        const std::string selfNickname = me ? me->nickName() : "";
        const std::string convId = conversation ? conversation->conversationID() : "";
        const std::string gid =
            decorator->isGroupChat() ? std::to_string(static_cast<long long>(conversation->groupId())) : "";
        // gid is left out of this check because it is rightly empty outside groups; its
        // placeholder is then replaced by nothing.
        if (!user || failed || peerUidText.empty() || peerNickname.empty() || selfNickname.empty() ||
            convId.empty()) {
          ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] gopage error: {} {}  page:{} peerUid:{} convid:{}", uid,
                        failed ? "lookup failed" : "", url, peerUidText, convId);
          return;
        }
        // Decoding comes first so that a template whose braces arrived escaped, as in "%7Bgid%7D",
        // shows "{gid}" again and can be matched below. The values go in after this step, already
        // encoded; put in earlier, they would be decoded along with the template.
        std::string address = addPercentEscapes(removePercentEscapes(url));
        replaceAll(address, "{gid}", zxu_URLEncodedString(gid));
        replaceAll(address, "{convid}", zxu_URLEncodedString(convId));
        replaceAll(address, "{peerUid}", zxu_URLEncodedString(peerUidText));
        replaceAll(address, "{selfNickname}", zxu_URLEncodedString(selfNickname));
        replaceAll(address, "{peerNickname}", zxu_URLEncodedString(peerNickname));
        ZXU_LOG_INFO("[zad.av.uvariz.ed.ui] gopage:{}", address);
        KQPWendel::instance()->goPage(
            plat::Value::dictionary({{kSourceKey, plat::Value(decorator->controller())}}), address);
      });
}
