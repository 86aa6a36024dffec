#pragma once
// The records of the my-page service: a named page (categories of items), the header of a
// person's page, an advertisement slot with its advertisements, and a person's display name.
// Each is declared once in a field table; a key missing from the answer (or present as null)
// leaves its field empty, and a member of the wrong kind fails the whole record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace me_json {
constexpr const char* kErrorDomain = "MeSDKErrorDomain";
constexpr long long kErrorInvalidAnswer = 1;
// Rows taken from one list answer at most.
constexpr std::size_t kMaxRows = 1000;
}  // namespace me_json

struct MeMypageItemInfo {
  std::string uuid;          // "id"
  std::string adressString;  // "address"
  std::string itemName;      // "name"
  std::string iconPath;      // "icon"
  std::string addition;      // "addition": JSON text ("msg_url", "need_login")
  std::int64_t type = 0;
  std::int64_t version = 0;
  std::int64_t jumpStatu = 0;  // "jump"
  std::string remarkString;    // "remark"

  static const ZXUFieldTable<MeMypageItemInfo>& fields();
  friend bool operator==(const MeMypageItemInfo&, const MeMypageItemInfo&) = default;
};

struct MeCategoryInfo {
  std::string meCategoryName;  // "category_name"
  std::vector<MeMypageItemInfo> items;

  static const ZXUFieldTable<MeCategoryInfo>& fields();
  friend bool operator==(const MeCategoryInfo&, const MeCategoryInfo&) = default;
};

// One page.
struct MeCategoryItemList {
  std::string pageName;                       // "name"
  std::string pageTitle;                      // "title"
  std::vector<MeCategoryInfo> categoryArray;  // "categories"
  std::string locale;
  std::string desc;      // "description"
  std::string createAt;  // "created_at"
  std::string updateAt;  // "updated_at"

  static const ZXUFieldTable<MeCategoryItemList>& fields();
  friend bool operator==(const MeCategoryItemList&, const MeCategoryItemList&) = default;
};

struct MeHeaderItemInfo {
  std::uint32_t itemId = 0;  // "id"
  std::string itemName;      // "name"
  std::string iconDentryid;  // "icon"
  std::string valueString;   // "value"
  std::string addition;
  std::string address;

  static const ZXUFieldTable<MeHeaderItemInfo>& fields();
  friend bool operator==(const MeHeaderItemInfo&, const MeHeaderItemInfo&) = default;
};

// The header of a person's page.
struct MeHeaderItemsList {
  bool isShowSignature = false;  // "sign_flag"
  std::string signaturalRealm;   // "sign_realm"
  std::string signatureString;   // "sign_text"
  std::vector<MeHeaderItemInfo> items;

  static const ZXUFieldTable<MeHeaderItemsList>& fields();
  friend bool operator==(const MeHeaderItemsList&, const MeHeaderItemsList&) = default;
};

struct MeAdItemInfo {
  std::string adDentryId;  // "dentry_id": content-service id of the picture
  std::string cmpAddress;  // "cmp": page address inside the app
  std::string webAddress;  // "url"
  std::string desc;        // "description"
  std::int64_t weight = 0;
  std::string addtion;  // "addtion", spelled so on the wire

  static const ZXUFieldTable<MeAdItemInfo>& fields();
  friend bool operator==(const MeAdItemInfo&, const MeAdItemInfo&) = default;
};

// One advertisement slot.
struct MeAdSimpleList {
  std::string name;
  std::string locale;
  std::int64_t isDefault = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t closeFlag = 0;     // "close_flag"
  std::string cacheEndTime;       // "cached_deadline"
  std::int64_t playSpecTime = 0;  // "time_interval"
  std::vector<MeAdItemInfo> items;

  static const ZXUFieldTable<MeAdSimpleList>& fields();
  friend bool operator==(const MeAdSimpleList&, const MeAdSimpleList&) = default;
};

// A person's display name. Every new item, also one read from an answer, is fresh for 12 hours
// from the moment it is made (platform clock).
struct MeUserNameItem {
  static constexpr std::uint64_t kLifetimeSeconds = 43200;

  std::uint64_t uid = 0;  // "user_id": a number, or a text of digits
  std::string name;
  std::uint64_t deadline = freshDeadline();  // milliseconds since 1970; not on the wire

  // (now in seconds + 43200) × 1000.
  static std::uint64_t freshDeadline();

  // The stored form {"uid", "name" ("" when blank), "deadline"}.
  plat::Value getUserNameItemDic() const;
  // Read back from the stored form ("uid" and "deadline" as numbers or digit texts, "name" as
  // text or a number's text); nothing for a non-dictionary or uid 0. A missing "deadline"
  // keeps the new item's own.
  static std::optional<MeUserNameItem> getUserNameItemValue(const plat::Value& dictionary);

  static const ZXUFieldTable<MeUserNameItem>& fields();
  friend bool operator==(const MeUserNameItem&, const MeUserNameItem&) = default;
};

namespace me_json {

plat::Error invalidAnswer(const std::string& model, const ZXUFieldFailure& failure);

// One record from a JSON object; nothing (and the error) when it does not map.
template <class M>
std::optional<M> one(const plat::Value& json, plat::Error* error = nullptr) {
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(json, &failure);
  if (!model) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return model;
}

// Records from a JSON array, or from the array an object carries under "items" (at most
// kMaxRows); nothing (and the error) when any row does not map.
template <class M>
std::optional<std::vector<M>> list(const plat::Value& json, plat::Error* error = nullptr) {
  const plat::Value& rows = json.isDictionary() ? json["items"] : json;
  if (!rows.isArray() || rows.size() > kMaxRows) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"items", "an array of records"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto models = M::fields().fromJSONArray(rows, &failure);
  if (!models) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return models;
}

}  // namespace me_json
