/*
 * Converts one configured entry into the square's own form and to and from its stored dictionary.
 * The converting constructor reads the "addition" JSON twice, once for the sign-in rule and once
 * for the message address, whose placeholders it fills by asking the container synchronously.
 * itemInfoWithDic takes the values worked out earlier from the dictionary, so reading a stored
 * entry raises no events.
 */
#include "social/microblog/square/MicroblogSquareCategoryItemInfo.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

#include "container/KQPWendel.h"
#include "platform/net/URLEncoding.h"
#include "social/me/sdk/MeModels.h"

namespace {

// Gives a null value for empty text, for text that does not parse and for JSON that is not an
// object, so callers need only test the type of the key they want.
plat::Value additionObject(const std::string& addition) {
  if (addition.empty()) return {};
  plat::Error error;
  plat::Value object = plat::Value::fromJSON(addition, &error);
  return !error && object.isDictionary() ? object : plat::Value();
}

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, so each byte is taken as an unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // cannot make the loop endless.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string maxDataOf(const std::string& eventName) {
  // The name is checked before the container is touched, so a name off the list raises nothing and
  // its placeholder becomes empty text.
  if (!MicroblogSquareCategoryItemInfo::isAllowedPlaceholderEvent(eventName)) return {};
  const auto container = KQPWendel::instance();
  if (!container) return {};
  const plat::Value answer = container->triggerEventSync(plat::Value(), eventName, plat::Value());
  if (!answer.isArray() || answer.empty()) return {};
  const plat::Value& first = answer[std::size_t{0}];
  // The conditional makes a temporary value in either case, and binding it to a const reference
  // keeps it alive to the end of the function.
  const plat::Value& maxData = first.isDictionary() ? first["max_data"] : plat::Value();
  const std::string text = maxData.isString() || maxData.isNumber() ? maxData.stringValue() : std::string();
  return plat::percentEscapeQueryValue(text);
}

void setText(plat::Value& dictionary, const char* key, const std::string& text) {
  dictionary.set(key, text);
}

std::string text(const plat::Value& dictionary, const char* key) {
  const plat::Value& value = dictionary[key];
  return value.isString() ? *value.asString() : std::string();
}

}  // namespace

// The helpers are given info.addition and not the member, because isNeedLogin is declared before
// addition and so is initialised first. News fields such as count and hasTip keep their defaults.
MicroblogSquareCategoryItemInfo::MicroblogSquareCategoryItemInfo(const MeMypageItemInfo& info)
    : isNeedLogin(isNeedLoginWith(info.addition)),
      uuid(info.uuid),
      squareItemName(info.itemName),
      squareAdressString(info.adressString),
      squareIconPath(info.iconPath),
      addition(info.addition),
      type(info.type),
      version(info.version),
      jumpStatu(info.jumpStatu),
      remarkString(info.remarkString),
      requestUrlString(getRequestUrlString(info.addition)) {}

// Missing, malformed or non-numeric settings all mean that signing in is needed. With
// {"need_login":0} the answer is false, with {"need_login":2} it is true.
bool MicroblogSquareCategoryItemInfo::isNeedLoginWith(const std::string& addition) {
  const plat::Value object = additionObject(addition);
  const plat::Value& needLogin = object["need_login"];
  if (needLogin.isNumber()) return needLogin.doubleValue() != 0;
  return true;
}

bool MicroblogSquareCategoryItemInfo::isAllowedPlaceholderEvent(const std::string& name) {
  return name == kMicroblogMaxDataEvent || name == kForumMaxDataEvent || name == kActivityMaxDataEvent;
}

std::optional<std::string> MicroblogSquareCategoryItemInfo::getRequestUrlString(const std::string& addition) {
  const plat::Value object = additionObject(addition);
  const plat::Value& msgUrl = object["msg_url"];
  if (!msgUrl.isString()) return std::nullopt;
  std::string address = *msgUrl.asString();
  const std::string scheme = lower(address.substr(0, 8));
  if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) return std::nullopt;

  // The shortest match is taken, so "?a=${x}&b=${y}" yields two placeholders and not one that runs
  // from the first brace to the last. The pattern is built once and reused.
  static const std::regex placeholder(R"(\$\{\S+?\})");
  std::vector<std::string> matches;
  // The matches are copied out before anything is replaced, because the iterator points into the
  // address that replaceAll changes.
  for (auto it = std::sregex_iterator(address.begin(), address.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    matches.push_back(it->str());
  for (const auto& match : matches) {
    const std::size_t open = match.find('{');
    const std::size_t close = match.rfind('}');
    // For "${forum_get_max_data}" the braces stand at 1 and 20, so 18 characters are taken from
    // position 2.
    const std::string eventName = match.substr(open + 1, close - open - 1);
    replaceAll(address, match, maxDataOf(eventName));
  }
  return address;
}

plat::Value MicroblogSquareCategoryItemInfo::dictionaryWithItemInfo(
    const MicroblogSquareCategoryItemInfo& info) {
  plat::Value d = plat::Value::dictionary();
  setText(d, "uuid", info.uuid);
  setText(d, "item_name", info.squareItemName);
  setText(d, "item_icon", info.squareIconPath);
  setText(d, "item_address", info.squareAdressString);
  setText(d, "last_msg", info.lastMsgString);
  // Zero is left out for these four numbers, while the version, the sender's id and the sign-in
  // flag are written whatever they hold.
  if (info.hasTip != 0) d.set("has_tip", static_cast<long long>(info.hasTip));
  if (info.count != 0) d.set("count", static_cast<long long>(info.count));
  if (info.type != 0) d.set("type", static_cast<long long>(info.type));
  if (info.jumpStatu != 0) d.set("jump_statu", static_cast<long long>(info.jumpStatu));
  setText(d, "addition", info.addition);
  setText(d, "remark", info.remarkString);
  setText(d, "result", info.result);
  if (info.requestUrlString) d.set("msg_url", *info.requestUrlString);
  setText(d, "msg_name", info.msgUserName);
  d.set("need_login", info.isNeedLogin);
  d.set("version", static_cast<long long>(info.version));
  d.set("msg_uid", static_cast<unsigned long long>(info.msgUserID));
  return d;
}

MicroblogSquareCategoryItemInfo MicroblogSquareCategoryItemInfo::itemInfoWithDic(const plat::Value& d) {
  MicroblogSquareCategoryItemInfo info;
  if (!d.isDictionary()) return info;
  info.uuid = text(d, "uuid");
  info.squareItemName = text(d, "item_name");
  info.squareIconPath = text(d, "item_icon");
  info.squareAdressString = text(d, "item_address");
  info.lastMsgString = text(d, "last_msg");
  info.hasTip = d["has_tip"].integerValue();
  info.count = d["count"].integerValue();
  info.type = d["type"].integerValue();
  info.addition = text(d, "addition");
  info.remarkString = text(d, "remark");
  info.result = text(d, "result");
  // The address stays unset when the key is missing, which mirrors the writer: it leaves the key
  // out when there is no address.
  if (d["msg_url"].isString()) info.requestUrlString = *d["msg_url"].asString();
  info.msgUserName = text(d, "msg_name");
  info.isNeedLogin = d["need_login"].boolValue();
  info.version = d["version"].integerValue();
  info.msgUserID = d["msg_uid"].unsignedLongLongValue();
  return info;
}
