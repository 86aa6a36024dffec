#pragma once
// Common actions of the IM screens: dialling, text messages and mail, failure toasts, "is this
// me", the network check, opening page or event addresses and stretchable images; with the small
// extensions the screens share (several notification names at once, error texts, the
// friend-features switch).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"

class CommonMethods {
 public:
  static void dial(const std::string& number);
  static void sendMessage(const std::string& number);
  static void sendEmail(const std::string& address);
  // Shows the message as a queued toast; the title is not shown.
  static void showFailAlertViewTitle(const std::string& title, const std::string& message);
  static bool isMySelf(std::uint64_t uid);
  static bool isNetworkAvaible(bool showHint);
  // "event://<host>/<page>?…" raises the container event "<host>/<page>" with the query as its
  // parameter, through the container's door for outside content (which only lets listed events
  // through); any other address opens as a page, except the IM component's cloud-disk sending
  // page ("netdisk_select_list"), which outside content may not open.
  static void goPageWithContext(const plat::Value& context, const std::string& urlStr);
  static plat::Image getResizableImage(const plat::Image& image);
};

// -[NSNotificationCenter(Util) addObserver:selector:names:]: one observation per name.
std::vector<plat::NotificationCenter::Token> addObserverForNames(
    plat::NotificationCenter& center, const std::vector<std::string>& names,
    const plat::NotificationCenter::Block& block);

// NSError(IMSDKError): the user text of an IM SDK or REST error, and the code test.
std::string imsdkErrorDescription(const plat::Error& error);
bool isEqualToErrorCode(const plat::Error& error, const std::string& code);

// KQPWendel(IMSHelper): true when the component's "im_close_friend" switches friend features off.
bool IMSIsCloseFriend();
