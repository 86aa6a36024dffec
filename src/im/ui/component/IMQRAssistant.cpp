/*
 * Turns QR requests into container events, and their answers into callbacks, toasts and pushed
 * pages. An asynchronous request stores its callback under the mutex before firing its event; the
 * answer is moved to the main thread, where stored callbacks are copied out and run with the mutex
 * released. Decoded text ends in act, which picks one handler by the kind of code. The group and
 * official-account handlers first ask for what the user already has and search only when that
 * gives nothing. A shared_ptr must own the instance, because delayed and asynchronous work holds
 * it through shared_from_this.
 */
#include "im/ui/component/IMQRAssistant.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <vector>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "im/sdk/qrlogin/IMSQRCodeNetwork.h"
#include "im/ui/component/IMEQRCodeModel.h"
#include "im/ui/component/IMGroupQRCodeViewController.h"
#include "im/ui/component/IMQRCodeLoginViewController.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScanTextViewController.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/NavigationController.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

// For "  ab " the first non-blank is at 2 and the last at 3, so two characters are kept. Text of
// blanks alone returns early, because npos as a start position would make substr throw.
std::string trimmed(const std::string& text) {
  const char* blanks = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Empty text needs its own test, since all_of is true for an empty range. Length is not limited,
// so text that passes here can still be too large for decimalValue.
bool isDecimal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole text must be one number: "12ab" stops at the a, short of the end, and gives nothing.
// Empty text, a sign or a value above 2^64-1 also gives nothing, without an exception. Leading
// zeros are accepted, so "007" is 7.
std::optional<std::uint64_t> decimalValue(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Scanned content as it may be logged: a query can carry tokens, so it is left out.
std::string loggable(const std::string& content) {
  // Without a question mark find returns npos, and substr then keeps the whole text.
  return content.substr(0, content.find('?'));
}

// Works byte by byte, so "a%20b" becomes "a b". A malformed escape, such as the end of "100%", is
// copied unchanged, and a plus sign stays a plus sign.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound still admits an escape that ends the text: in "%41" i is 0 and 0 + 2 is below the
    // size 3. Both digits are checked first because stoi throws when it finds no hex digit.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      // Together with the loop's own step this moves three characters on, past the whole escape.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The value stays a floating-point duration until the cast, so 1.8 is not cut to 1 second on the
// way.
plat::Duration seconds(double value) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(value));
}

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// An empty message is a valid way to show nothing; the login failure path uses it for error codes
// that have no text.
void showIn(const plat::ViewControllerPtr& page, const std::string& message) {
  if (!page || message.empty()) return;
  QYVToastHud::instance()->show(true, message, page->view());
}

// The dictionaries of a synchronous trigger's answer.
std::vector<plat::Value> answersOf(const plat::Value& answers) {
  std::vector<plat::Value> found;
  // An answer that is not an array gives an empty list, which callers treat the same as no
  // success.
  if (const auto* list = answers.asArray())
    for (const auto& answer : *list)
      if (answer.isDictionary()) found.push_back(answer);
  return found;
}

// False means nothing was pushed: the page is null or outside a navigation stack, or there is no
// next page. Callers that need an error message test this one result instead of checking each
// cause.
bool push(const plat::ViewControllerPtr& page, const plat::ViewControllerPtr& next) {
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation || !next) return false;
  navigation->pushViewController(next, true);
  return true;
}

std::shared_ptr<KQPWendel> wendel() {
  return KQPWendel::instance();
}

}  // namespace

IMQRAssistant::IMQRAssistant() {
  registerQRCodeCompoment();
}

IMQRAssistant::~IMQRAssistant() {
  unregisterQRCodeCompoment();
}

std::shared_ptr<IMQRAssistant> IMQRAssistant::shared() {
  return plat::SharedInstance<IMQRAssistant>::get();
}

void IMQRAssistant::setShared(std::shared_ptr<IMQRAssistant> assistant) {
  plat::SharedInstance<IMQRAssistant>::set(std::move(assistant));
}

// A null page still gives a dictionary with the key present and a null value, so pageOf can be
// asked in either case.
plat::Value IMQRAssistant::contextFor(const plat::ViewControllerPtr& page) {
  return plat::Value::dictionary({{kContextPageKey, page ? plat::Value(page) : plat::Value()}});
}

plat::ViewControllerPtr IMQRAssistant::pageOf(const plat::Value& context) {
  return context[kContextPageKey].as<plat::ViewController>();
}

