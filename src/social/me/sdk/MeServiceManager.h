#pragma once
// The Me SDK's manager: the base addresses of the my-page service and the registry of the SDK's
// four services.
//
// Base addresses. `me_api_host` is "<host of the environment>/v0.1/"; `me_page_headers_url` is
// `me_api_host` + "pages/page_headers/" unless the Me component names another one. Each
// environment's host (scheme included) is a setting:
//
//   number  deployment            default host
//   1       development           https://mypage.dev.vqj.jw
//   2       debug                 https://mypage.debug.vqj.jw
//   5       pre-release           https://mypage.beta.vqj.jw
//   10      overseas              https://mypage.aws.vqj.jw
//   16      customer deployment   https://mypage.party.vqj.jw
//   other   production            https://mypage.vqj.jw (also before the first choice)
//
// Both addresses are among the hosts the request signer signs for; any other host (an item's
// message address, for one) is sent unsigned. They may be read from any thread while start-up
// sets them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "social/me/sdk/MeProtocols.h"

class MeServiceManager : public plat::Object {
 public:
  static constexpr std::int32_t kProduction = 0;
  static constexpr const char* kVersionPath = "/v0.1/";
  static constexpr const char* kPageHeadersPath = "pages/page_headers/";
  static constexpr const char* kSigningHostSourceName = "me";

  static std::shared_ptr<MeServiceManager> currentManager();
  static void resetShared();

  // Selects the base addresses of the container's environment number; always resets the
  // page-header address to `me_api_host` + "pages/page_headers/".
  static void changeEnvironment(std::int64_t environment);
  // A non-empty address replaces the page-header address; nothing or "" changes nothing.
  static void changePageHeaderURL(const std::optional<std::string>& url);

  static std::string meApiHost();
  static std::string mePageHeadersUrl();

  // The host setting of the environment the number selects (kProduction for production).
  static std::string hostOfEnvironment(std::int64_t environment);
  static void setHostOfEnvironment(std::int64_t environment, std::string host);
  // The default hosts back, production selected.
  static void resetAddresses();

  std::string className() const override { return "MeServiceManager"; }

  // Made on first read (from any thread), then kept; the setters replace them.
  std::shared_ptr<MeMyPageItemsProtocol> myPageItemsService();
  void setMyPageItemsService(std::shared_ptr<MeMyPageItemsProtocol> service);
  std::shared_ptr<MeADProtocol> meADService();
  void setMeADService(std::shared_ptr<MeADProtocol> service);
  std::shared_ptr<MeUserProtocol> userService();
  void setUserService(std::shared_ptr<MeUserProtocol> service);
  std::shared_ptr<MeUserDataSaveProtocol> userDataSaveService();
  void setUserDataSaveService(std::shared_ptr<MeUserDataSaveProtocol> service);

 private:
  static void registerSigningHosts();

  struct Services {
    std::shared_ptr<MeMyPageItemsProtocol> myPageItems;
    std::shared_ptr<MeADProtocol> ad;
    std::shared_ptr<MeUserProtocol> user;
    std::shared_ptr<MeUserDataSaveProtocol> userDataSave;
  };
  plat::Guarded<Services> services_;
};
