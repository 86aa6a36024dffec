#pragma once
// Where the content service lives: the API base (REST calls and uploads) and the download base
// (file contents and static resources), chosen from a numbered service environment or from two
// custom addresses, and turned into the versioned addresses every call is built on
// ("<base>/v0.1"). On a wireless LAN the download base follows the host the service names in
// its host list; the delegate hears of every change of the download base.
//
//   CSEnvironment::setConfiguredURLs(urls);     // deployment configuration (tests: loopback)
//   CSEnvironment::shareInstance()->setDelegate(userCentre);
//   CSEnvironment::setServiceEnvironment(4);
//   CSEnvironment::currentAPIURL();             // "https://<beta host>/v0.1"
//
// All address state sits behind one mutex. A host found by discovery is taken only while the
// environment it was asked for is still in force, only when it is a bare host (with an optional
// port) that the configuration names, and always with the scheme of the configured API base.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

class CSException;

// Told when the download base changes (the user centre makes it its avatar address).
class CSChangeHostURLDelegate {
 public:
  virtual ~CSChangeHostURLDelegate() = default;
  // A delegate answering false is never called.
  virtual bool respondsToChangeCSHostURL() const { return true; }
  virtual void changeCSHostURL(const std::string& host) = 0;
};

// The configured base addresses ("http(s)://<host>/"), one pair per environment. The shipped
// values are placeholders of the deployment; every installation sets its own.
struct CSServerURLs {
  std::string CSServerDevelopURLKey;      // 0: API and download
  std::string CSServerDebugURLKey;        // 1: API and download
  std::string CSServerReleaseURLKey;      // 2 and every unknown number: API
  std::string CSServerDownReleaseURLKey;  // 2: download (a CDN host of its own)
  std::string CSServerPreDebugURLKey;     // 3: API and download
  std::string CSServerBetaURLKey;         // 4: API
  std::string CSServerDownBetaURLKey;     // 4: download
  std::string CSServerAWSURLKey;          // 10: API
  std::string CSServerDownAWSURLKey;      // 10: download
  std::string CSServerReserveURLKey;      // 16: API
  std::string CSServerDownReserveURLKey;  // 16: download
  // Further download hosts ("host" or "host:port") the service may name in its host list.
  std::vector<std::string> allowedDownloadHosts;

  static CSServerURLs defaults();
};

class CSEnvironment : public std::enable_shared_from_this<CSEnvironment> {
 public:
  static constexpr const char* CSServerVersion1Key = "v0.1";
  static constexpr const char* kCustomServerURLKey = "CSCustomServerURLKey";
  static constexpr const char* kCustomCDNServerURLKey = "CSCustomCDNServerURLKey";
  static constexpr const char* kExceptionName = "CSEnvironmentExceptionName";
  static constexpr const char* kMissingURLReason = "设定地址需要提供key为【{}】的值";
  static constexpr const char* kUploadExceptionLogNotification = "UploadExceptionLog";
  static constexpr const char* kQueueLabel = "com.vqj.cs.environment.creation";
  static constexpr std::int64_t kCustomEnvironment = INT64_MAX;

  // The shared instance, made once on first use (see the constructor for what it starts).
  static std::shared_ptr<CSEnvironment> shareInstance();

  // Stores the number and sets both bases from the table; 2, 4, 10 and 16 make sure the shared
  // instance exists.
  static void setServiceEnvironment(std::int64_t environment);
  // Stores the number and sets the download base alone.
  static void setServiceDownEnvironment(std::int64_t environment);
  static std::int64_t currentServiceEnvironment();

  // Custom addresses under "CSCustomServerURLKey" and "CSCustomCDNServerURLKey": both are checked
  // before anything changes; then the environment becomes kCustomEnvironment and the two
  // addresses its bases, which it keeps: choosing it again, and falling back to its download
  // base, give them back, and discovery may answer their hosts. A null dictionary changes
  // nothing and answers true.
  // A missing, empty or non-http(s) address fails with the error of
  // checkAndThrowExpressionWithURL and changes nothing.
  static bool setServiceURLs(const plat::Value& urls, plat::Error* error = nullptr);
  // Whether `url` is a usable base address; otherwise the error of domain
  // "CSEnvironmentExceptionName" whose description names `key`.
  static bool checkAndThrowExpressionWithURL(const std::string& url, const std::string& key,
                                             plat::Error* error = nullptr);

  // "<base>/v0.1" (a "/" added when the base lacks one); nothing for a blank base.
  static std::optional<std::string> currentAPIURL();
  static std::optional<std::string> currentDownURL();
  // The bases themselves.
  static std::string serverURL();
  static std::string serverDownURL();

  // Asks the service which download host to use (blocking: call it on `queue()` only).
  static std::string reqContentServiceDownloadHost();
  // The configured download base of the current environment (the custom one once given).
  static std::string sdkDefaultDownloadHost();

  // The configuration in force; setting it re-applies the current environment number.
  static CSServerURLs configuredURLs();
  static void setConfiguredURLs(CSServerURLs urls);

  // Tests: drops the shared instance and puts back the shipped configuration, environment 2.
  static void resetForTesting();

  ~CSEnvironment();
  CSEnvironment(const CSEnvironment&) = delete;
  CSEnvironment& operator=(const CSEnvironment&) = delete;

  // A nil host or the current download base changes nothing; otherwise it becomes the download
  // base and the delegate is told, on the calling thread.
  void setDownloadHost(const std::optional<std::string>& host);
  void setDefaultDownloadHost();
  // The rule of the network notices, for the current reachability status.
  void appBecomeActive();

  std::shared_ptr<CSChangeHostURLDelegate> delegate() const;
  void setDelegate(std::weak_ptr<CSChangeHostURLDelegate> delegate);
  const plat::DispatchQueuePtr& queue() const { return queue_; }
  std::shared_ptr<CSException> exceptionmManager() const { return exceptionManager_; }

 private:
  CSEnvironment();
  void start();
  void onReachability(int status);
  // Discovery on `queue`; its host is taken only if the environment has not changed since.
  void discoverOnQueue();

  const plat::DispatchQueuePtr queue_;
  const std::shared_ptr<CSException> exceptionManager_;
  plat::Guarded<std::weak_ptr<CSChangeHostURLDelegate>> delegate_;
};
