#include "elearning/account/sdk/OZBSDK.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "elearning/account/sdk/NSString+Validate.h"
#include "elearning/account/sdk/OZBRSAEncryptor.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/WebManager.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/app/Device.h"
#include "platform/base/Base64.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"
#include "platform/dispatch/BootSession.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"

namespace {

// Archives are kept as the data of their XML property list, as keyed archives are.
std::optional<plat::Data> archiveData(const plat::Value& archive) {
  plat::Error error;
  const std::string xml = archive.toPropertyList(&error);
  if (!error.empty()) return std::nullopt;
  return plat::Data(xml.begin(), xml.end());
}

std::optional<plat::Value> archiveFrom(const plat::Value& stored) {
  if (stored.isDictionary()) return stored;
  const auto* data = stored.asData();
  if (data == nullptr) return std::nullopt;
  plat::Error error;
  plat::Value archive = plat::Value::fromPropertyList(
      std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), &error);
  if (!error.empty() || !archive.isDictionary()) return std::nullopt;
  return archive;
}

std::int64_t deviceSeconds() {
  return static_cast<std::int64_t>(std::trunc(plat::Clock::current().secondsSince1970()));
}

// A token's age is read on the device's wall clock once, when it arrives in a token answer, and
// from then on carried on the clock since boot, which the person cannot set: moving the device
// clock neither ages nor rejuvenates it. A device clock behind the token's creation makes it no
// younger than new. The arrival is kept with the token in its archive (the boot it came in, the
// clock since boot and its age then), so a later run of the same boot counts on from it; in a
// later boot its age cannot be known, and the token counts as due. A token stored without its
// arrival (by an earlier version) is read on the wall clock when first met, and its arrival is
// kept from then.
constexpr const char* kArrivalBootKey = "arrivalBoot";
constexpr const char* kArrivalUptimeKey = "arrivalUptimeMs";
constexpr const char* kArrivalAgeKey = "arrivalAge";

struct TokenMark {
  std::optional<std::string> accessToken;
  std::int64_t created = 0;
  std::int64_t ageAtMark = 0;
  plat::Duration bootAtMark{};
};

std::mutex tokenMarkMutex;
std::optional<TokenMark> tokenMark;

void forgetTokenMark() {
  std::lock_guard lock(tokenMarkMutex);
  tokenMark.reset();
}

std::string keychainService() {
  return OZBSDKSettings::current().keychainService;
}

// Called with tokenMarkMutex held.
void markToken(const OZBTokenObject& token, std::int64_t age, plat::Duration boot) {
  plat::ResetRegistry::addOnce<&forgetTokenMark>();
  tokenMark = TokenMark{token.accessToken, token.createTimestamp, age, boot};
}

std::int64_t wallClockAge(const OZBTokenObject& token) {
  return std::max<std::int64_t>(deviceSeconds() - token.createTimestamp, 0);
}

// The token's archive with its arrival: now, at `age`.
plat::Value archiveWithArrival(const OZBTokenObject& token, std::int64_t age, plat::Duration boot) {
  plat::Value archive = token.archive();
  archive.set(kArrivalBootKey, plat::bootSession());
  archive.set(kArrivalUptimeKey,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(boot).count()));
  archive.set(kArrivalAgeKey, static_cast<long long>(age));
  return archive;
}

// The stored token's archive as it is in the keychain; nothing when there is none.
std::optional<plat::Value> storedArchive() {
  const auto data = plat::Keychain::shared()->get(keychainService(), OZBSDK::kTokenItemName);
  return data ? archiveFrom(plat::Value(*data)) : std::nullopt;
}