// Takes the mutex itself, and std::mutex is not recursive, so a caller must not already hold it.
bool IMQRAssistant::isScanMode() const {
  std::lock_guard lock(mutex_);
  return startScanResBlock_ != nullptr;
}

void IMQRAssistant::setView(const plat::ViewPtr& view) {
  std::lock_guard lock(mutex_);
  // Held weakly: setting the view does not keep it alive, and it may be gone by the time a search
  // fails.
  view_ = view;
}

std::optional<IMSGroup> IMQRAssistant::groupInfo() const {
  std::lock_guard lock(mutex_);
  return groupInfo_;
}

// ---- requests

void IMQRAssistant::startScanWithContext(const plat::ViewControllerPtr& page, BoolBlock result) {
  {
    // The block ends the lock before the event is fired. An answer delivered on this same thread
    // would lock the mutex again in processOnMain and deadlock if it were still held.
    std::lock_guard lock(mutex_);
    startScanResBlock_ = std::move(result);
    isQRCodeResBlock_ = nullptr;
    decodeQRCodeResBlock_ = nullptr;
  }
  wendel()->triggerEvent(contextFor(page), "qrcode_scan", plat::Value());
}

// Leaves the callbacks alone, so the answer to a rescan goes to the callback of the scan already
// under way.
void IMQRAssistant::restarScanWithViewController(const plat::ViewControllerPtr& page) {
  wendel()->triggerEvent(contextFor(page), "qrcode_rescan", plat::Value());
}

void IMQRAssistant::isQRCode(const plat::Image& image, BoolBlock result) {
  {
    std::lock_guard lock(mutex_);
    isQRCodeResBlock_ = std::move(result);
    startScanResBlock_ = nullptr;
    decodeQRCodeResBlock_ = nullptr;
  }
  // A probe opens no page, so it sends no context; its answer goes only to the callback.
  wendel()->triggerEvent(plat::Value(), "qrcode_decode",
                         plat::Value::dictionary({{"image", plat::ImageObject::value(image)}}));
}

void IMQRAssistant::decodeQRCode(const plat::Image& image, const plat::ViewControllerPtr& page,
                                 DecodeBlock result) {
  {
    std::lock_guard lock(mutex_);
    // Decode mode is recognised by this callback being set, so an empty one leaves all three modes
    // off and the answer is ignored.
    decodeQRCodeResBlock_ = std::move(result);
    isQRCodeResBlock_ = nullptr;
    startScanResBlock_ = nullptr;
  }
  wendel()->triggerEvent(contextFor(page), "qrcode_decode",
                         plat::Value::dictionary({{"image", plat::ImageObject::value(image)}}));
}

void IMQRAssistant::encodeQRCodeImage(const std::string& content, plat::Size size, ImageBlock result) {
  {
    std::lock_guard lock(mutex_);
    encodeQRCodeResBlock_ = std::move(result);
    // Image answers carry no mark of who asked. Dropping the page callback here makes the next one
    // belong to this encode request.
    getPageResBlock_ = nullptr;
  }
  wendel()->triggerEvent(
      plat::Value(), "qrcode_encode",
      plat::Value::dictionary({{"content", content}, {"width", size.width}, {"height", size.height}}));
}

bool IMQRAssistant::isQRCode(const plat::Image& image) {
  const auto answers = answersOf(
      wendel()->triggerEventSync(plat::Value(), "qrcode_decode_sync",
                                 plat::Value::dictionary({{"image", plat::ImageObject::value(image)}})));
  // With several answers the last one decides; with none the image counts as no QR code.
  return !answers.empty() && answers.back()["result"].boolValue();
}

void IMQRAssistant::decodeQRCode(const plat::Image& image, const plat::ViewControllerPtr& page) {
  const plat::Value context = contextFor(page);
  const auto answers = answersOf(wendel()->triggerEventSync(
      context, "qrcode_decode_sync", plat::Value::dictionary({{"image", plat::ImageObject::value(image)}})));
  // Each answer is acted on separately, so two successes open two targets. This path goes through
  // decodePrecessWithContent and therefore never starts a QR login.
  for (const auto& answer : answers) {
    if (answer["result"].boolValue())
      decodePrecessWithContent(answer["content"].stringValue(), context);
    else
      showIn(page, text("IMQRAssistant_decode_error"));
  }
}

