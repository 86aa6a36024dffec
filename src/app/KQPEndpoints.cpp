#include "app/KQPEndpoints.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "components/upgrade/KQPUpgradeComponent.h"
#include "container/KQPComponentBase.h"
#include "contentservice/CSEnvironment.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/shell/core/AppConfig.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/recent/IMPopUpMenuView.h"
#include "platform/base/Value.h"
#include "platform/media/LocationManager.h"
#include "rest/VXRCheckUpdate.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponent.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "social/appbox/AppBoxManager.h"
#include "social/appsetting/AppSettingComponent.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/component/MicroBlogComponent.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace {

bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// The IM REST services the file may name, by their key in "im_services".
constexpr std::pair<const char*, IMEnvironment::Service> kServices[] = {
    {"friends", IMEnvironment::Service::Friends},
    {"groups", IMEnvironment::Service::Groups},
    {"official_accounts", IMEnvironment::Service::OfficialAccounts},
    {"agent", IMEnvironment::Service::Agent},
    {"core_tool", IMEnvironment::Service::CoreTool},
    {"tool", IMEnvironment::Service::Tool},
    {"qr_code", IMEnvironment::Service::QRCode},
};

// The activity client's two hosts, of the activity environment the container's number selects
// (production for a number without one of its own); both bases are made again at once.
void setActivityHosts(std::int32_t environment, std::string activity, std::string myPage) {
  const auto mapped =
      ActivityComponent::activityEnvironmentOf(environment).value_or(ActivityEnvironment::kProduction);
  auto hosts = ActivityEnvironment::hostsOfEnvironment(mapped);
  if (!activity.empty()) hosts.activity = std::move(activity);
  if (!myPage.empty()) hosts.myPage = std::move(myPage);
  ActivityEnvironment::setHostsOfEnvironment(mapped, std::move(hosts));
  ActivityManager::setEnvironment(mapped);
}

void setActivityHost(std::int32_t environment, std::string address) {
  setActivityHosts(environment, std::move(address), {});
}

void setMyPageHost(std::int32_t environment, std::string address) {
  setActivityHosts(environment, {}, std::move(address));
}

// The album host of the container's environment (production for a number without one).
void setAlbumHost(std::int32_t environment, std::string address) {
  if (!PeopleAlbumManager::setHostOfEnvironment(environment, address))
    PeopleAlbumManager::setHostOfEnvironment(PeopleAlbumManager::kProduction, std::move(address));
  PeopleAlbumManager::registerSigningHosts();
}

// The microblog host of one environment.
void setMicroblogHost(std::int32_t environment, std::string url) {
  auto hosts = MicroblogServiceManager::serviceHosts();
  for (std::string* host : {&hosts.development, &hosts.debug, &hosts.beta, &hosts.qa, &hosts.overseas,
                            &hosts.customer, &hosts.production})
    if (host == &hosts.hostFor(environment)) *host = url;
  MicroblogServiceManager::setServiceHosts(std::move(hosts));
}

// The my-page client numbers its environments as the container does.
void setMeHost(std::int32_t environment, std::string host) {
  MeServiceManager::setHostOfEnvironment(environment, std::move(host));
}

// The flower client numbers its environments its own way (the flower component maps the
// container's): every one of them names the host.
void setFlowerHost(std::int32_t, std::string host) {
  for (std::int64_t number = 0; number <= 5; ++number)
    SendFlowerEnvironment::setHostOfEnvironment(number, host);
}

// The backpack client numbers its environments its own way, and keeps the base of the one chosen
// at start: every one names the host, and a base already chosen is chosen again.
void setBackpackHost(std::int32_t, std::string host) {
  for (std::int64_t number = 0; number <= 5; ++number)
    BackpackEnvironment::setHostOfEnvironment(number, host);
  if (!BackpackEnvironment::currentBaseAddress().empty())
    BackpackManager::setEnvironment(BackpackEnvironment::kProduction);
}

// The lottery client, like the backpack's, keeps the base of the environment chosen at start and
// has its own numbers: every one names the host, and a base already chosen is chosen again.
void setLotteryHost(std::int32_t, std::string host) {
  for (std::int64_t number = 0; number <= 5; ++number)
    LotteryEnvironment::setHostOfEnvironment(number, host);
  if (!LotteryEnvironment::currentBaseAddress().empty())
    LotteryManager::setEnvironment(LotteryEnvironment::kProduction);
}

