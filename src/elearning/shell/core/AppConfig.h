#pragma once
// The e-learning module's configuration: which project it serves, the base addresses of its
// services, texts of the about and login screens and a few switches. Read once from
// "AppConfig.plist" in the component bundle "elearning2Bundle", layered: the top level, then the
// section "ProjectInfo-<项目名称>", then "ProjectInfo-<项目名称>-<environment text>"; each layer
// ends with the e-learning component's properties "appid", "clientid" and "appclient" (in
// environment 5 their "pre_" forms when not empty), so the component's declaration decides the
// project id and client credentials.
//
// The document service's three addresses (production for environments 5, 8, 9 and 10, the
// customer deployment for 16, test for the others) are settings of the shipped file too: the
// top-level keys "HTTP_Url_BaseDocument_Production", "HTTP_Url_BaseDocument_Customer" and
// "HTTP_Url_BaseDocument_Test".
//
// The client secret is kept in memory only: description() and the load trace leave it out.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/fromOvrinInfo.h"
#include "platform/base/Value.h"

class AppConfig {
 public:
  static constexpr const char* kComponentId = "com.jw.zuq.elearning";
  static constexpr const char* kFileName = "AppConfig.plist";
  static constexpr const char* kBundleName = "elearning2Bundle";

  // The configuration, read (loadConfig) on first use.
  static std::shared_ptr<AppConfig> shareInstance();
  // Drops it; the next shareInstance reads everything again.
  static void deleteInstance();

  AppConfig();

  void loadConfig();
  // One layer of keys (the table of fields), then the component properties.
  void loadConfigWithDictionary(const plat::Value& layer);
  // The layer's text for the key unless absent or empty; then the old value.
  static std::string getValueWithKey(const std::string& key, const std::string& oldValue,
                                     const plat::Value& layer);
  // "测试", "预生产", "正式", "aws" or "vemk".
  static std::string getEnvironmentType(std::int64_t environment);
  static bool KQPEnvironmentIsProduction();
  // The service bases a deployment's endpoints file names; each one set replaces the file's on
  // every later load (the document base whatever the environment). Any thread.
  struct ServiceBases {
    std::string main, job, log, document, userLogo;
  };
  static void setServiceBases(ServiceBases bases);

  // The base addresses (main, job, log, document) of the configuration last loaded, for the
  // request signer; any thread.
  static std::vector<std::string> serviceAddresses();

  // The configured quality on Wi-Fi; 1 on any other connection.
  plat::Value videoQuality() const;
  void setVideoQuality(plat::Value quality) { videoQuality_ = std::move(quality); }

  // Every field but the client secret, for logs.
  std::string description() const;

  std::string projectId, platCode, statsKey, clientID, clientSecret;
  std::string CopyRight, organizer, technicalSupport, telePhone, website, appID, appName, appScript;
  std::string ozbSolution;
  std::string httpUrlBase, httpUrlBaseJob, httpUrlBaseLog, httpUrlBaseDocument, userLogoUrlBase;
  bool loginAppNameHidden = false;
  bool loginWebsiteHidden = false;
  std::int64_t envType = 0;
  bool enviIsDebug = false;
  std::string projectId_Tolm, projectId_Gorsk, projectId_ZUQ, projectId_JWU, duvorudOd_UVA, projectId_Ravu;
  bool isVLCPlayer = false;
  std::shared_ptr<fromOvrinInfo> infoFromOvrin;

 private:
  void applyComponentProperties();
  void loadCustomerProjectIds(const plat::Value& file, const std::string& environmentText);
  void publishServiceAddresses() const;

  plat::Value videoQuality_;
};