plat::Image IMQRAssistant::encodeQRCodeImage(const std::string& content, plat::Size size) {
  const auto answers = answersOf(wendel()->triggerEventSync(
      plat::Value(), "qrcode_encode_sync",
      plat::Value::dictionary({{"content", content}, {"width", size.width}, {"height", size.height}})));
  // A later success replaces an earlier one, while a success without a usable image leaves the
  // previous image in place.
  plat::Image image;
  for (const auto& answer : answers)
    if (answer["result"].boolValue())
      if (const auto made = plat::ImageObject::imageFrom(answer["image"])) image = *made;
  return image;
}

// ---- answers

plat::Value IMQRAssistant::qrcodeEventProcess(const plat::Value& caller, const plat::Value& param) {
  // On the main thread the answer is handled before this returns; otherwise it is queued and
  // handled later. The return value is null both ways and says nothing about the outcome.
  if (plat::isMainThread()) {
    processOnMain(caller, param);
  } else {
    // The asynchronous decode answers on the container's event queue; its page work is UI work.
    plat::DispatchQueue::main()->async(
        [self = shared_from_this(), caller, param] { self->processOnMain(caller, param); });
  }
  return {};
}

void IMQRAssistant::processOnMain(const plat::Value& caller, const plat::Value& param) {
  BoolBlock scan, probe;
  bool decoding = false;
  {
    // The callbacks are copied so that they can run unlocked. One of them may start a new request,
    // which takes the same mutex.
    std::lock_guard lock(mutex_);
    scan = startScanResBlock_;
    probe = isQRCodeResBlock_;
    decoding = decodeQRCodeResBlock_ != nullptr;
  }
  const bool result = param["result"].boolValue();
  const std::string content = param["content"].stringValue();
  // Scan mode is tested first. Its callback is not cleared after a success, so further scans
  // report to the same caller.
  if (scan) {
    if (param.isNull()) return;
    // The caller hears the result before act pushes anything, so whatever it does in the callback
    // precedes the next page.
    scan(result);
    if (result) {
      ZXU_LOG_INFO("QR scan: {}", loggable(content));
      act(content, caller, true);
    } else {
      ZXU_LOG_ERROR("扫描失败");
      showIn(pageOf(caller), text("IMQRAssistant_scan_error"));
    }
    return;
  }
  // Neither scanning nor decoding: only a probe can be waiting, and it gets the plain result
  // without any page or toast.
  if (!decoding) {
    if (!param.isNull() && probe) probe(result);
    return;
  }
  if (param.isNull()) return;
  if (result) {
    decodePrecessWithContent(content, caller);
  } else {
    ZXU_LOG_ERROR("解码失败");
    showIn(pageOf(caller), text("IMQRAssistant_decode_error"));
  }
}

void IMQRAssistant::qrcodeEventProcessImage(const plat::Value&, const plat::Value& param) {
  if (plat::isMainThread()) {
    processImageOnMain(param);
  } else {
    plat::DispatchQueue::main()->async(
        [self = shared_from_this(), param] { self->processImageOnMain(param); });
  }
}

void IMQRAssistant::processImageOnMain(const plat::Value& param) {
  // A failed encode reaches neither callback.
  if (!param["result"].boolValue()) return;
  // A success whose image cannot be read still goes on, with an empty image.
  const plat::Image image = plat::ImageObject::imageFrom(param["image"]).value_or(plat::Image());
  ImageBlock encode;
  PageBlock pageBlock;
  std::optional<IMSGroup> group;
  {
    std::lock_guard lock(mutex_);
    encode = encodeQRCodeResBlock_;
    pageBlock = getPageResBlock_;
    group = groupInfo_;
  }
  // The encode callback wins when both are set, so one answer never serves two requests.
  if (encode) {
    encode(image);
  } else if (pageBlock) {
    // The name and number come from the last group found by the synchronous page builder; before
    // any such build they are 0 and an empty name.
    pageBlock(makeGroupPage(image, group ? group->groupId : 0, group ? group->name : std::string()));
  }
}

// ---- acting on content

void IMQRAssistant::decodePrecessWithContent(const std::string& content, const plat::Value& context) {
  act(content, context, false);
}