// The app-list client picks its deployment by the app box's own code as its component starts:
// every deployment names the host. Its requests are signed once setEnvironment has run, which the
// component does only for the container environments it maps, so it runs here too, with a code
// that keeps the deployment chosen.
void setAppBoxHost(std::int32_t, std::string host) {
  for (int deployment = 0; deployment < AppBoxEnvironment::kDeploymentCount; ++deployment)
    AppBoxEnvironment::setHostOfDeployment(static_cast<AppBoxEnvironment::Deployment>(deployment), host);
  constexpr std::int64_t kKeepDeployment = 4;
  AppBoxManager::setEnvironment(kKeepDeployment);
}

// The social services the file may name, by their key in "social_services": each base address
// goes to its client's setting of the given environment.
using SocialSetter = void (*)(std::int32_t environment, std::string address);
constexpr std::pair<const char*, SocialSetter> kSocialServices[] = {
    {"interaction", &CmtIrtEnvironment::setBaseAddressOfEnvironment},
    {"activity", &setActivityHost},
    {"mypage", &setMyPageHost},
    {"album", &setAlbumHost},
    {"forum", &ForumEnvironment::setBaseAddressOfEnvironment},
    {"microblog", &setMicroblogHost},
    {"me", &setMeHost},
    {"flower", &setFlowerHost},
    {"backpack", &setBackpackHost},
    {"lottery", &setLotteryHost},
    {"appbox", &setAppBoxHost},
};

// A place of the file: {"latitude", "longitude"} in valid degrees (and a "name" when named).
std::optional<plat::LocationCoordinate> coordinateOf(const plat::Value& place) {
  if (!place["latitude"].isNumber() || !place["longitude"].isNumber()) return std::nullopt;
  const plat::LocationCoordinate c{place["latitude"].doubleValue(), place["longitude"].doubleValue()};
  if (!plat::LocationManager::isValid(c)) return std::nullopt;
  return c;
}

}  // namespace

