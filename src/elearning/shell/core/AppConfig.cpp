/*
 * Builds the module's settings by pouring property-list layers into one object, each layer
 * overriding what the earlier ones left. loadConfig drives the order: top level, project section,
 * project section for the environment, customer ids, then the service bases set from outside,
 * which therefore win. The finished base addresses are copied into a guarded list, because other
 * threads read them while the object itself belongs to the main thread. The outside bases live
 * apart from the instance, so they survive deleteInstance and are applied again by the next load.
 */
#include "elearning/shell/core/AppConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "appframework/NetworkStatus.h"
#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "platform/app/Device.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/Bundle.h"

namespace {

// The class of the video subsystem's alternative player; it is available when it was registered.
constexpr const char* kAlternativePlayerClass = "VLCPlayerController";

// A file that can't be opened, doesn't parse or has something other than a dictionary at its root
// gives the same null value, so loadConfig needs only one test.
plat::Value readPropertyList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  plat::Error error;
  plat::Value value = plat::Value::fromPropertyList(text.str(), &error);
  return error || !value.isDictionary() ? plat::Value() : value;
}

std::string deviceKind() {
  return plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad ? "iPad"
                                                                                           : "iPhone";
}

// Kept outside AppConfig, since a deployment may set the bases before the first instance exists
// and from another thread.
plat::Guarded<AppConfig::ServiceBases>& configuredBases() {
  static plat::Guarded<AppConfig::ServiceBases> bases;
  return bases;
}

void clearConfiguredBases() {
  configuredBases().set({});
}

plat::Guarded<std::vector<std::string>>& publishedAddresses() {
  static plat::Guarded<std::vector<std::string>> addresses;
  return addresses;
}

}  // namespace

// The factory loads the object before handing it over, so no caller of this method receives a
// configuration that has not been read.
std::shared_ptr<AppConfig> AppConfig::shareInstance() {
  return plat::SharedInstance<AppConfig>::get([] {
    auto config = std::make_shared<AppConfig>();
    config->loadConfig();
    return config;
  });
}

// Takes effect at the next loadConfig; an instance already loaded keeps its addresses until it is
// loaded again or dropped.
void AppConfig::setServiceBases(ServiceBases bases) {
  configuredBases().set(std::move(bases));
  plat::ResetRegistry::addOnce<&clearConfiguredBases>();
}

// The published addresses go with the instance, so the signer does not go on using those of a
// dropped configuration. The bases given to setServiceBases stay.
void AppConfig::deleteInstance() {
  plat::SharedInstance<AppConfig>::reset();
  publishedAddresses().set({});
}

std::vector<std::string> AppConfig::serviceAddresses() {
  return publishedAddresses().get();
}

// Replaces the whole list and skips empty bases. The user logo base is not among the published
// ones.
void AppConfig::publishServiceAddresses() const {
  std::vector<std::string> addresses;
  for (const std::string* base : {&httpUrlBase, &httpUrlBaseJob, &httpUrlBaseLog, &httpUrlBaseDocument})
    if (!base->empty()) addresses.push_back(*base);
  publishedAddresses().set(std::move(addresses));
  plat::ResetRegistry::addOnce<&AppConfig::deleteInstance>();
}

AppConfig::AppConfig() : infoFromOvrin(std::make_shared<fromOvrinInfo>()) {}

// With old value "a", a layer holding 42 gives "42", while an empty text, a boolean or a missing
// key gives "a". The result is a copy, so callers can pass a field as the old value and assign the
// result back to it.
std::string AppConfig::getValueWithKey(const std::string& key, const std::string& oldValue,
                                       const plat::Value& layer) {
  const plat::Value& value = layer[key];
  // Numbers stand for their text (ids are often written as integers); other kinds count as absent.
  if (!value.isString() && !value.isNumber()) return oldValue;
  std::string text = value.stringValue();
  return text.empty() ? oldValue : text;
}

// The text is part of the section names loadConfig looks up, so changing one here means renaming
// those sections in the property list too.
std::string AppConfig::getEnvironmentType(std::int64_t environment) {
  switch (environment) {
    case 1:
    case 2:
    case 6:
    case 7:
      return "测试";
    case 5:
      return "预生产";
    case 10:
      return "aws";
    case 16:
      return "vemk";
    default:
      return "正式";
  }
}

// Narrower than the default text of getEnvironmentType: environment 3 gets "正式" there but is not
// production here.
bool AppConfig::KQPEnvironmentIsProduction() {
  const int environment = KQPComponentBase::getEnvironmnent();
  return environment == -1 || environment == 8 || environment == 9;
}

