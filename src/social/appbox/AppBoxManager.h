#pragma once
// The app-list client: the base address of the app-list service by environment, the two cached
// access objects of the catalogue, the list service behind ABIAppBoxListService and the manager
// that hands it out.
//
// Base address (AppBoxSDK_API_HOST): "<host>/v0.1" of the selected deployment, production until
// setEnvironment picks another by the app box's environment code:
//
//   code   deployment            default host
//   0      development           https://applist.dev.vqj.jw
//   1      debug                 https://applist.debug.vqj.jw
//   2, 3   production            https://applist.vqj.jw
//   4, 5   (unchanged)
//   6      beta                  https://applist.beta.vqj.jw
//   7      overseas              https://applist.aws.vqj.jw
//   8      customer deployment   https://applist.party.vqj.jw
//   other  (unchanged)
//
// Every host is a setting (setHostOfDeployment); tests point them at a loopback server. The
// catalogue decides which events fire, which app receives the user's token and which download
// addresses open, so it is trusted (isTrustedCatalogue) only when its base address is https (or
// a loopback server while plain loopback is allowed).

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "rest/cache/VXRCacheDao.h"
#include "social/appbox/ABModels.h"

class AppBoxEnvironment {
 public:
  enum Deployment : int { kDevelopment, kDebug, kProduction, kBeta, kOverseas, kCustomer, kDeploymentCount };
  static constexpr const char* kVersionPath = "/v0.1";

  static std::string hostOfDeployment(Deployment deployment);
  static void setHostOfDeployment(Deployment deployment, std::string host);
  // The current base address, "<host>/v0.1".
  static std::string apiHost();
  // The deployment of an environment code; nothing for codes that change nothing.
  static std::optional<Deployment> deploymentOfCode(std::int64_t code);
  static void selectDeployment(Deployment deployment);
  static bool isTrustedCatalogue();
  // The default hosts and production back.
  static void reset();
};

// The base address of the app-list service (what the definitions are built from).
std::string AppBoxSDK_API_HOST();

// "/applists/IOS": the catalogue, kept for two hours under AppBoxSDK / AppList.
class ABAppListDao : public VXRCacheDao {
 public:
  static constexpr const char* kNamespace = "AppBoxSDK";
  static constexpr const char* kApiName = "AppList";
  static constexpr const char* kPath = "%@/applists/IOS";
  static constexpr std::int64_t kExpire = 7200;

  std::string className() const override { return "ABAppListDao"; }
  std::string resourceURI() const override;
  plat::Value detailDataSourceDefine() const override;
};

// "/applists/IOS/roles": the catalogue of the user's roles, under AppBoxSDK / AppListByRole.
class ABAppListByRoleDao : public VXRCacheDao {
 public:
  static constexpr const char* kNamespace = "AppBoxSDK";
  static constexpr const char* kApiName = "AppListByRole";
  static constexpr const char* kPath = "%@/applists/IOS/roles";
  static constexpr std::int64_t kExpire = 7200;

  std::string className() const override { return "ABAppListByRoleDao"; }
  std::string resourceURI() const override;
  plat::Value detailDataSourceDefine() const override;
};

// Every operation blocks its caller until the data layer has answered: call them off the main
// queue. Errors of the data layer come back unchanged.
class ABIAppBoxListService {
 public:
  virtual ~ABIAppBoxListService() = default;
  // Through the synchronous read: a fresh cached copy, else the server, else an expired copy.
  virtual std::optional<ABAppList> getAppListWithError(plat::Error* error = nullptr) = 0;
  virtual std::optional<ABAppList> getAppByRoleListWithError(plat::Error* error = nullptr) = 0;
  // The first answer of the data layer: not forced, a cached copy (fresh or expired; an expired
  // one is then refreshed for the next call); forced or nothing cached, the server's answer or
  // error. An answer of neither maps an empty dictionary (no categories).
  virtual std::optional<ABAppList> getAppListWithRequest(bool force, plat::Error* error = nullptr) = 0;
  virtual std::optional<ABAppList> getAppListByRoleWithRequest(bool force, plat::Error* error = nullptr) = 0;
};

class ABAppBoxListService : public ABIAppBoxListService {
 public:
  // How long a listener call waits for the data layer (the request time-out and a margin) before
  // it fails with ab_json::kErrorTimedOut.
  static constexpr std::chrono::seconds kWaitBound{70};

  std::optional<ABAppList> getAppListWithError(plat::Error* error = nullptr) override;
  std::optional<ABAppList> getAppByRoleListWithError(plat::Error* error = nullptr) override;
  std::optional<ABAppList> getAppListWithRequest(bool force, plat::Error* error = nullptr) override;
  std::optional<ABAppList> getAppListByRoleWithRequest(bool force, plat::Error* error = nullptr) override;

  // The listener call on the access object: the first of its answers within kWaitBound.
  static std::optional<ABAppList> firstAnswer(const std::shared_ptr<VXRCacheDao>& dao, bool force,
                                              plat::Error* error = nullptr);
};

class AppBoxManager {
 public:
  static std::shared_ptr<AppBoxManager> currentManager();
  static void resetShared();

  // A new ABAppBoxListService the first time it is read while empty.
  std::shared_ptr<ABIAppBoxListService> appboxListService();
  void setAppboxListService(std::shared_ptr<ABIAppBoxListService> service);

  // Selects the base address by the app box's environment code (table above) and lets the
  // signed-in user's requests to it be signed.
  static void setEnvironment(std::int64_t code);

 private:
  std::mutex mutex_;
  std::shared_ptr<ABIAppBoxListService> service_;
};