// Called with tokenMarkMutex held: the mark of a token this process has not met yet, from the
// arrival kept with it; false when its age cannot be known.
bool markFromArrival(const OZBTokenObject& token, plat::Duration boot) {
  const auto archive = storedArchive();
  if (archive && OZBTokenObject::fromArchive(*archive) == token && archive->contains(kArrivalBootKey)) {
    const plat::Duration uptime = std::chrono::milliseconds((*archive)[kArrivalUptimeKey].integerValue());
    if ((*archive)[kArrivalBootKey].stringValue() != plat::bootSession() || boot < uptime) return false;
    markToken(token, std::max<std::int64_t>((*archive)[kArrivalAgeKey].integerValue(), 0), uptime);
    return true;
  }
  const std::int64_t age = wallClockAge(token);
  markToken(token, age, boot);
  if (archive && OZBTokenObject::fromArchive(*archive) == token) {
    if (const auto data = archiveData(archiveWithArrival(token, age, boot)))
      ZXU_LOG_IF_NOT_WRITTEN(
          plat::Keychain::shared()->set(keychainService(), OZBSDK::kTokenItemName, *data),
          "the token's arrival is not kept: the next run reads its age on the device clock");
  }
  return true;
}

// The token's age in whole seconds; nothing when it cannot be known.
std::optional<std::int64_t> tokenAge(const OZBTokenObject& token) {
  const plat::Duration boot = plat::Clock::current().sinceBoot();
  std::lock_guard lock(tokenMarkMutex);
  const bool met = tokenMark && tokenMark->accessToken == token.accessToken &&
                   tokenMark->created == token.createTimestamp && boot >= tokenMark->bootAtMark;
  if (!met && !markFromArrival(token, boot)) return std::nullopt;
  return tokenMark->ageAtMark +
         std::chrono::duration_cast<std::chrono::seconds>(boot - tokenMark->bootAtMark).count();
}

}  // namespace

OZBSDK::OZBSDK() {
  const std::string key = OZBSDKSettings::current().publicKey;
  if (isNotBlank(key)) encryptor_ = OZBRSAEncryptor::withPublicKeyPEM(OZBRSAEncryptor::publicKeyPEM(key));
  if (!encryptor_) ZXU_LOG_WARN("account service: no usable RSA public key is configured");
}

OZBSDK::~OZBSDK() = default;

std::shared_ptr<OZBSDK> OZBSDK::sharedInstance() {
  return plat::SharedInstance<OZBSDK>::get();
}

void OZBSDK::registerAppID(const std::string& appID, const std::string& appSecret, bool debug) {
  const auto state = sharedInstance();
  state->setAppID(appID);
  state->setAppSecret(appSecret);
  state->setIsDebug(debug);
  const auto settings = OZBSDKSettings::current();
  state->setBaseUrlUserApi(debug ? settings.testBaseUrl : settings.productionBaseUrl);
}

void OZBSDK::setUserApiBaseUrl(const std::string& url) {
  const auto state = sharedInstance();
  if (plat::text::utf16Length(url) < 5) return;
  state->setBaseUrlUserApi(url);
  const auto manager = WebManager::sharedManager(state->isDebug(), url);
  if (manager && manager->baseURL() != url && manager->baseURL() != url + "/")
    ZXU_LOG_WARN("account service: the transport keeps its first base address");
}

std::optional<OZBTokenObject> OZBSDK::ozbTokenObj() {
  const auto keychain = plat::Keychain::shared();
  const std::string service = keychainService();
  if (const auto data = keychain->get(service, kTokenItemName)) {
    if (const auto archive = archiveFrom(plat::Value(*data))) return OZBTokenObject::fromArchive(*archive);
    return std::nullopt;
  }
  // Earlier installations kept the token in user defaults: move it into the keychain.
  const auto defaults = plat::UserDefaults::standard();
  const auto archive = archiveFrom(defaults->objectForKey(kTokenItemName));
  if (!archive) return std::nullopt;
  if (const auto data = archiveData(*archive); data && keychain->set(service, kTokenItemName, *data)) {
    ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(kTokenItemName));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  }
  return OZBTokenObject::fromArchive(*archive);
}

std::optional<std::string> OZBSDK::accessToken() {
  const auto token = ozbTokenObj();
  if (!token) return std::nullopt;
  return token->accessToken;
}

std::shared_ptr<OZBUserObject> OZBSDK::userInfo() {
  const auto archive = archiveFrom(plat::UserDefaults::standard()->objectForKey(kUserObjectKey));
  if (!archive) return nullptr;
  return OZBUserObject::fromArchive(*archive);
}

