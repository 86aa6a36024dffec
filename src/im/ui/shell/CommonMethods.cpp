/*
 * Gathers small stateless helpers that the IM screens share. Contact actions try the device helper
 * and report a refusal as a toast; address opening splits events from pages; error texts are
 * chosen from the REST code, the error's domain and the network state. Texts come through
 * IMBundleManager and navigation goes through KQPWendel.
 */
#include "im/ui/shell/CommonMethods.h"

#include <algorithm>
#include <cctype>

#include "container/KQPComponentBase.h"
#include "container/KQPPageUri.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/device/ZXUDeviceHelper.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "platform/notify/Reachability.h"
#include "rest/NSError+VXRHelper.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {
// Fills the number or address into the localised message. The title is passed along too, but
// showFailAlertViewTitle() drops it.
void refused(const char* titleKey, const char* messageKey, const std::string& what) {
  CommonMethods::showFailAlertViewTitle(IMBundleManager::localizedText(titleKey),
                                        imui::formatText(IMBundleManager::localizedText(messageKey), {what}));
}
}  // namespace

void CommonMethods::dial(const std::string& number) {
  if (!zxu_dialPhone(number))
    refused("CommonMethods_alert_Title_DialUpFails", "CommonMethods_alert_Msg_DialUpFails", number);
}

void CommonMethods::sendMessage(const std::string& number) {
  if (!zxu_sendSMS(number))
    refused("CommonMethods_alert_Title_SendMessageFails", "CommonMethods_alert_Msg_SendMessageFails", number);
}

void CommonMethods::sendEmail(const std::string& address) {
  if (!zxu_sendEMail(address))
    refused("CommonMethods_alert_Title_SendMailFails", "CommonMethods_alert_Msg_SendMailFails", address);
}

void CommonMethods::showFailAlertViewTitle(const std::string& /*title*/, const std::string& message) {
  QYVToastHud::instance()->show(true, message);
}

// False when nobody is signed in, whatever uid is asked about, so an absent user never matches 0.
bool CommonMethods::isMySelf(std::uint64_t uid) {
  auto current = UCManager::getCurrentUser();
  auto user = current ? current->user() : nullptr;
  return user && user->uid() == uid;
}

// The hint affects only the toast; the result is the same either way.
bool CommonMethods::isNetworkAvaible(bool showHint) {
  const bool reachable = plat::Reachability::shared()->isReachable();
  if (!reachable && showHint)
    QYVToastHud::instance()->show(true, IMBundleManager::localizedText("Common_msg_Network_DisConnect"));
  return reachable;
}

void CommonMethods::goPageWithContext(const plat::Value& context, const std::string& urlStr) {
  if (urlStr.starts_with("event://")) {
    auto uri = KQPPageUri::pageURIWithURL(urlStr);
    // An event address that is invalid or lacks a host or page is dropped silently and does not
    // fall through to page opening.
    if (!uri || !uri->isValid()) return;
    const auto host = uri->getPlugin();
    const auto page = uri->getPageName();
    if (!host || !page) return;
    KQPWendel::instance()->triggerOutsideEvent(context, *host + "/" + *page, uri->getParam());
    return;
  }
  // The cloud-disk sending page sends a file after the user only picks a recipient: content that
  // comes from messages does not open it.
  if (const auto uri = KQPPageUri::pageURIWithURL(urlStr); uri && uri->isValid()) {
    std::string page = uri->getPageName().value_or("");
    // Lower case lets "NetDisk_Select_List" match the name below as well. The unsigned char
    // parameter matters, because tolower is undefined for negative values.
    std::transform(page.begin(), page.end(), page.begin(), [](unsigned char c) { return std::tolower(c); });
    if (uri->getPlugin() == "zad.av.uvariz.ed" && page == "netdisk_select_list") {
      ZXU_LOG_INFO("[zad.av.uvariz.ed.ui] refused to open the cloud-disk sending page from content");
      return;
    }
  }
  KQPWendel::instance()->goPage(context, urlStr);
}

// Puts the insets at half the size, so they meet in the centre and the corners keep their shape:
// an image 40 wide and 30 high gets 15 at top and bottom and 20 at each side.
plat::Image CommonMethods::getResizableImage(const plat::Image& image) {
  const double v = image.height() / 2;
  const double h = image.width() / 2;
  return image.resizableImage(plat::Image::EdgeInsets{v, h, v, h}, plat::Image::ResizingMode::Stretch);
}

// Tokens come back in the order of the names. A name listed twice is observed twice, and an empty
// list gives no tokens.
std::vector<plat::NotificationCenter::Token> addObserverForNames(
    plat::NotificationCenter& center, const std::vector<std::string>& names,
    const plat::NotificationCenter::Block& block) {
  std::vector<plat::NotificationCenter::Token> tokens;
  tokens.reserve(names.size());
  for (const auto& name : names)
    tokens.push_back(center.addObserver(name, block));
  return tokens;
}

std::string imsdkErrorDescription(const plat::Error& error) {
  if (auto info = vxr_VQJErrorInfo(error)) {
    const std::string& code = info->code;
    // The code itself serves as the text key. hasText() is asked first because localizedText()
    // answers a missing key with the key, which would show the raw code to the user.
    if (!code.empty() && IMBundleManager::hasText(code)) return IMBundleManager::localizedText(code);
    return IMBundleManager::localizedText("IMSDK/NET_REQUEST_FAIL");
  }
  // The transport, data and SDK layers ("NSURLErrorDomain", "VXRCacheDaoErrorDomain", ...)
  // describe a failure for the log; a person reads why it failed: no network, or the request.
  const std::string_view suffix = "ErrorDomain";
  // Only errors without REST information get here. A description is shown as it is only when the
  // domain is neither empty nor ends in the suffix; "NSURLErrorDomain" gives the network text when
  // offline and the request text otherwise.
  if (error.domain.empty() || error.domain.ends_with(suffix) || error.localizedDescription().empty())
    return IMBundleManager::localizedText(plat::Reachability::shared()->isReachable()
                                              ? "IMSDK/NET_REQUEST_FAIL"
                                              : "Common_msg_Network_DisConnect");
  return error.localizedDescription();
}

// False for an error that carries no REST information, even when the code asked for is empty.
bool isEqualToErrorCode(const plat::Error& error, const std::string& code) {
  auto info = vxr_VQJErrorInfo(error);
  return info && info->code == code;
}

// A component that is not registered counts as the switch being off.
bool IMSIsCloseFriend() {
  auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component && component->getPropertyBool("im_close_friend", false);
}
