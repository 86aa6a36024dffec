#include "social/appbox/AppCellService.h"

#include <cctype>

#include "container/KQPContentPages.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/http/NSDictionary+VXRDataLayer.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataCodec.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "foundation/device/ZXUSystemInfo.h"
#include "net/ModelRecords.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URL.h"
#include "platform/notify/Reachability.h"
#include "social/appbox/AppBoxManager.h"
#include "social/appbox/AppBoxUtil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
constexpr const char* kEventScheme = "event://";
// The placeholders as they stand in an escaped address.
constexpr const char* kAuthPlaceholder = "$%7Bauth%7D";
constexpr const char* kUckeyPlaceholder = "#uckey#";
constexpr double kShortNotice = 1.2;
constexpr double kLongNotice = 2;

std::shared_ptr<UCUser> signedInUser() {
  const auto current = UCManager::getCurrentUser();
  return current ? current->user() : nullptr;
}

std::string text(const std::optional<std::string>& value) {
  return value.value_or("");
}

// The note's loader: one client for the process.
std::shared_ptr<ZXUHttpRequestOperationManager>& noteClientSlot() {
  static std::shared_ptr<ZXUHttpRequestOperationManager> client;
  return client;
}
void resetNoteClient() {
  plat::DispatchQueue::main()->async([old = std::move(noteClientSlot())] {});
  noteClientSlot() = nullptr;
}
std::shared_ptr<ZXUHttpRequestOperationManager> noteClient() {
  if (!noteClientSlot()) noteClientSlot() = std::make_shared<ZXUHttpRequestOperationManager>();
  plat::ResetRegistry::addOnce<&resetNoteClient>();
  return noteClientSlot();
}

}  // namespace

// ---- base

plat::ViewPtr AppCellService::parentView() const {
  const auto parent = parentViewController.lock();
  return parent ? parent->view() : nullptr;
}

plat::Value AppCellService::sourceParam() const {
  const auto parent = parentViewController.lock();
  return Value::dictionary({{kSourceControllerKey, parent ? Value(parent) : Value()}});
}

// ---- component items

void ComponentAppCellService::openApp() {
  if (!appInfo) return;
  const auto user = signedInUser();
  const std::string uid = std::to_string(user ? user->uid() : 0);
  std::string address = text(appInfo->address);
  plat::text::replaceAll(address, "#uid#", uid);
  appInfo->address = address;
  plat::text::replaceAll(address, "{uid}", uid);
  appInfo->address = address;

  if (address.starts_with(kEventScheme)) {
    const std::string name = getEventName();
    if (!AppBoxEnvironment::isTrustedCatalogue()) {
      ZXU_LOG_WARN("组件名: 应用列表, the catalogue is not trusted: event {} not sent", name);
      return;
    }
    ZXU_LOG_INFO("组件名: 应用列表, event {} from the catalogue", name);
    KQPWendel::instance()->triggerOutsideEvent(sourceParam(), name, getEventParam());
    return;
  }
  const std::string escaped = AppCellUtil::escapedAddress(address);
  const auto container = KQPWendel::instance();
  const auto uri = KQPContentPages::mayOpen(escaped) ? KQPPageUri::pageURIWithURL(escaped) : nullptr;
  const auto page = uri ? container->getPage(uri) : nullptr;
  if (page && page->getController()) {
    container->goPage(sourceParam(), escaped);
    return;
  }
  AppBoxUtil::showNotice(parentView(), "", AppBoxUtil::localizedString("ConfigError"), kShortNotice);
}

std::string ComponentAppCellService::getEventName() const {
  std::string address = appInfo ? text(appInfo->address) : std::string();
  plat::text::replaceAll(address, kEventScheme, "");
  if (const auto mark = address.find('?'); mark != std::string::npos) address.resize(mark);
  return address;
}

plat::Value ComponentAppCellService::getEventParam() const {
  Value params = Value::dictionary();
  std::string address = appInfo ? text(appInfo->address) : std::string();
  plat::text::replaceAll(address, kEventScheme, "");
  const auto mark = address.find('?');
  if (mark == std::string::npos || mark + 1 == address.size()) return params;
  const std::string query = address.substr(mark + 1);
  std::size_t start = 0;
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string piece = query.substr(start, end - start);
    if (const auto equals = piece.find('=');
        equals != std::string::npos && piece.find('=', equals + 1) == std::string::npos)
      params.set(piece.substr(0, equals), piece.substr(equals + 1));
    start = end + 1;
  }
  return params;
}

// ---- modules