bool OZBSDK::saveUserInfo(const OZBUserObject& user) {
  const auto data = archiveData(user.archive());
  const auto defaults = plat::UserDefaults::standard();
  if (!data || !defaults->setObject(plat::Value(*data), kUserObjectKey)) return false;
  return defaults->synchronize();
}

bool OZBSDK::removeUserInfo() {
  const auto defaults = plat::UserDefaults::standard();
  const bool removed = ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(kUserObjectKey));
  return ZXU_LOG_IF_UNWRITTEN(defaults->synchronize()) && removed;
}

bool OZBSDK::removeTokenInfo() {
  bool removed = ZXU_LOG_IF_NOT_WRITTEN(plat::Keychain::shared()->remove(keychainService(), kTokenItemName),
                                        "the keychain still holds the token");
  const auto defaults = plat::UserDefaults::standard();
  if (!defaults->objectForKey(kTokenItemName).isNull()) {
    removed = ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(kTokenItemName)) && removed;
    removed = ZXU_LOG_IF_UNWRITTEN(defaults->synchronize()) && removed;
  }
  return removed;
}

bool OZBSDK::forgetSession() {
  // The age kept of the token in memory goes with it.
  forgetTokenMark();
  const bool token = removeTokenInfo();
  return removeUserInfo() && token;
}

std::optional<plat::Data> OZBSDK::arrivedTokenData(const OZBTokenObject& token) {
  return archiveData(archiveWithArrival(token, wallClockAge(token), plat::Clock::current().sinceBoot()));
}

void OZBSDK::tokenArrived(const OZBTokenObject& token) {
  const plat::Duration boot = plat::Clock::current().sinceBoot();
  std::lock_guard lock(tokenMarkMutex);
  markToken(token, wallClockAge(token), boot);
}

bool OZBSDK::accessTokenHasExpire() {
  const auto token = ozbTokenObj();
  if (!token) return true;
  // A lifetime of 0 or less would divide by it; such a token never was good.
  if (token->expireIn <= 0) return true;
  // An age that cannot be known (the token arrived in an earlier boot) makes it due.
  const auto age = tokenAge(*token);
  if (!age || *age >= token->expireIn) return true;
  const float used = static_cast<float>(*age) / static_cast<float>(token->expireIn);
  return used >= 0.75f;
}

std::string OZBSDK::retString(const plat::Value& value) {
  if (const auto* text = value.asString()) return isNotBlank(*text) ? *text : std::string();
  if (value.isNumber()) return value.stringValue();
  return {};
}

std::string OZBSDK::terminalCode() {
  return plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad ? "2002" : "2001";
}

std::optional<std::string> OZBSDK::encrypt(const std::string& password, std::int64_t stamp) const {
  if (!encryptor_) return std::nullopt;
  std::string plain = password + ":" + std::to_string(stamp);
  plat::Data bytes(plain.begin(), plain.end());
  bytes.push_back(0);
  auto cipher = encryptor_->encrypt(bytes);
  OPENSSL_cleanse(plain.data(), plain.size());
  OPENSSL_cleanse(bytes.data(), bytes.size());
  if (!cipher) return std::nullopt;
  return plat::base64Encode(*cipher);
}

std::optional<std::string> OZBSDK::rsaPasswordConvert(const std::string& password) {
  const auto state = sharedInstance();
  if (state->serverTimeStamp() == 0) state->setServerTimeStamp(deviceSeconds() * 1000);
  return state->encrypt(password, state->serverTimeStamp());
}

plat::Date OZBSDK::getLongTimeStr(const std::optional<std::string>& text) {
  if (!text) return plat::Date{0};
  const auto open = text->find('(');
  if (open == std::string::npos) return plat::Date{0};
  std::string inside = text->substr(open + 1);
  if (const auto close = inside.find(')'); close != std::string::npos) inside.resize(close);
  errno = 0;
  const long long milliseconds = std::strtoll(inside.c_str(), nullptr, 10);
  return plat::Date{static_cast<double>(milliseconds / 1000)};
}
