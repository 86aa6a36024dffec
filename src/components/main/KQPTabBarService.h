#pragma once
// The tab lists: the shipped ones of "tab.json" (in the container's pages folder; "items" are
// the default tabs, "options" the pages a user may add) merged with the user's own in the tab
// store, so shipped titles, icons, removals and new sticky tabs reach users who edited theirs.
// "tab.json" is read anew on every call.

#include <memory>
#include <vector>

#include "components/main/KQPTabConfigDb.h"
#include "components/main/KQPTabItemInfo.h"
#include "platform/base/Value.h"

class KQPTabBarService {
 public:
  using Items = std::vector<KQPTabItemInfo>;

  // Opens its own connection to the tab store.
  KQPTabBarService();
  // Installs `db` only while the service has none (so never after construction).
  void setConfigDb(std::shared_ptr<KQPTabConfigDb> db);
  const std::shared_ptr<KQPTabConfigDb>& configDb() const { return db_; }

  // "tab.json" parsed; null when missing or not JSON.
  static plat::Value getTabItemInfo();
  // The "items" / "options" entries that map, in order.
  static Items getTabItemArray();
  static Items getTabOptionsItemArray();

  // The user's tabs: the stored list with new sticky entries appended, entries no longer shipped
  // dropped and shipped titles, icons and stickiness taken over; written back. The shipped items
  // when nothing is stored or the merge leaves nothing.
  Items getCurItemArray();
  // Every shipped entry that is not a current tab, `isNew` when it was not offered last time;
  // recorded as offered.
  Items getOptionalItemArray();
  [[nodiscard]] bool saveSelectedItemArrayWithItemArray(const Items& items);
  [[nodiscard]] bool savaOptionalItemArrayWithItemArray(const Items& items);
  // The person's edit: the tabs and the entries offered, both or neither.
  [[nodiscard]] bool saveEditedItems(const Items& selected, const Items& optional);
  // How many offered entries were not offered last time (nothing recorded as offered).
  long getNewItemNumber();

 private:
  Items offered(const Items& current) const;

  std::shared_ptr<KQPTabConfigDb> db_;
};