void ModuleAppCellService::openApp() {
  AppBoxUtil::showNotice(parentView(), "", AppBoxUtil::localizedString("ConfigError"), kShortNotice);
}

// ---- web apps

void WebAppCellService::openApp() {
  if (!appInfo || text(appInfo->address).empty()) return;
  const std::string outside = ABExternWebViewPage();
  std::string page;
  if (zxu_stringIsEmpty(outside)) {
    if (!plat::Reachability::shared()->isReachable()) {
      AppBoxUtil::showNotice(parentView(), "", AppBoxUtil::localizedString("NetworkBroken"), kShortNotice);
      return;
    }
    page = generateAuthStr(*appInfo->address);
  } else {
    page = outside + (outside.find('?') == std::string::npos ? "?" : "&") +
           "appurl=" + zxu_URLEncodedString(generateAuthStr(*appInfo->address));
  }
  KQPWendel::instance()->goPage(sourceParam(), page);
}

std::string WebAppCellService::generateAuthStr(const std::string& address) const {
  std::string result = AppCellUtil::escapedAddress(address);
  if (result.find(kAuthPlaceholder) == std::string::npos &&
      result.find(kUckeyPlaceholder) == std::string::npos)
    return result;
  const auto url = plat::URL::parse(result);
  if (!url || url->scheme() != "https" || url->host().empty()) {
    ZXU_LOG_WARN(
        "组件名: 应用列表, authorization is filled into https addresses only; the address opens unfilled");
    return result;
  }
  const std::string host = url->authority();
  plat::URLRequest request(url->scheme() + "://" + host + "/", "GET");
  ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
  const std::string authorization = request.valueForHTTPHeaderField("Authorization");
  if (authorization.empty()) return result;
  const std::string encoded = zxu_URLEncodedString(authorization);
  plat::text::replaceAll(result, kAuthPlaceholder, encoded);
  if (result.find(kUckeyPlaceholder) != std::string::npos) {
    const std::string key = "Authorization:" + encoded + ",request_uri=\"/\"" + ",host=\"" + host + "\"";
    plat::text::replaceAll(result, kUckeyPlaceholder, zxu_base64EncodedString(std::string_view(key)));
  }
  return result;
}

// ---- separate apps

void ThirdPartyAppCellService::openApp() {
  if (!appInfo) return;
  if (appInfo->isInstalled()) {
    const auto installed =
        ABUtil::getVersionByAppIdentifier(appInfo->platCfg ? text(appInfo->platCfg->packetName) : "");
    // A blank release name names no release, as for the download.
    auto released = appInfo->verInfo ? appInfo->verInfo->verName : std::nullopt;
    if (released && zxu_stringIsEmpty(*released)) released.reset();
    if (released && installed != released) {
      appDwonLoadStatus = kDiffers;
    } else {
      appDwonLoadStatus = kCurrent;
    }
  } else if (appDwonLoadStatus != kDownloading) {
    appDwonLoadStatus = kNotInstalled;
  }
  switch (appDwonLoadStatus) {
    case kCurrent:
      jumpApp();
      break;
    case kDownloading:
      AppBoxUtil::showNotice(parentView(), AppBoxUtil::localizedString("Downloading"), "", kLongNotice);
      break;
    case kNotInstalled:
      askForDownloadApp();
      break;
    case kDiffers:
      askForUpgradeApp();
      break;
    default:
      break;
  }
}

std::string ThirdPartyAppCellService::message(const std::string& note) const {
  const std::string version = appInfo && appInfo->verInfo ? text(appInfo->verInfo->verName) : "";
  return AppBoxUtil::localizedString("Version") + ":" + version + "\n\r" +
         AppBoxUtil::localizedString("NewContent") + ":" + note;
}

void ThirdPartyAppCellService::askDelegateForDownload() {
  if (const auto d = delegate.lock())
    d->downloadApp(std::static_pointer_cast<ThirdPartyAppCellService>(shared_from_this()));
}

void ThirdPartyAppCellService::askForDownloadApp() {
  const std::string version = appInfo && appInfo->verInfo ? text(appInfo->verInfo->verName) : "";
  const std::string name = appInfo ? text(appInfo->name) : "";
  const std::string body = AppBoxUtil::localizedString("Down") + name + version + "？\n\r " +
                           AppBoxUtil::localizedString("NewContent") + ":" +
                           AppBoxUtil::localizedString("DefaultNewContent");
  auto alert = std::make_shared<plat::AlertView>(
      AppBoxUtil::localizedString("Tips"), body, AppBoxUtil::localizedString("Cancle"),
      std::vector<std::string>{AppBoxUtil::localizedString("Download")});
  alert_ = alert;
  askForVersionNote(alert);
  std::weak_ptr<AppCellService> weak = weak_from_this();
  alert->setHandler([weak](plat::AlertView& shown, long index) {
    auto self = std::static_pointer_cast<ThirdPartyAppCellService>(weak.lock());
    if (!self || index == shown.cancelButtonIndex()) return;
    self->askDelegateForDownload();
  });
  alert->show();
}

