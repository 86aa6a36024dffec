#pragma once
// The container: reads the configuration and the component declarations, creates the
// components, runs their life cycle, installs the launch page, and is the one entry through
// which components open and obtain pages, reach each other and trigger events.
//
// Configuration ("wendel/<lang>/app/config.json") is read once per process through the class
// readers; a file that does not parse raises "WENDELException", caught and logged at once, and
// the container goes on with an empty configuration.

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "container/KQPComponentEntry.h"
#include "container/KQPResourceProtocol.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class KQPComponentBase;
class KQPPageUri;
class KQPPageWrapper;
class KQPProtocolManager;
class KQPWendelConfig;

// The exception of a faulty shipped configuration.
class KQPWendelException : public std::runtime_error {
 public:
  static constexpr const char* kName = "WENDELException";
  KQPWendelException() : std::runtime_error(kName) {}
};

class KQPWendel : public plat::Object {
 public:
  // Build stages and client environments.
  enum StageType : int {
    kStageUnknown = 0,
    kStageDev = 1,
    kStageDebug = 2,
    kStageRelease = 3,
    kStageAws = 4
  };
  enum StageClientType : int {
    kClientUnknown = 0,
    kClientDev = 1,
    kClientTest = 2,
    kClientPreproduction = 3,
    kClientRelease = 4,
    kClientAws = 5,
    kClientParty = 6
  };
  static constexpr int kDefaultEnvironment = 8;
  static constexpr const char* kSystemEventComponentId = "ID_WENDEL_SYSTEM_EVENT_COM";

  static std::shared_ptr<KQPWendel> instance();
  // A fresh container on the next instance() (tests).
  static void resetInstance();

  KQPWendel();
  ~KQPWendel() override;

  // Configuration readers; any thread, any time.
  static plat::Value packageConfig();
  static int getStageType();
  static int getStageClientType();
  static int getEnvironmnent();
  // Null for an absent key.
  static plat::Value getConfigWithKey(const std::string& key);
  // Reads the configuration again on next use (tests).
  static void resetConfiguration();
  // Whether the stage and environment allow the HTTP layer's DNS optimisation: stage "release"
  // with environment 5, 8, 9, 10 or 16.
  static bool dnsOptimizeAllowed(int stage, int environment);

  // The whole start-up; once, on the main thread.
  void initialize();
  bool isInited() const { return config_ != nullptr; }
  void onDestory() {}
  void initializeResource(const std::shared_ptr<KQPWendelConfig>& config);
  void initializeProtocol(const std::shared_ptr<KQPWendelConfig>& config);
  void registerComponent();
  void initializeEnvironment();
  void initializeComponent();
  void afterBuild();

  // The launch page ("launcher") in a base navigation controller as the window's root: the
  // application delegate's window, else the key window.
  void goLaunchPage();
  std::shared_ptr<KQPPageWrapper> getLaunchPage();

  // Pages.
  void goPage(const plat::Value& param, const std::string& url);
  // Told of every page opened through goPage with what the opener hands it (the page address's
  // parameters, decoded, and the parameters given beside it), before it opens (tests: what one
  // component hands another to show; none by default). Main thread only.
  using PageWitness = std::function<void(const plat::Value& addressParams, const plat::Value& param)>;
  static void setPageWitness(PageWitness witness);
  void goPage(const plat::Value& param, const std::string& url, KQPGoPageResult result);
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri);
  bool isValidPageUrl(const std::shared_ptr<KQPPageUri>& uri);
  std::shared_ptr<KQPResourceProtocol> getProtocolByType(int type) const;

  // Components and protocols.
  std::shared_ptr<KQPComponentBase> getComponent(const std::string& componentId) const;
  bool existProtocol(const std::string& name) const;
  std::shared_ptr<KQPResourceProtocol> getProtocol(const std::string& name) const;

  // Events: delivered to the components ("cmp"), then to the web page agent ("html").
  void registerEvent(const std::string& eventName, const std::string& componentId,
                     const std::string& responseMethodName, bool isSyn);
  void registerEvent(const std::string& eventName, const std::string& componentId,
                     const std::string& responseMethodName);
  void triggerEvent(const plat::Value& caller, const std::string& eventName, const plat::Value& param);
  void triggerEventAsync(const plat::Value& caller, const std::string& eventName, const plat::Value& param);
  // The components' answers followed by the web agent's; null when neither answered.
  plat::Value triggerEventSync(const plat::Value& caller, const std::string& eventName,
                               const plat::Value& param);
  // The door for events raised by outside content (web pages, links in messages): only events a
  // registered component names in its outsideEvents() go on (YES), to the handlers of the
  // components that name it and to the web page agent; everything else, and always
  // "application" events and sign-in and sign-out, is refused with a log line naming the event
  // (NO).
  bool triggerOutsideEvent(const plat::Value& caller, const std::string& eventName, const plat::Value& param);
  // Whether a running component handles the event: a control that only raises it is offered
  // where this answers YES.
  bool handlesEvent(const std::string& eventName) const;

  const std::shared_ptr<KQPWendelConfig>& config() const { return config_; }
  const std::vector<KQPComponentEntry>& componentEntries() const { return componentEntries_; }
  void setComponentEntries(std::vector<KQPComponentEntry> entries) { componentEntries_ = std::move(entries); }
  const std::shared_ptr<KQPProtocolManager>& protocolManager() const { return protocolManager_; }
  void setProtocolManager(std::shared_ptr<KQPProtocolManager> manager) {
    protocolManager_ = std::move(manager);
  }

 private:
  std::shared_ptr<KQPWendelConfig> config_;
  std::vector<KQPComponentEntry> componentEntries_;
  std::shared_ptr<KQPProtocolManager> protocolManager_;
  bool initialized_ = false;
};