// The model classifies the text, and fromScan matters only for logins: a login code found in a
// picture is logged and dropped, while one from the scanner starts the login. A kind without a
// case does nothing.
void IMQRAssistant::act(const std::string& content, const plat::Value& context, bool fromScan) {
  const IMEQRCodeModel model(content);
  switch (model.QRCodeType()) {
    case IMEQRCodeModel::kLogin:
      if (fromScan)
        qrCodeSendInfoWithChannelId(model.QRCodeID(), context);
      else
        ZXU_LOG_INFO("当前解析登录不处理");
      break;
    case IMEQRCodeModel::kPerson:
      addNewFriendHandler(pageOf(context), model.QRCodeID());
      break;
    case IMEQRCodeModel::kGroup:
      addGroupWithCodeId(model.QRCodeID(), context);
      break;
    case IMEQRCodeModel::kOfficialAccount:
      addPublicAccountHandler(pageOf(context), model.QRCodeID());
      break;
    case IMEQRCodeModel::kWebAddress:
      jumpWebViewController(content, context);
      break;
    case IMEQRCodeModel::kText:
      jumpTextViewController(content, context);
      break;
    default:
      break;
  }
}

void IMQRAssistant::qrCodeSendInfoWithChannelId(const std::optional<std::string>& channelId,
                                                const plat::Value& context) {
  const auto page = pageOf(context);
  // Shared by the early refusal and the SDK's error callback. The page is scheduled to close even
  // when the message is empty.
  const auto failed = [self = shared_from_this(), page](const std::string& message) {
    showIn(page, message);
    ZXU_LOG_ERROR("fail");
    self->popBackAfter(page, kErrorPopDelay);
  };
  // The id becomes part of the channel's address: anything but a plain id is no login code.
  if (!channelId || !IMSQRCodeNetwork::isValidChannelId(*channelId)) {
    failed(text("IMQRAssistant_login_noid"));
    return;
  }
  // Copied because the callbacks may run after the caller's optional is gone.
  const std::string channel = *channelId;
  IMSComponentSDK::shared()->startQRCodeLogin(
      channel,
      [page, context, channel](const std::string& icon, const std::string& appName) {
        const auto login = std::make_shared<IMQRCodeLoginViewController>();
        login->setChannelId(channel);
        login->setContext(context);
        login->setIconUrl(icon);
        login->infoLab()->setText(appName);
        push(page, login);
      },
      [failed](const plat::Error& error) {
        // Errors without a readable body get an empty code, match none of the cases below and so
        // show no text.
        const auto body = vxr_VQJErrorInfo(error);
        const std::string code = body ? body->code : std::string();
        std::string key;
        if (code == "IMT/CHANNEL_NOT_FOUND" || code == IMSQRCodeNetwork::kInvalidChannelCode)
          key = "IMQRAssistant_login_noid";
        else if (code == IMSQRCodeNetwork::kRequestErrorCode)
          key = "IMQRAssistant_login_badrequest";
        else if (code == "IMSQRCODE_NONENET")
          key = "IMQRAssistant_login_nonet";
        failed(key.empty() ? std::string() : text(key));
      });
}

void IMQRAssistant::addNewFriendHandler(const plat::ViewControllerPtr& page,
                                        const std::optional<std::string>& friendId) {
  // The id goes into a page address: only a decimal user id is taken.
  if (!page || !friendId || trimmed(*friendId).empty() || !isDecimal(*friendId)) {
    notifyAddNewFriendError(page, std::nullopt);
    return;
  }
  // The lambdas below keep this copy, since the reference passed in may not outlive the request.
  const std::string id = *friendId;
  const auto self = shared_from_this();
  IMSComponentSDK::shared()->getFriendList(
      [self, page, id](const std::vector<IMSFriend>& friends) {
        // The list is searched off the main thread, and every page step below goes back to the
        // main queue.
        plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([self, page, id, friends] {
          const auto found = std::find_if(friends.begin(), friends.end(),
                                          [&](const IMSFriend& item) { return item.uri == id; });
          // Not a friend yet, so the person's home page opens instead of a chat. Ids are compared
          // as text: "007" does not match a friend stored as "7".
          if (found == friends.end()) {
            plat::DispatchQueue::main()->async([page, id] {
              wendel()->goPage(contextFor(page), kPersonHomePage + plat::percentEscapeQueryValue(id));
            });
            return;
          }
          const auto conversation = IMSComponentSDK::shared()->getConversation(found->convId);
          plat::DispatchQueue::main()->async([self, page, conversation] {
            const auto chat = conversation
                                  ? IMScreens::shared().messageViewController(conversation, plat::Value())
                                  : nullptr;
            // One test covers a missing conversation, a missing chat page and a page that has left
            // its navigation stack.
            if (!push(page, chat)) self->notifyAddNewFriendError(page, std::nullopt);
          });
        });
      },
      [self, page](const plat::Error& error) {
        plat::DispatchQueue::main()->async(
            [self, page, error] { self->notifyAddNewFriendError(page, error); });
      });
}

