#include "im/ui/common/PublicAccountMenuInfo.h"

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "platform/app/Device.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  if (text.find(placeholder) == std::string::npos) return;
  const std::string encoded = zxu_URLEncodedString(value);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
    result.append(text, from, at - from);
    result += encoded;
    from = at + placeholder.size();
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
}

std::shared_ptr<UCUser> signedInUser() {
  const auto current = UCManager::getCurrentUser();
  return current ? current->user() : nullptr;
}

std::string vendorIdentifier() {
  return plat::Device::current(&plat::DeviceFacts::identifierForVendor);
}

// Text with the placeholders of a url or of a key filled in.
struct FilledText {
  bool isURL = false;
  const char* read(const plat::Value& member, std::string& out) const {
    const std::string* text = member.asString();
    if (!text) return "a text";
    out = isURL ? PublicAccountMenuInfo::urlJSONTransformer(*text)
                : PublicAccountMenuInfo::keyJSONTransformer(*text);
    return nullptr;
  }
  plat::Value write(const std::string& value) const { return value; }
};

}  // namespace

std::string PublicAccountMenuInfo::urlJSONTransformer(const std::string& url) {
  std::string filled = url;
  const auto user = signedInUser();
  if (filled.find("#uid#") != std::string::npos)
    replaceAll(filled, "#uid#", std::to_string(user ? user->uid() : 0));
  if (filled.find("#username#") != std::string::npos)
    replaceAll(filled, "#username#", user ? user->uce_displayName().value_or("") : "");
  if (filled.find("#udid#") != std::string::npos) replaceAll(filled, "#udid#", vendorIdentifier());
  return filled;
}

std::string PublicAccountMenuInfo::keyJSONTransformer(const std::string& key) {
  std::string filled = key;
  if (filled.find("#udid#") != std::string::npos) replaceAll(filled, "#udid#", vendorIdentifier());
  return filled;
}

const ZXUFieldTable<PublicAccountMenuInfo>& PublicAccountMenuInfo::fields() {
  static const auto table = ZXUFieldTable<PublicAccountMenuInfo>("PublicAccountMenuInfo")
                                .field("type", &PublicAccountMenuInfo::type, zxu_field::Text{})
                                .field("name", &PublicAccountMenuInfo::name, zxu_field::Text{})
                                .required()
                                .field("key", &PublicAccountMenuInfo::key, FilledText{false})
                                .field("url", &PublicAccountMenuInfo::url, FilledText{true})
                                .field("sub_buttons", &PublicAccountMenuInfo::subButtons,
                                       zxu_field::ModelList<PublicAccountMenuInfo>{});
  return table;
}

std::optional<PublicAccountMenuInfo> PublicAccountMenuInfo::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

std::vector<PublicAccountMenuInfo> PublicAccountMenuInfo::menuWithJSONArray(const plat::Value& buttons) {
  std::vector<PublicAccountMenuInfo> menu;
  for (const auto& item : buttons.arrayItems())
    if (auto button = fromJSON(item)) menu.push_back(std::move(*button));
  return menu;
}

plat::Value PublicAccountMenuInfo::toJSON() const {
  return fields().write(*this);
}

void PublicAccountMenuInfo::setValueForKey(const std::string& property, const plat::Value& value) {
  const auto text = [&]() -> std::optional<std::string> {
    if (const std::string* s = value.asString()) return *s;
    return std::nullopt;
  };
  if (property == "type") {
    type = text();
  } else if (property == "name") {
    name = text();
  } else if (property == "key") {
    key = text();
  } else if (property == "url") {
    url = text();
  } else if (property == "subButtons") {
    if (value.isNull()) {
      subButtons.reset();
    } else if (value.isArray()) {
      subButtons = menuWithJSONArray(value);
    }
  } else {
    ZXU_LOG_ERROR("{}\tkey:{}, value:{}", "setValue:forUndefinedKey:", property, value.toJSON());
  }
}