void AppConfig::loadConfig() {
  const std::string path = plat::Bundle::main().subBundlePath(kBundleName) + "/" + kFileName;
  // The check also keeps a directory of that name from being opened as a file.
  const plat::Value file = std::filesystem::is_regular_file(path) ? readPropertyList(path) : plat::Value();
  if (file.isNull()) {
    writeDebugTrace(path + " 下没找到文件");
  } else {
    // The top level comes first because the project name and the document addresses stand beside
    // it and the sections below must be able to override its values.
    loadConfigWithDictionary(file);
    const std::string name = getValueWithKey("项目名称", "", file);
    const int environment = KQPComponentBase::getEnvironmnent();
    envType = environment;
    const std::string environmentText = getEnvironmentType(environment);
    // Stays true unless a case below clears it. The document address is read from the top level
    // only, and a missing key leaves it empty instead of keeping an earlier one.
    enviIsDebug = true;
    switch (environment) {
      case 5:
      case 8:
      case 9:
      case 10:
        enviIsDebug = false;
        httpUrlBaseDocument = getValueWithKey("HTTP_Url_BaseDocument_Production", "", file);
        break;
      case 16:
        enviIsDebug = false;
        httpUrlBaseDocument = getValueWithKey("HTTP_Url_BaseDocument_Customer", "", file);
        break;
      default:
        httpUrlBaseDocument = getValueWithKey("HTTP_Url_BaseDocument_Test", "", file);
    }
    // From general to specific, so the later section wins. For project "X" in environment 5 these
    // are "ProjectInfo-X" and then "ProjectInfo-X-预生产".
    loadConfigWithDictionary(file["ProjectInfo-" + name]);
    loadConfigWithDictionary(file["ProjectInfo-" + name + "-" + environmentText]);
    loadCustomerProjectIds(file, environmentText);
  }
  // Runs after the layers and also when no file was found. Each base replaces its own field only:
  // setting just the main one leaves the job and log addresses as the layers made them.
  const ServiceBases bases = configuredBases().get();
  for (auto [from, to] : {std::pair{&bases.main, &httpUrlBase},
                          {&bases.job, &httpUrlBaseJob},
                          {&bases.log, &httpUrlBaseLog},
                          {&bases.document, &httpUrlBaseDocument},
                          {&bases.userLogo, &userLogoUrlBase}})
    if (!from->empty()) *to = *from;
  // Must follow the replacements above, or the signer would be given addresses the module no
  // longer uses.
  publishServiceAddresses();
  writeDebugTrace("AppConfig.plist取值完毕 " + description());
  // A load starts with a fresh object; whoever still holds the former one keeps it alive but no
  // longer shares it with the configuration.
  infoFromOvrin = std::make_shared<fromOvrinInfo>();
  // Looked up once per load, so a player class registered later is noticed only by the next load.
  isVLCPlayer = plat::ClassFactory::shared().hasClass(kAlternativePlayerClass);
}

// The ids are first set from "ProjectIDs", where a missing one becomes empty, so a reload carries
// nothing over. The environment's own section then replaces those it names with a non-empty value.
void AppConfig::loadCustomerProjectIds(const plat::Value& file, const std::string& environmentText) {
  const plat::Value& ids = file["ProjectIDs"];
  const auto read = [&](const char* key) {
    const plat::Value& v = ids[key];
    return v.isString() || v.isNumber() ? v.stringValue() : std::string();
  };
  projectId_Tolm = read("ProjectId_Tolm");
  projectId_Gorsk = read("ProjectId_Gorsk");
  projectId_ZUQ = read("ProjectId_ZUQ");
  projectId_JWU = read("ProjectId_JWU");
  duvorudOd_UVA = read("DuvorudOd_UVA");
  projectId_Ravu = read("ProjectId_Ravu");
  const plat::Value& overrides = file["ProjectIDs-" + environmentText];
  if (!overrides.isDictionary()) return;
  projectId_Tolm = getValueWithKey("ProjectId_Tolm", projectId_Tolm, overrides);
  projectId_Gorsk = getValueWithKey("ProjectId_Gorsk", projectId_Gorsk, overrides);
  projectId_ZUQ = getValueWithKey("ProjectId_ZUQ", projectId_ZUQ, overrides);
  projectId_JWU = getValueWithKey("ProjectId_JWU", projectId_JWU, overrides);
  duvorudOd_UVA = getValueWithKey("DuvorudOd_UVA", duvorudOd_UVA, overrides);
  projectId_Ravu = getValueWithKey("ProjectId_Ravu", projectId_Ravu, overrides);
}