void IMQRAssistant::addGroupWithCodeId(const std::optional<std::string>& codeId, const plat::Value& context) {
  // Without an id nothing happens: no toast, and the page stays.
  if (!codeId) return;
  const std::string id = *codeId;
  const auto page = pageOf(context);
  const auto self = shared_from_this();
  const auto sdk = IMSComponentSDK::shared();
  // Set by reference inside the callback and read straight after the call, so this depends on
  // getGroup answering before it returns. An id that is not a number skips the lookup and goes to
  // the search.
  bool member = false;
  if (const auto gid = decimalValue(id)) {
    sdk->getGroup(
        *gid,
        [&](const IMSGroup&) {
          member = true;
          const auto conversation = sdk->getConversationByGroup(id);
          push(page, IMScreens::shared().messageViewController(conversation, plat::Value()));
        },
        [](const plat::Error&) {});
  }
  // A member already has the chat on screen; searching as well would push a second page over it.
  if (member) return;
  sdk->searchGroup(
      id, 0, 0, 20,
      [self, page](const plat::Value& items) {
        // Only the first hit is used, even if the search finds more.
        if (items.isArray() && items.size() > 0) {
          push(page, IMScreens::shared().groupDetailInfoViewController(items[0]));
          return;
        }
        showIn(page, text("IMSDK/GROUP_NOT_FOUND"));
        // The message stays readable for 2 seconds before the page closes. Unlike the person and
        // account errors, this leaves the scan callback set.
        self->popTopAfter(page, kGroupErrorPopDelay);
      },
      [self, page](const plat::Error& error) {
        showIn(page, imsdkErrorDescription(error));
        self->popTopAfter(page, kGroupErrorPopDelay);
      });
}

void IMQRAssistant::addPublicAccountHandler(const plat::ViewControllerPtr& page,
                                            const std::optional<std::string>& publicId) {
  // Digits alone are not enough: 18446744073709551616 passes isDecimal but is one above the 64-bit
  // limit, so it is refused like a missing id.
  const auto pspId = publicId && isDecimal(*publicId) ? decimalValue(*publicId) : std::nullopt;
  if (!page || !pspId) {
    notifyPublicError(page, std::nullopt);
    return;
  }
  const auto self = shared_from_this();
  const auto sdk = IMSComponentSDK::shared();
  // Captured by reference and tested right after the call, which requires getOfficialAccount to
  // answer before it returns.
  bool followed = false;
  sdk->getOfficialAccount(
      *pspId,
      [&](const IMSOfficialAccount& account) {
        // Set before the chat is built, so a followed account whose chat cannot open ends with the
        // error and not with its detail page.
        followed = true;
        const auto conversation = sdk->getConversation(account.converId);
        const auto chat =
            conversation ? IMScreens::shared().messageViewController(conversation, plat::Value()) : nullptr;
        if (chat) chat->setHidesBottomBarWhenPushed(true);
        if (!push(page, chat)) notifyPublicError(page, std::nullopt);
      },
      [](const plat::Error&) {});
  if (followed) return;
  // Reached only for an account the user does not follow. The list holds one id, so the first
  // entry is the one shown.
  sdk->getOfficialAccounts(
      {*pspId},
      [self, page](const std::vector<IMSOfficialAccount>& accounts) {
        if (accounts.empty()) {
          self->notifyPublicError(page, std::nullopt);
          return;
        }
        const auto detail = IMScreens::shared().publicAccountDetailViewController(accounts.front().pspId,
                                                                                  accounts.front().name);
        if (detail) detail->setHidesBottomBarWhenPushed(true);
        push(page, detail);
      },
      [self, page](const plat::Error& error) { self->notifyPublicError(page, error); });
}

void IMQRAssistant::jumpWebViewController(const std::string& content, const plat::Value& context) {
  ZXU_LOG_INFO("QR web address: {}", loggable(content));
  const std::string address = content.empty() ? "http://" : content;
  // The web component decides what the page may reach: a scanned address is no trusted page.
  const std::string url = plat::percentEscape(percentDecoded(address), "-._~:/?#[]@!$&'()*+,;=");
  // The context is rebuilt from the page alone, so other entries of the incoming context do not
  // reach the web page.
  wendel()->goPage(contextFor(pageOf(context)), url);
}