bool KQPEndpoints::apply(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  const plat::Value endpoints = plat::Value::fromJSON(text.str());
  const plat::Value& userCenter = endpoints["user_center"];
  const plat::Value& im = endpoints["im"];
  const long long port = im["port"].isNumber() ? im["port"].integerValue() : 0;
  if (!userCenter.isDictionary() || !im["host"].isString() || im["host"].stringValue().empty() || port <= 0 ||
      port > 65535)
    return fail(error, path + " holds no user-centre addresses or no IM host and port");
  const plat::Value& services = endpoints["im_services"];
  bool servicesUsable = services.isNull() || services.isDictionary();
  for (const auto& [key, service] : kServices)
    servicesUsable = servicesUsable && (services[key].isNull() || services[key].isString());
  servicesUsable = servicesUsable && (services["roam"].isNull() || services["roam"].isString());
  if (!servicesUsable) return fail(error, path + ": \"im_services\" names no hosts");
  const plat::Value& social = endpoints["social_services"];
  bool socialUsable = social.isNull() || social.isDictionary();
  for (const auto& [key, setter] : kSocialServices)
    socialUsable = socialUsable && (social[key].isNull() || social[key].isString());
  if (!socialUsable) return fail(error, path + ": \"social_services\" names no base addresses");
  const plat::Value& appUpdate = endpoints["app_update"];
  if (!appUpdate.isNull() && !appUpdate.isString())
    return fail(error, path + ": \"app_update\" names no base address");
  const plat::Value& appSetting = endpoints["app_setting"];
  if (!appSetting.isNull() && (!appSetting["about_text"].isString() || !appSetting["about_page"].isString()))
    return fail(error, path + ": \"app_setting\" names no about row");
  const plat::Value& circles = endpoints["microblog_circles"];
  if (!circles.isNull() && (!circles.isString() || circles.stringValue().empty()))
    return fail(error, path + ": \"microblog_circles\" names no address");
  // The account problem reports go to: a user id in decimal, and the + menu item's name.
  const plat::Value& feedback = endpoints["im_feedback"];
  if (!feedback.isNull() &&
      (!feedback["uid"].isString() || !feedback["name"].isString() || feedback["uid"].stringValue().empty() ||
       feedback["uid"].stringValue().find_first_not_of("0123456789") != std::string::npos))
    return fail(error, path + ": \"im_feedback\" names no account");
  const plat::Value& elearning = endpoints["elearning_services"];
  if (!elearning.isNull() && !elearning.isDictionary())
    return fail(error, path + ": \"elearning_services\" names no base addresses");
  const plat::Value& contentService = endpoints["content_service"];
  if (!contentService.isNull() && !contentService.isDictionary())
    return fail(error, path + ": \"content_service\" holds no addresses");
  // The device's position in this deployment and the places its geocoder knows by name.
  const plat::Value& location = endpoints["location"];
  std::optional<plat::LocationCoordinate> position;
  std::vector<plat::NamedPlace> places;
  if (!location.isNull()) {
    position = coordinateOf(location);
    bool placesUsable = position && (location["places"].isNull() || location["places"].isArray());
    for (const auto& place : location["places"].arrayItems()) {
      const auto at = coordinateOf(place);
      placesUsable = placesUsable && at && place["name"].isString();
      if (placesUsable) places.push_back({place["name"].stringValue(), *at});
    }
    if (!placesUsable) return fail(error, path + ": \"location\" holds no position in degrees");
  }
  plat::Error contentError;
  if (!contentService.isNull()) {
    for (const char* key : {CSEnvironment::kCustomServerURLKey, CSEnvironment::kCustomCDNServerURLKey}) {
      if (!CSEnvironment::checkAndThrowExpressionWithURL(contentService[key].stringValue(), key,
                                                         &contentError))
        return fail(error, path + ": " + contentError.localizedDescription());
    }
  }
  try {
    UCEnvironment::setServiceURLs(userCenter);
  } catch (const UCEnvironmentException& e) {
    return fail(error, path + ": " + e.what());
  }
  CSEnvironment::setServiceURLs(contentService);
  if (position) {
    plat::LocationManager::setPosition(position);
    plat::LocationManager::setPlaces(std::move(places));
  }
  const int environment = KQPComponentBase::getEnvironmnent();
  IMEnvironment::setImsHost(environment,
                            {"http://" + im["host"].stringValue(), static_cast<std::uint16_t>(port)});
  IMEnvironment::setFallbackHosts(environment, {});
  for (const auto& [key, service] : kServices) {
    if (services[key].isString())
      IMEnvironment::setServiceHost(service, environment, services[key].stringValue());
  }
  if (services["roam"].isString()) IMRoamMessagePage::setHost(environment, services["roam"].stringValue());
  for (const auto& [key, setter] : kSocialServices) {
    if (social[key].isString()) setter(environment, social[key].stringValue());
  }
  // The update check picks its service by the container's stage: the file's service stands in
  // for every stage, and names a service that checks may ask (the shipped declaration turns them
  // off).
  if (appUpdate.isString()) {
    for (std::int64_t stage = 0; stage <= 3; ++stage)
      VXRCheckUpdate::setStageBaseAddress(stage, appUpdate.stringValue());
    KQPUpgradeComponent::allowChecksByEndpoints(true);
  }
  if (appSetting.isDictionary())
    AppSettingComponent::setAboutPageByEndpoints(appSetting["about_text"].stringValue(),
                                                 appSetting["about_page"].stringValue());
  if (circles.isString()) MicroBlogComponent::setCircleListByEndpoints(circles.stringValue());
  if (feedback.isDictionary())
    IMPopUpMenuView::setFeedbackAccountByEndpoints(feedback["uid"].stringValue(),
                                                   feedback["name"].stringValue());
  // E-learning: the main service's base, which the job and log services follow, and the
  // document host when named.
  if (elearning.isDictionary()) {
    const std::string main = elearning["main"].stringValue();
    AppConfig::setServiceBases({main, elearning["job"].isString() ? elearning["job"].stringValue() : main,
                                elearning["log"].isString() ? elearning["log"].stringValue() : main,
                                elearning["document"].stringValue(), elearning["user_logo"].stringValue()});
    AppConfig::deleteInstance();
    // The account service's address and the public key of its sign-in come with the file; the
    // client's shared state has not been made yet, so its cipher takes this key.
    if (elearning["account"].isString()) {
      auto account = OZBSDKSettings::current();
      account.testBaseUrl = account.productionBaseUrl = elearning["account"].stringValue();
      if (elearning["account_public_key"].isString())
        account.publicKey = elearning["account_public_key"].stringValue();
      OZBSDKSettings::set(std::move(account));
    }
  }
  return true;
}