void AppConfig::loadConfigWithDictionary(const plat::Value& layer) {
  projectId = getValueWithKey("ProjectId", projectId, layer);
  platCode = getValueWithKey("PlatCode", platCode, layer);
  statsKey = getValueWithKey("StatsKey", statsKey, layer);
  // Read after the general key so that the device's own value wins within a layer. A later layer's
  // general "PlatCode" still replaces an earlier layer's device value.
  platCode = getValueWithKey("PlatCodeFor" + deviceKind(), platCode, layer);
  statsKey = getValueWithKey("StatsKeyFor" + deviceKind(), statsKey, layer);
  clientID = getValueWithKey("ClientID", clientID, layer);
  clientSecret = getValueWithKey("ClientSecret", clientSecret, layer);
  CopyRight = getValueWithKey("CopyRingt", CopyRight, layer);
  organizer = getValueWithKey("Organizer", organizer, layer);
  technicalSupport = getValueWithKey("TechnicalSupport", technicalSupport, layer);
  telePhone = getValueWithKey("TelePhone", telePhone, layer);
  website = getValueWithKey("Website", website, layer);
  appID = getValueWithKey("appID", appID, layer);
  appName = getValueWithKey("appName", appName, layer);
  appScript = getValueWithKey("appScript", appScript, layer);
  ozbSolution = getValueWithKey("ozbSolution", ozbSolution, layer);
  httpUrlBase = getValueWithKey("HTTP_Url_Base", httpUrlBase, layer);
  // The job and log services follow the main address unless a layer names their own; a layer that
  // names neither keeps what an earlier layer gave them.
  const bool newMain = !getValueWithKey("HTTP_Url_Base", "", layer).empty();
  // Relies on httpUrlBase being updated already. If the first layer names main A and job J, and
  // the second only main B, the job address becomes B; a third layer naming neither keeps B.
  httpUrlBaseJob = getValueWithKey("HTTP_Url_BaseJob",
                                   newMain || httpUrlBaseJob.empty() ? httpUrlBase : httpUrlBaseJob, layer);
  httpUrlBaseLog = getValueWithKey("HTTP_Url_BaseLog",
                                   newMain || httpUrlBaseLog.empty() ? httpUrlBase : httpUrlBaseLog, layer);
  userLogoUrlBase = getValueWithKey("UserLogo_Url_Base", userLogoUrlBase, layer);
  if (layer.contains("VideoQuality")) videoQuality_ = layer["VideoQuality"];
  // Presence decides here, not the value, so a later layer can turn a switch off again with false.
  if (layer.contains("LoginAppNameHidden")) loginAppNameHidden = layer["LoginAppNameHidden"].boolValue();
  if (layer.contains("LoginWebsiteHidden")) loginWebsiteHidden = layer["LoginWebsiteHidden"].boolValue();
  applyComponentProperties();
}

// Runs at the end of each layer and overwrites the three fields even with empty text, when the
// component or a property is missing. A "ProjectId" or "ClientID" from the property list therefore
// never outlasts its layer.
void AppConfig::applyComponentProperties() {
  const auto component = KQPWendel::instance()->getComponent(kComponentId);
  const auto property = [&](const char* name) {
    if (!component) return std::string();
    const plat::Value value = component->getProperty(name);
    return value.isString() || value.isNumber() ? value.stringValue() : std::string();
  };
  projectId = property("appid");
  clientID = property("clientid");
  clientSecret = property("appclient");
  // With "appid" 10 and "pre_appid" 20, environment 5 ends with 20 and the others with 10; an
  // empty "pre_" value leaves 10 in place.
  if (KQPComponentBase::getEnvironmnent() != 5) return;
  if (auto pre = property("pre_appid"); !pre.empty()) projectId = std::move(pre);
  if (auto pre = property("pre_clientid"); !pre.empty()) clientID = std::move(pre);
  if (auto pre = property("pre_appclient"); !pre.empty()) clientSecret = std::move(pre);
}

plat::Value AppConfig::videoQuality() const {
  // Without a configured quality, Wi-Fi plays and downloads the standard one, as any other
  // connection does: a missing quality matches no file and leaves the player without an address.
  if (appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kWiFi && !videoQuality_.isNull())
    return videoQuality_;
  return plat::Value(1);
}

// loadConfig writes this text to the debug trace, so a new field that holds a credential must not
// be added to the dictionary.
std::string AppConfig::description() const {
  const plat::Value fields = plat::Value::dictionary({
      {"projectId", projectId},
      {"platCode", platCode},
      {"statsKey", statsKey},
      {"clientID", clientID},
      {"CopyRight", CopyRight},
      {"organizer", organizer},
      {"technicalSupport", technicalSupport},
      {"telePhone", telePhone},
      {"website", website},
      {"appID", appID},
      {"appName", appName},
      {"appScript", appScript},
      {"ozbSolution", ozbSolution},
      {"httpUrlBase", httpUrlBase},
      {"httpUrlBaseJob", httpUrlBaseJob},
      {"httpUrlBaseLog", httpUrlBaseLog},
      {"httpUrlBaseDocument", httpUrlBaseDocument},
      {"userLogoUrlBase", userLogoUrlBase},
      {"videoQuality", videoQuality_},
      {"loginAppNameHidden", loginAppNameHidden},
      {"loginWebsiteHidden", loginWebsiteHidden},
      {"envType", static_cast<long long>(envType)},
      {"enviIsDebug", enviIsDebug},
  });
  return fields.toJSON();
}