void IMQRAssistant::jumpTextViewController(const std::string& content, const plat::Value& context) {
  ZXU_LOG_INFO("QR text: {}", loggable(content));
  const auto page = std::make_shared<IMScanTextViewController>();
  // Empty content is shown as a single space, so the page never receives an empty text.
  page->setText(content.empty() ? " " : content);
  push(pageOf(context), page);
}

void IMQRAssistant::notifyAddNewFriendError(const plat::ViewControllerPtr& page,
                                            const std::optional<plat::Error>& error) {
  // An SDK error is described in its own words; without one the person counts as not found.
  showIn(page, error ? imsdkErrorDescription(*error) : text("IMF/FRIEND_NOT_FOUND"));
  // Outside scan mode the page belongs to whoever asked for the decode, so it stays open and only
  // the message appears.
  if (!isScanMode()) return;
  popBackAfter(page, kErrorPopDelay);
  // Locked only now, because isScanMode takes the same mutex. Clearing the callback ends scan mode
  // at once, before the delayed close runs.
  std::lock_guard lock(mutex_);
  startScanResBlock_ = nullptr;
}

void IMQRAssistant::notifyPublicError(const plat::ViewControllerPtr& page,
                                      const std::optional<plat::Error>& error) {
  showIn(page, error ? imsdkErrorDescription(*error) : text("IMQRAssistant_officeacount_not_exsit"));
  // The same rule as for a person: only a scan closes its page and ends scan mode, while a decode
  // just shows the message.
  if (!isScanMode()) return;
  popBackAfter(page, kErrorPopDelay);
  std::lock_guard lock(mutex_);
  startScanResBlock_ = nullptr;
}

void IMQRAssistant::popBack(const plat::ViewControllerPtr& page) {
  if (!page) return;
  // Late, after the error has been read: the scanning page goes, not a page opened over it.
  if (page->navigationController()) {
    qyv_closeViewControllerIfOnStack(*page, true);
  } else {
    qyv_popViewControllerAnimated(*page, true, nullptr);
  }
}

void IMQRAssistant::popBackAfter(const plat::ViewControllerPtr& page, double delay) {
  // Held weakly so the delay does not keep a dismissed page alive. If the page is gone by then, or
  // was null from the start, nothing is closed.
  const std::weak_ptr<plat::ViewController> weak = page;
  plat::DispatchQueue::main()->after(seconds(delay), [self = shared_from_this(), weak] {
    if (const auto target = weak.lock()) self->popBack(target);
  });
}

void IMQRAssistant::popTopAfter(const plat::ViewControllerPtr& page, double delay) {
  const std::weak_ptr<plat::ViewController> weak = page;
  // Closes the page only if it is still on a stack, with no fallback for a page outside one, which
  // is where it differs from popBack.
  plat::DispatchQueue::main()->after(seconds(delay), [weak] {
    if (const auto target = weak.lock()) qyv_closeViewControllerIfOnStack(*target, true);
  });
}

// ---- the group QR-code page

std::shared_ptr<IMGroupQRCodeViewController> IMQRAssistant::makeGroupPage(const plat::Image& image,
                                                                          std::uint64_t gid,
                                                                          const std::string& name) {
  auto page = std::make_shared<IMGroupQRCodeViewController>();
  page->groupQRCodeAvatar()->setImage(image);
  page->setUpViewWithGroupId(gid, name);
  return page;
}

