/*
 * Works out the current tabs and the tabs on offer by comparing the shipped lists with the stored
 * ones by page text. getCurItemArray is the base: the offered list and the new-entry count both
 * start from its result. It also writes the merged list back, so even asking for the count can
 * change the store.
 */
#include "components/main/KQPTabBarService.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "container/KQPBundle.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/Error.h"
#include "platform/files/AtomicFile.h"

namespace {

using Items = KQPTabBarService::Items;

// The pointer returned points into `items` and is valid only while that vector is neither changed
// nor destroyed.
const KQPTabItemInfo* findMatch(const Items& items, const KQPTabItemInfo& entry) {
  for (const auto& item : items)
    if (item.identity() == entry.identity()) return &item;
  return nullptr;
}

Items mapEntries(const plat::Value& entries) {
  Items items;
  // An entry that does not map is skipped and the rest are kept, unlike in the tab store, where
  // one such entry voids the whole list.
  for (const auto& entry : entries.arrayItems())
    if (auto item = KQPTabItemInfo::fromJSON(entry)) items.push_back(std::move(*item));
  return items;
}

// Items come before options, so when a page is in both, findMatch returns the one from "items".
// One read of the file serves both lists.
Items allShipped() {
  const auto info = KQPTabBarService::getTabItemInfo();
  auto items = mapEntries(info["items"]);
  auto options = mapEntries(info["options"]);
  items.insert(items.end(), options.begin(), options.end());
  return items;
}

}  // namespace

KQPTabBarService::KQPTabBarService() : db_(std::make_shared<KQPTabConfigDb>()) {}

void KQPTabBarService::setConfigDb(std::shared_ptr<KQPTabConfigDb> db) {
  if (!db_) db_ = std::move(db);
}

plat::Value KQPTabBarService::getTabItemInfo() {
  const auto path = KQPBundle::kqp_pagesPathForResource("tab.json");
  if (path.empty()) return {};
  const auto text = plat::AtomicFile::read(path);
  if (!text) return {};
  plat::Error error;
  auto json = plat::Value::fromJSON(*text, &error);
  return json.isDictionary() ? json : plat::Value();
}

Items KQPTabBarService::getTabItemArray() {
  return mapEntries(getTabItemInfo()["items"]);
}

Items KQPTabBarService::getTabOptionsItemArray() {
  return mapEntries(getTabItemInfo()["options"]);
}

Items KQPTabBarService::getCurItemArray() {
  auto stored = db_ ? db_->getSelectedItem().value_or(Items{}) : Items{};
  const auto shippedItems = getTabItemArray();
  if (stored.empty()) return shippedItems;

  // With stored [B, X], shipped items [A sticky, B] and options [C], A is appended to give [B, X,
  // A]; X is then dropped as no longer shipped, leaving [B, A]. The user's order is kept and
  // missing sticky tabs go last.
  for (const auto& item : shippedItems)
    if (item.stick && !findMatch(stored, item)) stored.push_back(item);

  const auto shipped = allShipped();
  Items merged;
  for (auto& entry : stored) {
    const auto* match = findMatch(shipped, entry);
    if (!match) continue;
    // Only these four fields are refreshed. The page and its "param" stay as they were stored.
    entry.showName = match->showName;
    entry.normalIconPath = match->normalIconPath;
    entry.hightlightIconPath = match->hightlightIconPath;
    entry.stick = match->stick;
    merged.push_back(std::move(entry));
  }
  // An empty merge is written too; the next call then finds nothing stored and returns the shipped
  // items again.
  if (db_)
    ZXU_LOG_IF_NOT_WRITTEN(db_->saveSelectedItemWithItemArray(merged),
                           "the tabs are merged again at the next start");
  return merged.empty() ? shippedItems : merged;
}

Items KQPTabBarService::offered(const Items& current) const {
  Items out;
  // The second check keeps a page that is shipped twice from being offered twice.
  for (const auto& entry : allShipped())
    if (!findMatch(current, entry) && !findMatch(out, entry)) out.push_back(entry);
  return out;
}

Items KQPTabBarService::getOptionalItemArray() {
  auto list = offered(getCurItemArray());
  // Must be read before the save below replaces it, or no entry would ever count as new. With [C]
  // recorded and [C, D] offered, only D is new; on the next call neither is.
  const auto previous = db_ ? db_->getOptionalItem().value_or(Items{}) : Items{};
  for (auto& entry : list)
    entry.isNew = !findMatch(previous, entry);
  if (db_)
    ZXU_LOG_IF_NOT_WRITTEN(db_->saveOptionalItemWithItemArray(list),
                           "the tabs are merged again at the next start");
  return list;
}

bool KQPTabBarService::saveSelectedItemArrayWithItemArray(const Items& items) {
  return db_ && db_->saveSelectedItemWithItemArray(items);
}

bool KQPTabBarService::savaOptionalItemArrayWithItemArray(const Items& items) {
  return db_ && db_->saveOptionalItemWithItemArray(items);
}

bool KQPTabBarService::saveEditedItems(const Items& selected, const Items& optional) {
  return db_ && db_->saveItems(selected, optional);
}

// Leaves the offered row alone, so the number does not fall to zero until getOptionalItemArray
// records the list.
long KQPTabBarService::getNewItemNumber() {
  const auto list = offered(getCurItemArray());
  const auto previous = db_ ? db_->getOptionalItem().value_or(Items{}) : Items{};
  return static_cast<long>(std::count_if(list.begin(), list.end(),
                                         [&](const KQPTabItemInfo& e) { return !findMatch(previous, e); }));
}
