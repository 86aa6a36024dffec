/*
 * Binds the app-list service's JSON keys to the members of the records, in both directions,
 * through one static field table per record. Reading starts at a table's fromJSON, as in
 * ab_json::one, and descends: the catalogue's table reads the categories, theirs read the items
 * through SharedItems, and an item's table reads its platform and release data. The two converters
 * defined here handle date texts and lists of shared items. Changing a key string changes the
 * exchanged format; renaming a member does not.
 */
#include "social/appbox/ABModels.h"

#include "foundation/categories/ZXUDateCreated.h"
#include "platform/app/Application.h"

namespace {

// A date text read and written with a new ISO 8601 formatter per conversion; text that is not
// such a date leaves the member unset, as a failed value conversion does.
struct DateText {
  // The returned text reports the failure: null means the member was read, otherwise it says what
  // was expected, worded to follow "is not" in the message of ab_json::one. A number here fails.
  const char* read(const plat::Value& member, std::optional<plat::Date>& out) const {
    if (!member.isString()) return "a date text";
    out = zxu_ISO8601DateFormatter().dateFromString(member.stringValue());
    return nullptr;
  }
  // An unset date becomes a null value, so a text that could not be parsed on reading is not
  // carried back out.
  plat::Value write(const std::optional<plat::Date>& value) const {
    return value ? plat::Value(zxu_ISO8601DateFormatter().stringFromDate(*value)) : plat::Value();
  }
};

// The items of a category, each a shared object.
struct SharedItems {
  // Rows gather in a local list that is moved to out only after the last one was read, so one bad
  // row fails the whole member and leaves out as it was. With three rows of which the second is a
  // number, the first item is built and dropped again, and the answer is "an array of records".
  const char* read(const plat::Value& member, std::vector<ABCategoryItemPtr>& out) const {
    if (!member.isArray()) return "an array";
    std::vector<ABCategoryItemPtr> items;
    for (const plat::Value& row : member.arrayItems()) {
      if (!row.isDictionary()) return "an array of records";
      // No failure record is passed, so the item's offending key is lost; the caller learns only
      // that some record could not be read.
      auto item = ABCategoryItem::fields().fromJSON(row);
      if (!item) return "an array of records it can read";
      items.push_back(std::make_shared<ABCategoryItem>(std::move(*item)));
    }
    out = std::move(items);
    return nullptr;
  }
  // Null pointers are skipped rather than written as null, because read refuses a row that is no
  // dictionary. Two items with a null between them are written as two records.
  plat::Value write(const std::vector<ABCategoryItemPtr>& items) const {
    plat::Value array = plat::Value::array();
    for (const auto& item : items)
      if (item) array.push_back(ABCategoryItem::fields().write(*item));
    return array;
  }
  // The vector's own == would compare addresses; here distinct objects with equal contents match
  // as well. Position by position, the same pointer (or two nulls) is equal at once, a null
  // against an item differs, and two objects are compared member by member.
  bool same(const std::vector<ABCategoryItemPtr>& a, const std::vector<ABCategoryItemPtr>& b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && (!a[i] || !b[i] || !(*a[i] == *b[i]))) return false;
    return true;
  }
};

}  // namespace

const ZXUFieldTable<ABPlatformCFG>& ABPlatformCFG::fields() {
  using M = ABPlatformCFG;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; C++ makes the initialisation of a local static thread-safe. The other tables work the
  // same way.
  static const auto table = ZXUFieldTable<M>("ABPlatformCFG")
                                .field("packet_name", &M::packetName)
                                .field("product_code", &M::productCode)
                                .field("packet_param", &M::packetParam);
  return table;
}

const ZXUFieldTable<ABVerInfo>& ABVerInfo::fields() {
  using M = ABVerInfo;
  static const auto table = ZXUFieldTable<M>("ABVerInfo")
                                .field("ver_name", &M::verName)
                                .field("size", &M::size)
                                .field("md5", &M::md5)
                                .field("is_force", &M::isForce)
                                .field("is_beta", &M::isBeta)
                                .field("note_url", &M::noteUrl);
  return table;
}

const ZXUFieldTable<ABCategoryItem>& ABCategoryItem::fields() {
  using M = ABCategoryItem;
  // The two nested records bring their own tables, so a new key of the platform or release data
  // belongs there and not here.
  static const auto table = ZXUFieldTable<M>("ABCategoryItem")
                                .field("id", &M::itemId, zxu_field::TextOrNumber{})
                                .field("name", &M::name)
                                .field("icon", &M::icon)
                                .field("version", &M::version)
                                .field("type", &M::type)
                                .field("address", &M::address)
                                .field("msg_url", &M::msgUrl)
                                .field("plat_cfg", &M::platCfg, zxu_field::Model<ABPlatformCFG>{})
                                .field("ver_info", &M::verInfo, zxu_field::Model<ABVerInfo>{})
                                .field("addr_param", &M::addrParam)
                                .field("real_addr", &M::realAddr)
                                .field("addition", &M::addition);
  return table;
}

bool ABCategoryItem::isInstalled() const {
  // These checks must precede the dereference below, and they keep a bare "://" from being asked
  // about. The item's type plays no part: any item that carries a scheme is tested.
  if (!platCfg || !platCfg->packetParam || platCfg->packetParam->empty()) return false;
  return plat::Application::shared().canOpenURL(*platCfg->packetParam + "://");
}

const ZXUFieldTable<ABCategory>& ABCategory::fields() {
  using M = ABCategory;
  static const auto table = ZXUFieldTable<M>("ABCategory")
                                .field("category_name", &M::categoryName)
                                .field("items", &M::items, SharedItems{});
  return table;
}

const ZXUFieldTable<ABAppList>& ABAppList::fields() {
  using M = ABAppList;
  // "default" is a C++ keyword, hence the member isDefault; the two "_at" keys fill createdTime
  // and updatedTime.
  static const auto table = ZXUFieldTable<M>("ABAppList")
                                .field("platform", &M::platform)
                                .field("locale", &M::locale)
                                .field("role_ids", &M::roleIds, zxu_field::Any{})
                                .field("default", &M::isDefault)
                                .field("categories", &M::categories, zxu_field::ModelList<ABCategory>{})
                                .field("created_at", &M::createdTime, DateText{})
                                .field("updated_at", &M::updatedTime, DateText{});
  return table;
}

const ZXUFieldTable<ABVersionNote>& ABVersionNote::fields() {
  using M = ABVersionNote;
  // The date's key is "update_time" here, unlike the catalogue's "updated_at".
  static const auto table = ZXUFieldTable<M>("ABVersionNote")
                                .field("version", &M::version)
                                .field("update_time", &M::updateTime, DateText{})
                                .field("note", &M::note);
  return table;
}