plat::ViewControllerPtr IMQRAssistant::getPageWithQRCodeType(long type, const std::string& qrCodeId) {
  if (type != IMEQRCodeModel::kGroup) return nullptr;
  const auto gid = decimalValue(qrCodeId);
  // Filled by reference during getGroup and read right after it, so the lookup must answer before
  // it returns.
  std::optional<IMSGroup> found;
  if (gid)
    IMSComponentSDK::shared()->getGroup(
        *gid, [&](const IMSGroup& group) { found = group; }, [](const plat::Error&) {});
  // Only a found group is stored; after a failed lookup groupInfo still reports the earlier one.
  if (found) {
    std::lock_guard lock(mutex_);
    groupInfo_ = found;
  }
  // For the id 123 the encoded text is the short-link prefix followed by "group/123". No width or
  // height is sent here.
  const auto answers = answersOf(wendel()->triggerEventSync(
      plat::Value(), "qrcode_encode_sync",
      plat::Value::dictionary({{"content", IMEQRCodeModel::shortLinkPrefix() + "group/" + qrCodeId}})));
  // Stays null when no answer succeeds; with several successes the last page built is returned.
  plat::ViewControllerPtr page;
  for (const auto& answer : answers) {
    if (!answer["result"].boolValue()) continue;
    const plat::Image image = plat::ImageObject::imageFrom(answer["image"]).value_or(plat::Image());
    // A group the user is not in still shows its own code, under its number.
    page = found ? makeGroupPage(image, found->groupId, found->name)
                 : makeGroupPage(image, gid.value_or(0), qrCodeId);
  }
  return page;
}

void IMQRAssistant::getPageWithQRCodeType(long type, const std::string& qrCodeId, PageBlock result) {
  if (type == IMEQRCodeModel::kGroup) {
    {
      // Stored before the lookup starts, because getGroupQRCodeImageFromServer takes the callback
      // from this field and not from an argument.
      std::lock_guard lock(mutex_);
      getPageResBlock_ = std::move(result);
    }
    getGroupQRCodeVC(qrCodeId);
    return;
  }
  // No other kind has a page: the caller hears so at once rather than never.
  {
    std::lock_guard lock(mutex_);
    getPageResBlock_ =
        (type == IMEQRCodeModel::kPerson || type == IMEQRCodeModel::kOfficialAccount) ? result : nullptr;
  }
  // Called with the mutex released, so the callback may make a new request at once.
  if (result) result(nullptr);
}

void IMQRAssistant::getGroupQRCodeVC(const std::string& groupId) {
  // A blank id ends here without calling back.
  if (trimmed(groupId).empty()) return;
  const auto self = shared_from_this();
  const auto sdk = IMSComponentSDK::shared();
  // An optional and not an empty string, so a group with an empty name still counts as found. As
  // above, getGroup must answer before it returns.
  std::optional<std::string> name;
  if (const auto gid = decimalValue(groupId))
    sdk->getGroup(
        *gid, [&](const IMSGroup& group) { name = group.name; }, [](const plat::Error&) {});
  // A group the user is in needs no search.
  if (name) {
    getGroupQRCodeImageFromServer(groupId, name);
    return;
  }
  sdk->searchGroup(
      groupId, 0, 0, 20,
      [self, groupId](const plat::Value& items) {
        // Only the name comes from the first hit; the code is still made for the id that was asked
        // for.
        if (items.isArray() && items.size() > 0)
          self->getGroupQRCodeImageFromServer(groupId, items[0]["name"].stringValue());
        else
          self->getGroupQRCodeImageFromServer(groupId, std::nullopt);
      },
      [self, groupId](const plat::Error& error) {
        // The view is taken out under the lock and the toast shown after it is released. The null
        // name passed on then gives the caller a null page.
        plat::ViewPtr view;
        {
          std::lock_guard lock(self->mutex_);
          view = self->view_.lock();
        }
        if (view) QYVToastHud::instance()->show(true, imsdkErrorDescription(error), view);
        self->getGroupQRCodeImageFromServer(groupId, std::nullopt);
      });
}

void IMQRAssistant::getGroupQRCodeImageFromServer(const std::string& groupId,
                                                  const std::optional<std::string>& groupName) {
  PageBlock block;
  {
    std::lock_guard lock(mutex_);
    block = getPageResBlock_;
  }
  // No name means no lookup found the group, so the caller gets a null page and nothing is
  // encoded.
  if (!groupName || groupId.empty()) {
    if (block) block(nullptr);
    return;
  }
  const auto answers = answersOf(wendel()->triggerEventSync(
      plat::Value(), "qrcode_encode_sync",
      plat::Value::dictionary({{"content", IMEQRCodeModel::shortLinkPrefix() + "group/" + groupId}})));
  // The callback runs once for each successful answer, and not at all when every answer failed. An
  // id that is not a number is shown as group 0 under the found name.
  for (const auto& answer : answers) {
    if (!answer["result"].boolValue()) continue;
    const auto page = makeGroupPage(plat::ImageObject::imageFrom(answer["image"]).value_or(plat::Image()),
                                    decimalValue(groupId).value_or(0), *groupName);
    if (block) block(page);
  }
}
