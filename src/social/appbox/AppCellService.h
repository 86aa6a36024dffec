#pragma once
// The services that open the items of the app list, one per icon, chosen by the item's type:
// a web app opens its web address (with the signed-in user's authorization filled in where the
// address asks for it), a component item opens another component's page or raises a container
// event, a module cannot be opened, and a separate app is opened, offered for download or
// offered as an update. All opening runs on the main thread.
//
// The catalogue is outside content: its "event://" items go through the container's door for
// outside events (only events a component names pass), and events, the hand-over to a separate
// app (which carries the user's token) and downloads need a trusted catalogue
// (AppBoxEnvironment::isTrustedCatalogue). Authorization is filled into https addresses only, and
// a filled address is never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "social/appbox/ABModels.h"

class AppCellService : public std::enable_shared_from_this<AppCellService> {
 public:
  virtual ~AppCellService() = default;
  virtual std::string className() const { return "AppCellService"; }

  // Opens the item; the base does nothing.
  virtual void openApp() {}

  ABCategoryItemPtr appInfo;
  // The list page that shows the item: notices, dialogs and pushed pages go there.
  std::weak_ptr<plat::ViewController> parentViewController;

 protected:
  plat::ViewPtr parentView() const;
  // {"KEY_CMP_SRC_CONTROLLER": the parent page}.
  plat::Value sourceParam() const;
};

using AppCellServicePtr = std::shared_ptr<AppCellService>;

class WebAppCellService : public AppCellService {
 public:
  std::string className() const override { return "WebAppCellService"; }
  void openApp() override;
  // The address trimmed and escaped, with "${auth}" and "#uckey#" filled from the
  // "Authorization" header the request handlers give a GET of "<scheme>://<host>/"; unfilled
  // when the address is not https or no handler signs it.
  std::string generateAuthStr(const std::string& address) const;
};

class ComponentAppCellService : public AppCellService {
 public:
  std::string className() const override { return "ComponentAppCellService"; }
  void openApp() override;
  // The address without "event://", cut before its first "?".
  std::string getEventName() const;
  // The "k=v" pairs after the first "?" (pieces that are not exactly two parts are dropped; no
  // decoding; a later key wins).
  plat::Value getEventParam() const;
};

class ModuleAppCellService : public AppCellService {
 public:
  std::string className() const override { return "ModuleAppCellService"; }
  void openApp() override;
};

class ThirdPartyAppCellService;

class ThirdPartyAppDelegate {
 public:
  virtual ~ThirdPartyAppDelegate() = default;
  virtual void downloadApp(const std::shared_ptr<ThirdPartyAppCellService>& service) = 0;
};

class ThirdPartyAppCellService : public AppCellService {
 public:
  enum Status : std::int32_t { kNotInstalled = 0, kDownloading = 1, kCurrent = 2, kDiffers = 3 };
  // The host and path of the address that hands the session to the separate app.
  static constexpr const char* kPartnerPath = "partner.vqj.jw/data";

  std::string className() const override { return "ThirdPartyAppCellService"; }
  void openApp() override;

  void askForDownloadApp();
  void askForUpgradeApp();
  // Loads the release note and puts it into the alert's message once it arrives.
  void askForVersionNote(const plat::AlertViewPtr& alert);
  // Opens the installed app with the session of the signed-in user.
  void jumpApp();

  std::int32_t appDwonLoadStatus = kNotInstalled;
  std::string packageName;
  std::string functionName;
  std::weak_ptr<ThirdPartyAppDelegate> delegate;

  // The alert shown last (tests and the note's arrival read it).
  const plat::AlertViewPtr& alert() const { return alert_; }

 private:
  void askDelegateForDownload();
  std::string message(const std::string& note) const;

  plat::AlertViewPtr alert_;
};

class AppCellUtil {
 public:
  static constexpr long long kOpenFailedCode = 10001;

  static AppCellServicePtr createAppCellService(const ABCategoryItemPtr& item,
                                                const std::shared_ptr<plat::ViewController>& parent);
  static AppCellServicePtr createConcreteApp(const ABCategoryItemPtr& item);
  // Off the main thread: nothing when the item names no release; else opens the download
  // address (the real address when it is a valid URL, else the address) on the main thread and
  // calls `begin` when it opened, `error` (empty domain, 10001) when it did not or the address
  // is not https.
  static void downloadSeparateApp(const ABCategoryItemPtr& item, std::function<void()> begin,
                                  std::function<void(const plat::Error&)> error);

  // Trimmed of spaces and tabs at both ends, with the characters that may not stand in an
  // address percent-escaped (UTF-8); escapes already present are kept.
  static std::string escapedAddress(const std::string& address);
};
