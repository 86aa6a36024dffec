/*
 * Carries out the backpack requests. Items, records, gift bags and the upload session go straight
 * to a dao, and the answer is checked and turned into records. Item types and business systems go
 * through a cached list instead: firstAnswer turns its callbacks into one blocking result, page
 * maps the rows, and everyRow joins the pages. The services for those two load every row in their
 * constructor, keep the rows by id under a mutex, and reload once when an id is unknown.
 */
#include "social/backpack/sdk/BackpackServices.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <utility>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "net/ModelRecords.h"
#include "platform/base/ExactNumber.h"
#include "platform/dispatch/Clock.h"
#include "social/backpack/sdk/BackpackDaos.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackJSON.h"

namespace {

using plat::Value;

// The cast settles on one integer type for Value, since std::uint64_t is unsigned long on some
// platforms and unsigned long long on others.
Value number(std::uint64_t value) {
  return Value(static_cast<unsigned long long>(value));
}

// A number, or text holding a decimal number, as it is; 0 when absent; nothing for anything
// else, a negative number or one past 64 bits among them.
std::optional<std::uint64_t> unsignedOf(const Value& dictionary, const char* key) {
  // An absent key and a null are both 0, so callers that test the optional learn whether the value
  // was readable, not whether it was there.
  if (dictionary[key].isNull()) return 0;
  return plat::exactly<std::uint64_t>(zxu_safeNumberObjectForKey(dictionary, key));
}

// A gift's answer: an object (the item's fields, when there, read as they come).
const AnswerDeclaration& givenItem() {
  static const AnswerDeclaration declared = ModelClass::shape("BPItem", AnswerRoot::Object);
  return declared;
}

// An item count: an object whose "count", when there, is a whole number within 64 bits.
const AnswerDeclaration& itemCount() {
  // The check uses unsignedOf, as getMyItemCountWithTypeId does on the answer, so both accept the
  // same values: {} and {"count": 5} pass, {"count": -1} does not.
  static const AnswerDeclaration declared = ModelClass::shape(
      "count", AnswerRoot::Object,
      [](const Value& json, plat::Error*) { return unsignedOf(json, "count").has_value(); });
  return declared;
}

// What a bag held: an object whose "items" are records of an item id, a type id and an amount,
// whole numbers (the amount within 63 bits).
const AnswerDeclaration& bagContents() {
  static const AnswerDeclaration declared =
      ModelClass::shape("BPItem", AnswerRoot::Object, [](const Value& json, plat::Error*) {
        // The array test comes first, so arrayItems() is reached only for an array. An empty array
        // passes: all_of is true when there are no rows.
        return json["items"].isArray() &&
               std::ranges::all_of(json["items"].arrayItems(), [](const Value& row) {
                 // A row that is no object gives no amount and is refused before its ids are
                 // looked up.
                 const auto amount = row.isDictionary() ? unsignedOf(row, "amount") : std::nullopt;
                 // These test whether a value could be read, so an id or amount of 0 passes. The
                 // range test is there because BPItem::itemNum is signed: 9223372036854775808 fits
                 // in 64 unsigned bits but is one past the largest signed value.
                 return amount && std::in_range<std::int64_t>(*amount) && unsignedOf(row, "item_id") &&
                        unsignedOf(row, "item_type_id");
               });
      });
  return declared;
}

// Missing and empty texts are treated alike, so giveItemWithId leaves out the key for both.
bool blank(const std::optional<std::string>& text) {
  return !text || zxu_stringIsEmpty(*text);
}

// The first answer of one cached-list read: rows or an error, within the bound.
Value firstAnswer(const std::shared_ptr<BPCachedListDao>& dao, const Value& params, bool forced,
                  plat::Error* error) {
  // The meeting point of the waiting thread and the callbacks. The first decide wins and later
  // ones change nothing, so rows, error and done are written once.
  struct Wait {
    std::mutex mutex;
    std::condition_variable decided;
    bool done = false;
    Value rows;
    plat::Error error;
    void decide(Value r, plat::Error e) {
      {
        std::lock_guard lock(mutex);
        if (done) return;
        done = true;
        rows = std::move(r);
        error = std::move(e);
      }
      // Notified after the inner block has released the mutex, so the woken thread does not have
      // to wait for it at once.
      decided.notify_all();
    }
  };
  // Shared with every callback and the timer: one that fires after this function has returned
  // still finds the Wait alive and is ignored, because done is set.
  auto wait = std::make_shared<Wait>();
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  // A cache that holds no rows does not answer for the server: when the server then fails, the
  // read fails, and the list says it could not load rather than that it is empty.
  listener->onCacheDataRetrieve = [wait](const Value& rows, const Value&, bool) {
    if (rows.isArray() && !rows.empty()) wait->decide(rows, {});
  };
  // Unlike the cache, the server may answer with no rows: that is a real empty list and ends the
  // wait.
  listener->onServerDataRetrieve = [wait](const Value& rows, const Value&) { wait->decide(rows, {}); };
  listener->onError = [wait](const plat::Error& e) { wait->decide({}, e); };
  // Counts only if nothing decided before it. With an empty cache, no server rows and no error,
  // the read ends as an empty list instead of running into the time limit.
  listener->done = [wait] { wait->decide(Value::array(), {}); };

  const auto clock = plat::Clock::currentShared();
  // Set before the dao is asked, so the time spent in that call counts towards the bound too.
  const auto timer = clock->addTimer(clock->monotonic() + bp_cached::kPageWaitBound, [wait] {
    wait->decide({}, plat::Error::withDescription(bp_json::kErrorDomain, bp_json::kErrorTimedOut,
                                                  "the cached list did not answer in time"));
  });
  dao->retrieveListDataWithListener(listener, params, forced);
  {
    std::unique_lock lock(wait->mutex);
    // The predicate covers a dao that answers before this line is reached: done is already true
    // and the thread does not sleep.
    wait->decided.wait(lock, [&] { return wait->done; });
  }
  clock->cancelTimer(timer);
  // Read without the lock: done was seen under the mutex, and once it is set decide returns before
  // writing anything.
  if (wait->error) {
    plat::setError(error, wait->error);
    return {};
  }
  // Server rows are passed on unchecked by the callback, so anything that is not an array becomes
  // an empty list here.
  return wait->rows.isArray() ? wait->rows : Value::array();
}

// One page as records. Both ways of failing, no answer and a row that does not fit M, give an
// empty vector and set the error, so an empty result means no rows only when no error was set.
template <class M>
std::vector<M> page(const std::shared_ptr<BPCachedListDao>& dao, const Value& params, bool forced,
                    plat::Error* error) {
  plat::Error failed;
  const Value rows = firstAnswer(dao, params, forced, &failed);
  if (failed) {
    plat::setError(error, failed);
    return {};
  }
  auto models = bp_json::list<M>(rows, &failed);
  if (!models) {
    plat::setError(error, failed);
    return {};
  }
  return std::move(*models);
}

// Every row, paged by 100 (see the header for where it stops).
template <class M, class Page, class Key>
std::vector<M> everyRow(Page loadPage, Key key, plat::Error* error) {
  // With pages of 100, a list of 250 rows is read at offsets 0, 100 and 200; the third page has 50
  // rows and ends the loop. A list of exactly 200 needs the third request too, and stops on its
  // empty page.
  std::vector<M> rows;
  std::optional<std::uint64_t> previousFirst;
  std::uint64_t offset = 0;
  // The bound ends the loop even when each page comes back full and different.
  for (std::size_t pages = 0; pages < bp_cached::kMaxPages; ++pages) {
    plat::Error failed;
    std::vector<M> got = loadPage(offset, &failed);
    if (failed) {
      plat::setError(error, failed);
      // Rows of the earlier pages are returned along with the error, so a caller has to look at
      // both.
      return rows;
    }
    if (got.empty()) return rows;
    // A page starting with the same key as the one before means the offset had no effect.
    // Comparing before the rows are appended keeps the repeated page out of the result.
    if (previousFirst && key(got.front()) == *previousFirst) return rows;
    previousFirst = key(got.front());
    const std::size_t count = got.size();
    rows.insert(rows.end(), std::make_move_iterator(got.begin()), std::make_move_iterator(got.end()));
    if (count < bp_cached::kFullLoadPageSize) return rows;
    offset += bp_cached::kFullLoadPageSize;
  }
  return rows;
}

}  // namespace

