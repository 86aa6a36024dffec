#pragma once
// The app-list service's records: the whole catalogue (ABAppList) with its categories and items,
// the platform data and current release of a separate app, and a release note. Each declares its
// members once in a field table; dates are texts of the form "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ".
//
// Items are shared objects: a category copy (the search of the list page filters copies) holds the
// same items, and opening an item may fill its address in place (main thread only).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

struct ABPlatformCFG {
  std::optional<std::string> packetName;   // the separate app's bundle identifier
  std::optional<std::string> productCode;  // carried
  std::optional<std::string> packetParam;  // the separate app's URL scheme, without "://"

  static const ZXUFieldTable<ABPlatformCFG>& fields();
  friend bool operator==(const ABPlatformCFG&, const ABPlatformCFG&) = default;
};

struct ABVerInfo {
  std::optional<std::string> verName;  // compared with the installed version
  std::int64_t size = 0;
  std::optional<std::string> md5;
  std::int64_t isForce = 0;  // non-zero: the update is forced
  std::int64_t isBeta = 0;
  // Template with "{version}", "{platform}" and "{locale}".
  std::optional<std::string> noteUrl;

  static const ZXUFieldTable<ABVerInfo>& fields();
  friend bool operator==(const ABVerInfo&, const ABVerInfo&) = default;
};

struct ABCategoryItem {
  enum Type : std::int64_t { kWebApp = 1, kComponent = 2, kModule = 3, kSeparateApp = 4 };

  std::optional<std::string> itemId;
  std::optional<std::string> name;
  std::optional<std::string> icon;  // content-service file id
  std::int64_t version = 0;
  std::int64_t type = 0;
  std::optional<std::string> address;
  std::optional<std::string> msgUrl;
  std::optional<ABPlatformCFG> platCfg;
  std::optional<ABVerInfo> verInfo;
  std::optional<std::string> addrParam;
  std::optional<std::string> realAddr;
  std::optional<std::string> addition;

  // Whether the system can open "<packetParam>://"; no scheme: no.
  bool isInstalled() const;

  static const ZXUFieldTable<ABCategoryItem>& fields();
  friend bool operator==(const ABCategoryItem&, const ABCategoryItem&) = default;
};

using ABCategoryItemPtr = std::shared_ptr<ABCategoryItem>;

struct ABCategory {
  std::optional<std::string> categoryName;
  std::vector<ABCategoryItemPtr> items;

  // A new category with the name and a new list of the same item objects: filtering the copy's
  // list leaves this one's untouched.
  ABCategory mutableCopy() const { return *this; }

  static const ZXUFieldTable<ABCategory>& fields();
};

struct ABAppList {
  std::optional<std::string> platform;
  std::optional<std::string> locale;
  std::optional<plat::Value> roleIds;
  bool isDefault = false;
  std::optional<std::vector<ABCategory>> categories;
  std::optional<plat::Date> createdTime;
  std::optional<plat::Date> updatedTime;

  static const ZXUFieldTable<ABAppList>& fields();
};

struct ABVersionNote {
  std::int64_t version = 0;
  std::optional<plat::Date> updateTime;
  std::optional<std::string> note;

  static const ZXUFieldTable<ABVersionNote>& fields();
};

namespace ab_json {

inline constexpr const char* kErrorDomain = "AppBoxSDKErrorDomain";
enum ErrorCode : long long { kErrorNotAModel = 1, kErrorTimedOut = 2 };

// The record read from a JSON dictionary; nothing, with the error (naming the member), otherwise.
template <class M>
std::optional<M> one(const plat::Value& json, plat::Error* error = nullptr) {
  if (!json.isDictionary()) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorNotAModel, "Invalid JSON Object"));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(json, &failure);
  if (!model)
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorNotAModel,
                                                       M::fields().modelName() + ": \"" + failure.key +
                                                           "\" is not " + failure.expected));
  return model;
}

}  // namespace ab_json