void ThirdPartyAppCellService::askForUpgradeApp() {
  const std::string name = appInfo ? text(appInfo->name) : "";
  const bool forced = appInfo && appInfo->verInfo && appInfo->verInfo->isForce != 0;
  const std::string title = name + AppBoxUtil::localizedString(forced ? "ForceUpdate" : "UpdateAvilable");
  std::vector<std::string> buttons;
  if (!forced) buttons.push_back(AppBoxUtil::localizedString("Go"));
  buttons.push_back(AppBoxUtil::localizedString("UpdateRightNow"));
  auto alert =
      std::make_shared<plat::AlertView>(title, message(AppBoxUtil::localizedString("DefaultNewContent")),
                                        AppBoxUtil::localizedString("Cancle"), buttons);
  alert_ = alert;
  askForVersionNote(alert);
  const std::string go = AppBoxUtil::localizedString("Go");
  const std::string update = AppBoxUtil::localizedString("UpdateRightNow");
  std::weak_ptr<AppCellService> weak = weak_from_this();
  alert->setHandler([weak, forced](plat::AlertView& shown, long index) {
    auto self = std::static_pointer_cast<ThirdPartyAppCellService>(weak.lock());
    if (!self || index == shown.cancelButtonIndex()) return;
    // Buttons after the cancel one: "Go" (unless forced), then "UpdateRightNow".
    const long first = shown.firstOtherButtonIndex();
    if (!forced && index == first) {
      self->jumpApp();
    } else {
      self->askDelegateForDownload();
    }
  });
  alert->show();
}

void ThirdPartyAppCellService::askForVersionNote(const plat::AlertViewPtr& alert) {
  if (!alert) return;
  std::weak_ptr<plat::AlertView> weakAlert = alert;
  std::weak_ptr<AppCellService> weak = weak_from_this();
  auto failed = [weak, weakAlert] {
    auto self = std::static_pointer_cast<ThirdPartyAppCellService>(weak.lock());
    auto shown = weakAlert.lock();
    if (self && shown) shown->setMessage(self->message(AppBoxUtil::localizedString("VersionResumeFailed")));
  };
  std::string address = appInfo && appInfo->verInfo ? text(appInfo->verInfo->noteUrl) : "";
  if (address.empty()) {
    failed();
    return;
  }
  const auto headers = vxr_httpRequestHeaderDictionary();
  const auto language = headers.find("Accept-Language");
  plat::text::replaceAll(address, "{version}", std::to_string(appInfo->version));
  plat::text::replaceAll(address, "{platform}", "IOS");
  plat::text::replaceAll(address, "{locale}", language == headers.end() ? "en" : language->second);
  const auto operation = noteClient()->GET(
      address, Value(),
      [weak, weakAlert, failed](const ZXUHTTPRequestOperationPtr& operation, const Value&) {
        // The note's record, read by its field table as every answer is.
        plat::Error refused;
        const Value answer = model_records::answerOf(
            model_records::fieldsOf<ABVersionNote>(AnswerRoot::Object), operation.get(), &refused);
        const auto note = refused ? std::nullopt : ab_json::one<ABVersionNote>(answer);
        if (!note) {
          failed();
          return;
        }
        plat::DispatchQueue::main()->async([weak, weakAlert, text = note->note.value_or("")] {
          auto self = std::static_pointer_cast<ThirdPartyAppCellService>(weak.lock());
          auto shown = weakAlert.lock();
          if (self && shown) shown->setMessage(self->message(text));
        });
      },
      [failed](const ZXUHTTPRequestOperationPtr&, const plat::Error&) { failed(); });
  if (!operation) failed();
}

