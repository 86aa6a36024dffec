#include "im/sdk/contacts/model/IMSOfficialAccount.h"

#include <charconv>

#include "platform/base/Value.h"

namespace {

// A word for a number: a member that is present takes the word's number, also for null or a
// value that is no word.
struct Word {
  std::int64_t (*fromText)(const plat::Value&);
  std::string (*toText)(std::int64_t);
  const char* read(const plat::Value& member, std::int64_t& out) const {
    out = fromText(member);
    return nullptr;
  }
  void readNull(std::int64_t& out) const { out = fromText(plat::Value()); }
  plat::Value write(std::int64_t value) const { return toText(value); }
};

// Decimal text that travels as a number (0 when the text is none).
struct NumberText : zxu_field::IntegerText {
  plat::Value write(const std::string& text) const {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return plat::Value(static_cast<long long>(value));
  }
};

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

const ZXUFieldTable<IMSOfficialAccount>& IMSOfficialAccount::fields() {
  using A = IMSOfficialAccount;
  static const auto table = ZXUFieldTable<A>("IMSOfficialAccount")
                                .field("oa_id", &A::pspId)
                                .column("pspid")
                                .field("oa_name", &A::name)
                                .column("pspname")
                                .field("uri", &A::uri, NumberText{})
                                .column("uri")
                                .field("type", &A::type, Word{&typeFromText, &textFromType})
                                .column("type")
                                .field("is_auth", &A::isAuth)
                                .column("isauth")
                                .field("description", &A::content)
                                .column("description")
                                .field("status", &A::status, Word{&statusFromText, &textFromStatus})
                                .column("status")
                                .field("spell", &A::spell)
                                .column("spell")
                                .field("spell_index", &A::spellIndex)
                                .column("spellidx")
                                .field("reg_type", &A::registerType)
                                .column("regtype")
                                .field("auth_tips", &A::authTips)
                                .column("authtip")
                                .field("conv_id", &A::converId, NumberText{})
                                .column("convid")
                                .field("app_id", &A::appId)
                                .column("appid")
                                .field("is_visible", &A::isVisible)
                                .column("isvisible")
                                .field("", &A::menu)
                                .column("menu");
  return table;
}

bool IMSOfficialAccount::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSOfficialAccount> IMSOfficialAccount::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSOfficialAccount::toJSON() const {
  return fields().write(*this);
}