// --- Items

std::optional<std::vector<BPItem>> BPItemService::getMyItemListWithTypeId(std::uint64_t typeId,
                                                                          std::uint64_t offset,
                                                                          std::uint64_t limit,
                                                                          plat::Error* error) {
  Value params = Value::dictionary({{"offset", number(offset)}, {"limit", number(limit)}});
  // The key is left out for type 0, which is how items of every type are asked for.
  if (typeId != 0) params.set("typeId", number(typeId));
  // A local error is used because the caller's pointer is null by default and could not be tested
  // for failure. The other requests here do the same.
  plat::Error failed;
  const Value json = std::make_shared<BPMyItemDao>()->get(
      params, model_records::fieldsOf<BPItem>(AnswerRoot::List), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return bp_json::list<BPItem>(json, error);
}

std::optional<BPItem> BPItemService::getItemWithId(std::uint64_t itemId, plat::Error* error) {
  plat::Error failed;
  const Value json =
      std::make_shared<BPMyItemDao>()->get(Value::dictionary({{"itemId", number(itemId)}}),
                                           model_records::fieldsOf<BPItem>(AnswerRoot::Object), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return bp_json::one<BPItem>(json, error);
}

// The returned optional tells whether the gift went through; its contents may be no more than a
// default item.
std::optional<BPItem> BPItemService::giveItemWithId(std::uint64_t itemId, std::uint64_t targetUserId,
                                                    std::uint64_t num,
                                                    const std::optional<std::string>& textMessage,
                                                    const std::optional<std::string>& voiceFileId,
                                                    plat::Error* error) {
  Value body = Value::dictionary(
      {{"item_id", number(itemId)}, {"target_uid", number(targetUserId)}, {"amount", number(num)}});
  if (!blank(textMessage)) body.set("text_message", *textMessage);
  if (!blank(voiceFileId)) body.set("voice_message", *voiceFileId);
  plat::Error failed;
  const Value json = std::make_shared<BPGiveItemDao>()->post(body, Value::dictionary(), givenItem(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  // Callers look only at the error: an answer without the item's fields is no failure, but one
  // that is no object at all (no body, null, a list) is no answer of the service.
  if (!json.isDictionary()) {
    plat::setError(error, bp_json::invalidAnswer("BPItem", {{}, "a dictionary"}));
    return std::nullopt;
  }
  // "item_id" is required by the table, so an answer of {} does not map and gives a default BPItem
  // with id 0, still reported as success.
  return BPItem::fields().fromJSON(json).value_or(BPItem{});
}

// A result of 0 is both the count of an empty backpack and the value on failure; only the error
// tells them apart.
std::uint64_t BPItemService::getMyItemCountWithTypeId(std::uint64_t typeId, plat::Error* error) {
  plat::Error failed;
  const Value json = std::make_shared<BPMyItemCountDao>()->get(
      Value::dictionary({{"typeId", number(typeId)}}), itemCount(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return 0;
  }
  // The count as the service gave it (none given is 0): garbage is an error, never a count of 0.
  if (!json.isDictionary()) {
    plat::setError(error, bp_json::invalidAnswer("count", {{}, "a dictionary"}));
    return 0;
  }
  const auto count = unsignedOf(json, "count");
  if (!count) {
    plat::setError(error, bp_json::invalidAnswer("count", {"count", "a whole number"}));
    return 0;
  }
  return *count;
}

// --- Received-item records

std::optional<std::vector<BPAddItemLog>> BPItemLogService::getMyItemAddLogListWithLogType(
    std::int64_t logType, std::uint64_t offset, std::uint64_t limit, plat::Error* error) {
  Value params = Value::dictionary({{"offset", number(offset)}, {"limit", number(limit)}});
  // Left out for 0, as the type is in the item list. The value is signed here, so it does not go
  // through number().
  if (logType != 0) params.set("logType", Value(static_cast<long long>(logType)));
  plat::Error failed;
  const Value json = std::make_shared<BPMyItemAddLogDao>()->get(
      params, model_records::fieldsOf<BPAddItemLog>(AnswerRoot::List), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return bp_json::list<BPAddItemLog>(json, error);
}

// --- Gift bags

std::vector<BPItem> BPGiftBagService::openGiftBagWithId(std::uint64_t itemId, plat::Error* error) {
  plat::Error failed;
  const Value json = std::make_shared<BPOpenGiftBagDao>()->post(
      Value::dictionary({{"item_id", number(itemId)}}), Value::dictionary(), bagContents(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return {};
  }
  // What the bag held, or an error: an answer that is no list of items is not an empty bag.
  std::vector<BPItem> items;
  // Reports the error and returns a new empty vector, so rows already gathered are dropped: one
  // bad row means no items at all.
  const auto refuse = [&](const std::string& key, const char* expected) {
    plat::setError(error, bp_json::invalidAnswer("BPItem", {key, expected}));
    return std::vector<BPItem>{};
  };
  if (!json.isDictionary() || !json["items"].isArray()) return refuse("items", "an array");
  for (const Value& row : json["items"].arrayItems()) {
    // Rows beyond the limit are neither checked here nor returned, and no error is set for them.
    if (items.size() >= bp_json::kMaxRows) break;
    if (!row.isDictionary()) return refuse("items", "an array of records");
    const auto id = unsignedOf(row, "item_id");
    const auto type = unsignedOf(row, "item_type_id");
    const auto amount = unsignedOf(row, "amount");
    if (!id || !type || !amount || !std::in_range<std::int64_t>(*amount))
      return refuse("items", "records of whole numbers");
    // Only the three members a bag's record carries are filled; the rest keep their defaults. A
    // row without an amount gives an itemNum of 0.
    BPItem item;
    item.itemId = *id;
    item.itemTypeId = *type;
    // The range test above keeps this cast from turning a large amount negative.
    item.itemNum = static_cast<std::int64_t>(*amount);
    items.push_back(std::move(item));
  }
  return items;
}

std::optional<std::vector<BPItem>> BPGiftBagService::getItemsInGiftBagWithTypeId(std::uint64_t typeId,
                                                                                 plat::Error* error) {
  plat::Error failed;
  const Value json =
      std::make_shared<BPGiftBagDao>()->get(Value::dictionary({{"typeId", number(typeId)}}),
                                            model_records::fieldsOf<BPItem>(AnswerRoot::List), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return bp_json::list<BPItem>(json, error);
}

// --- Item types

BPItemTypeService::BPItemTypeService() {
  // The first load blocks the constructor, and its error is dropped: after a failure the map holds
  // only the pages that arrived, and a later lookup by id tries again. During construction the
  // virtual call runs this class's version, not one of a subclass.
  remember(getItemTypeListWithForcedRequest(BackpackEnvironment::forcedReload(), nullptr));
}

// Adds to the map and replaces entries with the same id, but removes none, so a type the server no
// longer lists stays known. Each entry is a new object: pointers handed out earlier keep the old
// contents.
void BPItemTypeService::remember(const std::vector<BPItemType>& types) {
  std::lock_guard lock(mutex_);
  for (const auto& type : types)
    itemTypeDic_[type.itemTypeId] = std::make_shared<BPItemType>(type);
}

std::shared_ptr<BPItemType> BPItemTypeService::known(std::uint64_t typeId) {
  std::lock_guard lock(mutex_);
  // Looked up with find because operator[] would insert an empty pointer for an unknown id.
  const auto found = itemTypeDic_.find(typeId);
  return found == itemTypeDic_.end() ? nullptr : found->second;
}

std::shared_ptr<BPItemType> BPItemTypeService::getItemTypeWithTypeId(std::uint64_t typeId) {
  if (typeId == 0) return nullptr;
  if (auto type = known(typeId)) return type;
  // No lock is held during the reload: it may take long, and remember and known lock the mutex
  // themselves. Two threads missing the same id may therefore both reload. An id the server
  // doesn't have costs a full forced reload on each call.
  remember(getItemTypeListWithForcedRequest(true, nullptr));
  return known(typeId);
}

// Reads the first page only, so a group with more than 100 types is cut there; the overload with
// an offset reaches the rest.
std::vector<BPItemType> BPItemTypeService::getItemTypeListWithGroupId(std::int64_t groupId) {
  return getItemTypeListWithGroupId(groupId, 0, bp_cached::kFullLoadPageSize,
                                    BackpackEnvironment::forcedReload(), nullptr);
}

std::vector<BPItemType> BPItemTypeService::getItemTypeListWithForcedRequest(bool forced, plat::Error* error) {
  return everyRow<BPItemType>(
      [&](std::uint64_t offset, plat::Error* failed) {
        // Group 0 is what the full load passes to get the types of every group.
        return getItemTypeListWithGroupId(0, offset, bp_cached::kFullLoadPageSize, forced, failed);
      },
      [](const BPItemType& type) { return type.itemTypeId; }, error);
}

std::vector<BPItemType> BPItemTypeService::getItemTypeListWithGroupId(std::int64_t groupId,
                                                                      std::uint64_t offset,
                                                                      std::uint64_t limit, bool forced,
                                                                      plat::Error* error) {
  const Value params = Value::dictionary({{"item_group_id", Value(static_cast<long long>(groupId))},
                                          {"updatetime", 0},
                                          {"offset", number(offset)},
                                          {"limit", number(limit)}});
  return page<BPItemType>(listDao(), params, forced, error);
}

std::shared_ptr<BPCachedListDao> BPItemTypeService::listDao() const {
  return std::make_shared<BPItemTypeDao>();
}

// --- Business systems

BPBusinessSystemService::BPBusinessSystemService() {
  // Filled as in BPItemTypeService: a failed load is not reported, and getBusinessSystemWithId
  // asks again for an id that is missing.
  remember(getBusinessSystemListWithForcedRequest(BackpackEnvironment::forcedReload(), nullptr));
}

// Merges by id; the last system with a given id wins and none is removed.
void BPBusinessSystemService::remember(const std::vector<BPBusinessSystem>& systems) {
  std::lock_guard lock(mutex_);
  for (const auto& system : systems)
    systemDic_[system.sysId] = std::make_shared<BPBusinessSystem>(system);
}

std::shared_ptr<BPBusinessSystem> BPBusinessSystemService::known(std::uint64_t sysId) {
  std::lock_guard lock(mutex_);
  const auto found = systemDic_.find(sysId);
  return found == systemDic_.end() ? nullptr : found->second;
}

std::shared_ptr<BPBusinessSystem> BPBusinessSystemService::getBusinessSystemWithId(std::uint64_t sysId) {
  if (sysId == 0) return nullptr;
  if (auto system = known(sysId)) return system;
  // Forced, since the rows already remembered do not hold this id. It is tried once, and then the
  // map's answer stands, null included.
  remember(getBusinessSystemListWithForcedRequest(true, nullptr));
  return known(sysId);
}

std::vector<BPBusinessSystem> BPBusinessSystemService::getBusinessSystemListWithForcedRequest(
    bool forced, plat::Error* error) {
  return everyRow<BPBusinessSystem>(
      [&](std::uint64_t offset, plat::Error* failed) {
        return getBusinessSystemListListWithOffset(offset, bp_cached::kFullLoadPageSize, forced, failed);
      },
      [](const BPBusinessSystem& system) { return system.sysId; }, error);
}

std::vector<BPBusinessSystem> BPBusinessSystemService::getBusinessSystemListListWithOffset(
    std::uint64_t offset, std::uint64_t limit, bool forced, plat::Error* error) {
  // Systems have no groups, so the page is given by offset and limit alone.
  const Value params = Value::dictionary({{"offset", number(offset)}, {"limit", number(limit)}});
  return page<BPBusinessSystem>(std::make_shared<BPBusinessSystemDao>(), params, forced, error);
}

// --- Voice upload

std::shared_ptr<CSDentry> BPFileService::uploadVoice(const std::string& path, std::uint64_t durationMs,
                                                     plat::Error* error) {
  // Two steps that depend on each other: the service first grants a session and a folder, then the
  // file is uploaded with them. A failure in the first step returns null before the file is
  // touched.
  plat::Error failed;
  const Value json = std::make_shared<BPFileSessionDao>()->post(
      Value::dictionary({{"path", kVoiceFolder}}), Value::dictionary(),
      model_records::fieldsOf<BPFileSession>(AnswerRoot::Object), &failed);
  if (failed) {
    plat::setError(error, failed);
    return nullptr;
  }
  const auto session = bp_json::one<BPFileSession>(json, error);
  if (!session) return nullptr;

  auto entry = std::make_shared<CSDentry>();
  entry->scope = 1;
  // The destination given with the session; the parameter named path is the local file, which is
  // used only in the upload call.
  entry->path = session->path;
  char name[64];
  // The name is the current time in seconds with six decimals, so 1700000000.5 gives
  // "1700000000.500000.amr". That is far below the 64 bytes, and snprintf would cut a longer text
  // rather than overrun.
  std::snprintf(name, sizeof name, "%f.amr", plat::Clock::current().secondsSince1970());
  entry->name = name;
  CSExtendUploadData extend;
  // The length of the recording travels as metadata of the upload, in milliseconds.
  extend.metaJson = Value::dictionary({{"duration", number(durationMs)}});
  return entry->upload(path, &extend, session->session, error);
}