void ThirdPartyAppCellService::jumpApp() {
  if (!appInfo) return;
  // The address carries the user's token to whichever app owns the scheme the catalogue names.
  if (!AppBoxEnvironment::isTrustedCatalogue()) {
    ZXU_LOG_WARN("组件名: 应用列表, the catalogue is not trusted: no session handed to a separate app");
    return;
  }
  Value session = Value::dictionary();
  if (const auto scheme = ZXUSystemInfo::appSchema()) session.set("comm_src", *scheme);
  if (!functionName.empty()) session.set("funcname", functionName);
  const auto current = UCManager::getCurrentUser();
  if (current) {
    if (const auto token = current->macToken()) session.set("token", token->accessToken());
    if (const auto user = current->user()) {
      session.set("username", user->userName());
      session.set("uid", std::to_string(user->uid()));
    }
  }
  const std::string payload = zxu_base64EncodedString(std::string_view(zxu_jsonRepresentation(session)));
  const std::string scheme = appInfo->platCfg ? text(appInfo->platCfg->packetParam) : "";
  // The session is what the partner app is opened for: no credential rule may cut the payload.
  plat::Application::shared().openURLHandingOverSession(scheme + "://" + kPartnerPath + "?" + payload);
}

// ---- factory

AppCellServicePtr AppCellUtil::createAppCellService(const ABCategoryItemPtr& item,
                                                    const std::shared_ptr<plat::ViewController>& parent) {
  auto service = createConcreteApp(item);
  service->appInfo = item;
  service->parentViewController = parent;
  return service;
}

AppCellServicePtr AppCellUtil::createConcreteApp(const ABCategoryItemPtr& item) {
  const std::int64_t type = item ? item->type : 0;
  switch (type) {
    case ABCategoryItem::kWebApp:
      return std::make_shared<WebAppCellService>();
    case ABCategoryItem::kComponent:
      return std::make_shared<ComponentAppCellService>();
    case ABCategoryItem::kModule:
      return std::make_shared<ModuleAppCellService>();
    case ABCategoryItem::kSeparateApp: {
      auto service = std::make_shared<ThirdPartyAppCellService>();
      service->appDwonLoadStatus =
          item->isInstalled() ? ThirdPartyAppCellService::kCurrent : ThirdPartyAppCellService::kNotInstalled;
      const std::string identifier = item->platCfg ? text(item->platCfg->packetName) : "";
      service->packageName = identifier;
      service->functionName = identifier;
      return service;
    }
    default:
      ZXU_LOG_ERROR("获取到不合法的应用类型 {},可能会引起无法处理的操作 信息如下：{}", type,
                    item ? ABCategoryItem::fields().describe(*item) : std::string("(null)"));
      return std::make_shared<WebAppCellService>();
  }
}

void AppCellUtil::downloadSeparateApp(const ABCategoryItemPtr& item, std::function<void()> begin,
                                      std::function<void(const plat::Error&)> error) {
  plat::DispatchQueue::global()->async([item, begin = std::move(begin), error = std::move(error)] {
    if (!item || !item->verInfo || zxu_stringIsEmpty(text(item->verInfo->verName))) return;
    auto valid = [](const std::optional<std::string>& address) -> std::optional<plat::URL> {
      if (!address) return std::nullopt;
      auto url = plat::URL::parse(*address);
      if (!url || url->scheme().empty()) return std::nullopt;
      return url;
    };
    auto url = valid(item->realAddr);
    if (!url) url = valid(item->address);
    plat::DispatchQueue::main()->async([url, begin, error] {
      // A download address from the catalogue installs an app: only https ones open.
      bool opened = false;
      if (url && url->scheme() == "https" && AppBoxEnvironment::isTrustedCatalogue()) {
        opened = plat::Application::shared().openURL(url->absoluteString());
      } else {
        ZXU_LOG_WARN("组件名: 应用列表, a download address that is not https was refused");
      }
      if (opened) {
        if (begin) begin();
      } else if (error) {
        error(plat::Error::withDescription("", kOpenFailedCode, "the download address could not be opened"));
      }
    });
  });
}

std::string AppCellUtil::escapedAddress(const std::string& address) {
  std::size_t start = 0;
  std::size_t end = address.size();
  while (start < end && (address[start] == ' ' || address[start] == '\t'))
    ++start;
  while (end > start && (address[end - 1] == ' ' || address[end - 1] == '\t'))
    --end;
  static constexpr std::string_view kLegal = "!#$&'()*+,-./:;=?@[]_~";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (std::size_t i = start; i < end; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    const bool keptEscape = c == '%' && i + 2 < end &&
                            std::isxdigit(static_cast<unsigned char>(address[i + 1])) &&
                            std::isxdigit(static_cast<unsigned char>(address[i + 2]));
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letterOrDigit || kLegal.find(static_cast<char>(c)) != std::string_view::npos || keptEscape) {
      escaped.push_back(static_cast<char>(c));
    } else {
      escaped.push_back('%');
      escaped.push_back(kHex[c >> 4]);
      escaped.push_back(kHex[c & 15]);
    }
  }
  return escaped;
}
