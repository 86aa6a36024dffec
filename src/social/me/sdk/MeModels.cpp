#include "social/me/sdk/MeModels.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"

namespace {

using zxu_field::ModelList;

// Numbers as the platform's model mapping reads them into integer properties: any number,
// booleans as 0 and 1, fractions cut.
constexpr zxu_field::Number kNumber{true};

// A uid as the service sends it: a whole number, or a text of decimal digits.
struct UidNumber {
  const char* read(const plat::Value& member, std::uint64_t& out) const {
    if (member.isInteger() && !(member.type() == plat::Value::Type::Int && member.integerValue() < 0)) {
      out = member.unsignedLongLongValue();
      return nullptr;
    }
    if (const auto* text = member.asString()) {
      if (!text->empty() && text->find_first_not_of("0123456789") == std::string::npos) {
        out = zxu_unsignedLongLongValue(*text);
        return nullptr;
      }
    }
    return "a uid";
  }
  plat::Value write(std::uint64_t value) const { return plat::Value(static_cast<unsigned long long>(value)); }
};

// A stored number that may have been written as text.
std::uint64_t storedNumber(const plat::Value& value) {
  if (value.isString()) return zxu_unsignedLongLongValue(value.stringValue());
  if (value.isNumber()) return value.unsignedLongLongValue();
  return 0;
}

}  // namespace

plat::Error me_json::invalidAnswer(const std::string& model, const ZXUFieldFailure& failure) {
  const std::string where = failure.key.empty() ? "the answer" : "\"" + failure.key + "\"";
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidAnswer,
                                      model + ": " + where + " should be " + failure.expected);
}

const ZXUFieldTable<MeMypageItemInfo>& MeMypageItemInfo::fields() {
  using I = MeMypageItemInfo;
  static const auto table = ZXUFieldTable<I>("MeMypageItemInfo")
                                .field("id", &I::uuid)
                                .field("address", &I::adressString)
                                .field("name", &I::itemName)
                                .field("icon", &I::iconPath)
                                .field("addition", &I::addition)
                                .field("type", &I::type, kNumber)
                                .field("version", &I::version, kNumber)
                                .field("jump", &I::jumpStatu, kNumber)
                                .field("remark", &I::remarkString);
  return table;
}

const ZXUFieldTable<MeCategoryInfo>& MeCategoryInfo::fields() {
  using C = MeCategoryInfo;
  static const auto table = ZXUFieldTable<C>("MeCategoryInfo")
                                .field("category_name", &C::meCategoryName)
                                .field("items", &C::items, ModelList<MeMypageItemInfo>{});
  return table;
}

const ZXUFieldTable<MeCategoryItemList>& MeCategoryItemList::fields() {
  using L = MeCategoryItemList;
  static const auto table = ZXUFieldTable<L>("MeCategoryItemList")
                                .field("name", &L::pageName)
                                .field("title", &L::pageTitle)
                                .field("categories", &L::categoryArray, ModelList<MeCategoryInfo>{})
                                .field("locale", &L::locale)
                                .field("description", &L::desc)
                                .field("created_at", &L::createAt)
                                .field("updated_at", &L::updateAt);
  return table;
}

const ZXUFieldTable<MeHeaderItemInfo>& MeHeaderItemInfo::fields() {
  using H = MeHeaderItemInfo;
  static const auto table = ZXUFieldTable<H>("MeHeaderItemInfo")
                                .field("id", &H::itemId, kNumber)
                                .field("name", &H::itemName)
                                .field("icon", &H::iconDentryid)
                                .field("value", &H::valueString)
                                .field("addition", &H::addition)
                                .field("address", &H::address);
  return table;
}

const ZXUFieldTable<MeHeaderItemsList>& MeHeaderItemsList::fields() {
  using H = MeHeaderItemsList;
  static const auto table = ZXUFieldTable<H>("MeHeaderItemsList")
                                .field("sign_flag", &H::isShowSignature)
                                .field("sign_realm", &H::signaturalRealm)
                                .field("sign_text", &H::signatureString)
                                .field("items", &H::items, ModelList<MeHeaderItemInfo>{});
  return table;
}

const ZXUFieldTable<MeAdItemInfo>& MeAdItemInfo::fields() {
  using A = MeAdItemInfo;
  static const auto table = ZXUFieldTable<A>("MeAdItemInfo")
                                .field("dentry_id", &A::adDentryId)
                                .field("cmp", &A::cmpAddress)
                                .field("url", &A::webAddress)
                                .field("description", &A::desc)
                                .field("weight", &A::weight, kNumber)
                                .field("addtion", &A::addtion);
  return table;
}

const ZXUFieldTable<MeAdSimpleList>& MeAdSimpleList::fields() {
  using L = MeAdSimpleList;
  static const auto table = ZXUFieldTable<L>("MeAdSimpleList")
                                .field("name", &L::name)
                                .field("locale", &L::locale)
                                .field("isDefault", &L::isDefault, kNumber)
                                .field("width", &L::width, kNumber)
                                .field("height", &L::height, kNumber)
                                .field("close_flag", &L::closeFlag, kNumber)
                                .field("cached_deadline", &L::cacheEndTime)
                                .field("time_interval", &L::playSpecTime, kNumber)
                                .field("items", &L::items, ModelList<MeAdItemInfo>{});
  return table;
}

const ZXUFieldTable<MeUserNameItem>& MeUserNameItem::fields() {
  using N = MeUserNameItem;
  static const auto table =
      ZXUFieldTable<N>("MeUserNameItem").field("user_id", &N::uid, UidNumber{}).field("name", &N::name);
  return table;
}

std::uint64_t MeUserNameItem::freshDeadline() {
  const double now = plat::Date::now().secondsSince1970;
  const auto seconds = now > 0 ? static_cast<std::uint64_t>(now) : 0;
  return (seconds + kLifetimeSeconds) * 1000;
}

plat::Value MeUserNameItem::getUserNameItemDic() const {
  return plat::Value::dictionary({{"uid", static_cast<unsigned long long>(uid)},
                                  {"name", plat::text::isBlank(name) ? std::string() : name},
                                  {"deadline", static_cast<unsigned long long>(deadline)}});
}

std::optional<MeUserNameItem> MeUserNameItem::getUserNameItemValue(const plat::Value& dictionary) {
  if (!dictionary.isDictionary()) return std::nullopt;
  MeUserNameItem item;
  item.uid = storedNumber(dictionary["uid"]);
  if (item.uid == 0) return std::nullopt;
  const plat::Value& name = dictionary["name"];
  if (name.isString() || name.isNumber()) item.name = name.stringValue();
  if (dictionary.contains("deadline") && !dictionary["deadline"].isNull())
    item.deadline = storedNumber(dictionary["deadline"]);
  return item;
}
