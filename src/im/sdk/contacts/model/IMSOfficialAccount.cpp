#include "im/sdk/contacts/model/IMSOfficialAccount.h"

#include <charconv>

#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::allRead;
using contactsjson::read;
using contactsjson::readNumberText;

namespace {

// A key that is present takes the word's number, also for null or a value that is no word.
void readWord(const plat::Value& json, std::string_view key, std::int64_t& field,
              std::int64_t (*fromText)(const plat::Value&)) {
  if (json.contains(key)) field = fromText(json[key]);
}

plat::Value numberFromText(const std::string& text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return plat::Value(static_cast<long long>(value));
}

}  // namespace

std::int64_t IMSOfficialAccount::typeFromText(const plat::Value& word) {
  const std::string text = word.isString() ? *word.asString() : std::string();
  if (text == "ENT") return kTypeEnterprise;
  if (text == "SUB") return kTypeSubscription;
  return kTypeOther;
}

std::string IMSOfficialAccount::textFromType(std::int64_t type) {
  if (type == kTypeEnterprise) return "ENT";
  if (type == kTypeSubscription) return "SUB";
  return "";
}

std::int64_t IMSOfficialAccount::statusFromText(const plat::Value& word) {
  const std::string text = word.isString() ? *word.asString() : std::string();
  if (text == "VERIFIED") return kStatusVerified;
  if (text == "CANCELLED") return kStatusCancelled;
  if (text == "FORBIDDEN") return kStatusForbidden;
  return kStatusOther;
}

std::string IMSOfficialAccount::textFromStatus(std::int64_t status) {
  if (status == kStatusVerified) return "VERIFIED";
  if (status == kStatusCancelled) return "CANCELLED";
  if (status == kStatusForbidden) return "FORBIDDEN";
  return "";
}

bool IMSOfficialAccount::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSOfficialAccount next = *this;
  if (!allRead({read(json, "oa_id", next.pspId), read(json, "oa_name", next.name),
                readNumberText(json, "uri", next.uri), read(json, "is_auth", next.isAuth),
                read(json, "description", next.content), read(json, "spell", next.spell),
                read(json, "spell_index", next.spellIndex), read(json, "reg_type", next.registerType),
                read(json, "auth_tips", next.authTips), readNumberText(json, "conv_id", next.converId),
                read(json, "app_id", next.appId), read(json, "is_visible", next.isVisible)}))
    return false;
  readWord(json, "type", next.type, &typeFromText);
  readWord(json, "status", next.status, &statusFromText);
  *this = std::move(next);
  return true;
}

std::optional<IMSOfficialAccount> IMSOfficialAccount::fromJSON(const plat::Value& json) {
  IMSOfficialAccount account;
  if (!account.readJSON(json)) return std::nullopt;
  return account;
}

plat::Value IMSOfficialAccount::toJSON() const {
  return plat::Value::dictionary({{"oa_id", pspId},
                                  {"oa_name", name},
                                  {"uri", numberFromText(uri)},
                                  {"type", textFromType(type)},
                                  {"is_auth", isAuth},
                                  {"description", content},
                                  {"status", textFromStatus(status)},
                                  {"spell", spell},
                                  {"spell_index", spellIndex},
                                  {"reg_type", registerType},
                                  {"auth_tips", authTips},
                                  {"conv_id", numberFromText(converId)},
                                  {"app_id", appId},
                                  {"is_visible", isVisible}});
}
