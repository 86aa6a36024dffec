/*
 * Turns section operations into requests for ForumBaseService: each method picks a verb, a key, a
 * path template and its bound values, and names the record or page type the answer is mapped to.
 * Creation and editing share one body builder. The hot-section list is the exception, as it goes
 * through a ForumHotSectionCommand whose listener collects cached and server rows in a holder and
 * reports them once at the end. Its blocks must be set before the command is posted, and its
 * results reach the caller through the main queue.
 */
#include "social/forum/sdk/ForumSectionService.h"

#include <mutex>

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "rest/VXRListDataRetrieveListener.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumListModels.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"

namespace {

constexpr const char* kEditKey = "论坛SDK-编辑版块";
constexpr const char* kInfoKey = "论坛SDK-获取版块信息";

// The newest rows of one cached hot-section retrieval. Its listener's blocks may run on any
// thread of the data layer, one after the other.
// The cache keeps a row's nested values (its tags, category and forbidden operations) as JSON
// text: read back, they are made the values the server sent again, or no cached row would map
// and a later visit would show no hot sections at all.
plat::Value asServerSent(const plat::Value& rows) {
  // A value that is not an array is passed on as it is and left to the row mapping.
  if (!rows.isArray()) return rows;
  plat::Value out = plat::Value::array();
  // Each row is a copy, so replacing its nested values does not touch the data layer's own rows.
  for (plat::Value row : rows.arrayItems()) {
    if (row.isDictionary())
      for (const char* key : {"tag_info", "category_info", "forbid_oper"})
        if (row[key].isString()) {
          plat::Error error;
          const plat::Value nested = plat::Value::fromJSON(row[key].stringValue(), &error);
          // The text '["post_add"]' becomes an array with one entry. Broken JSON, or text that
          // parses to a bare number, leaves the member as it was. Server rows hold real arrays and
          // dictionaries, fail the isString test and pass unchanged.
          if (!error && (nested.isArray() || nested.isDictionary())) row.set(key, nested);
        }
    out.push_back(std::move(row));
  }
  return out;
}

// Shared by the listener's blocks of a single call. The cache block and the server block each
// overwrite rows, and done takes what is left; if neither ran, rows is still nullopt.
struct HotRows {
  std::mutex mutex;
  std::optional<std::vector<ForumSectionInfo>> rows;

  void set(const plat::Value& json) {
    // A null answer is mapped as an empty array, so it counts as a list without rows. The mapping
    // runs before the lock is taken, which keeps the lock down to the assignment.
    auto mapped = forum_model::rowsFromJSON<ForumSectionInfo>(json.isNull() ? plat::Value::array()
                                                                            : asServerSent(json));
    std::lock_guard lock(mutex);
    rows = std::move(mapped);
  }
  std::optional<std::vector<ForumSectionInfo>> take() {
    std::lock_guard lock(mutex);
    // Meant to be called once: moving from an optional leaves it engaged with a moved-from vector,
    // so a second call would not return nullopt.
    return std::move(rows);
  }
};

}  // namespace

// Copies just the fields a client may set; ids, counters, status and role stay behind. Unset texts
// stay unset, which editSectionInfo relies on to find the keys it drops. A field added here
// reaches both forms of creation and the edit.
CreateSection ForumSectionService::createSectionBody(const ForumSectionInfo& section) {
  CreateSection body;
  body.imageID = section.imageID;
  body.name = section.name;
  body.intro = section.intro;
  body.tagList = section.tagList;
  body.addition = section.addition;
  body.category = section.category;
  body.check = section.check;
  return body;
}

void ForumSectionService::createSection(const ForumSectionInfo& section, Section success,
                                        forum::Failure failure) {
  // The failure block is needed twice, for an answer that does not map to a section and for a
  // request that fails, so it is copied both times. Moving it in one argument could empty it for
  // the other, as the order in which arguments are evaluated is not fixed.
  sendAsync(Verb::Post, {kCreateKey, "forums"}, createSectionBody(section).JSONDictionary(),
            one<ForumSectionInfo>(std::move(success), failure), failure);
}

std::optional<ForumSectionInfo> ForumSectionService::createSectionSync(const ForumSectionInfo& section,
                                                                       plat::Error* error) {
  // A local error is used because the code must test the outcome itself, whatever pointer the
  // caller passed.
  plat::Error failed;
  const plat::Value json =
      sendSync(Verb::Post, {kCreateKey, "forums"}, createSectionBody(section).JSONDictionary(),
               recordOf<ForumSectionInfo>(), &failed);
  std::optional<ForumSectionInfo> created;
  // Mapping is tried only after a request without error, and it reports into the same variable, so
  // the branch below covers both kinds of failure.
  if (!failed) created = forum_model::fromJSON<ForumSectionInfo>(json, &failed);
  if (!created) {
    // The description is logged before the error is moved out to the caller.
    ZXU_LOG_ERROR(kCreateSyncFailedLine, failed.localizedDescription());
    plat::setError(error, std::move(failed));
  }
  return created;
}

void ForumSectionService::editSectionInfo(const std::string& sectionId, const ForumSectionInfo& section,
                                          Section success, forum::Failure failure) {
  // An edit changes only what it sets: a key sent as null could clear the section's name or
  // introduction on the server.
  plat::Value body = createSectionBody(section).JSONDictionary();
  for (const auto& key : body.keys())
    if (body[key].isNull()) body.erase(key);
  // The last element names the bound values that must not be empty. With the id "42" the path
  // becomes "forums/42"; an empty id would otherwise address the whole "forums" collection.
  sendAsync(Verb::Put, {kEditKey, "forums/${id}", plat::Value::dictionary({{"id", sectionId}}), {"id"}},
            std::move(body), one<ForumSectionInfo>(std::move(success), failure), failure);
}

void ForumSectionService::getSectionInfo(const std::string& sectionId, Section success,
                                         forum::Failure failure) {
  sendAsync(Verb::Get, {kInfoKey, "forums/${id}", plat::Value::dictionary({{"id", sectionId}}), {"id"}}, {},
            one<ForumSectionInfo>(std::move(success), failure), failure);
}

std::optional<ForumSectionInfo> ForumSectionService::getSectionInfoAsyc(const std::string& sectionId,
                                                                        plat::Error* error) {
  plat::Error failed;
  const plat::Value json =
      sendSync(Verb::Get, {kInfoKey, "forums/${id}", plat::Value::dictionary({{"id", sectionId}}), {"id"}},
               {}, recordOf<ForumSectionInfo>(), &failed);
  std::optional<ForumSectionInfo> section;
  // The same two steps as in createSectionSync, request and then mapping, but a failure is only
  // handed to the caller and not logged.
  if (!failed) section = forum_model::fromJSON<ForumSectionInfo>(json, &failed);
  if (!section) plat::setError(error, std::move(failed));
  return section;
}

void ForumSectionService::getTagList(bool isneedcount, std::uint32_t page, std::uint32_t size, Tags success,
                                     forum::Failure failure) {
  // In the template "$count" is the literal query name and "${count}" the placeholder: page 2,
  // size 20 with a count gives "forums/tag_list?page=2&size=20&$count=true". items() takes only
  // the success block, so failure has a single user and can be moved.
  sendAsync(Verb::Get,
            {"论坛SDK-查看标签列表", "forums/tag_list?page=${page}&size=${size}&$count=${count}",
             pageBind(isneedcount, page, size)},
            {}, items<ForumTagList>(std::move(success)), std::move(failure));
}

void ForumSectionService::getMyFollowSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                                 Sections success, forum::Failure failure) {
  plat::Value bind = pageBind(isneedcount, page, size);
  // The user is read when the call is made, so a later change of account does not alter this
  // request. The number is bound as text, which cannot be empty, so it is not listed as required.
  bind.set("uid", std::to_string(currentUid()));
  sendAsync(Verb::Get,
            {"论坛SDK-获取我订阅的版块列表",
             "forums/subscribed/${uid}?page=${page}&size=${size}&$count=${count}", std::move(bind)},
            {}, items<ForumOperationList>(std::move(success)), std::move(failure));
}

void ForumSectionService::getMyManageSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                                 Sections success, forum::Failure failure) {
  // Built like the followed list and read through the same ForumOperationList page type; the path
  // and the key are what differ.
  plat::Value bind = pageBind(isneedcount, page, size);
  bind.set("uid", std::to_string(currentUid()));
  sendAsync(Verb::Get,
            {"论坛SDK-获取我管理的版块列表",
             "forums/managed/${uid}?page=${page}&size=${size}&$count=${count}", std::move(bind)},
            {}, items<ForumOperationList>(std::move(success)), std::move(failure));
}

void ForumSectionService::getHotSectionListFromDB(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                                  bool isForceRequest, Sections success,
                                                  forum::Failure failure) {
  // Timing starts before the command is created, so the measured time covers its setup as well as
  // the retrieval.
  const auto record = ForumTimeCostRecord::shareInstance();
  record->beginRecordTimeKey(kHotCachedKey);
  auto command = std::make_shared<ForumHotSectionCommand>();
  // Replaces the command of an earlier call. That call goes on, because its own listener still
  // holds its command through held.
  hotSectionCommand_.set(command);

  const auto main = plat::DispatchQueue::main();
  const auto holder = std::make_shared<HotRows>();
  // The retrieval holds its own command (and so the data layer answering it) until it is done,
  // whatever later calls put in hotSectionCommand; the hold ends on the main queue, after the
  // data layer has returned from `done`.
  auto held = std::make_shared<std::shared_ptr<ForumHotSectionCommand>>(command);

  // The data layer's blocks run on its own queue and never wait for the main queue: the
  // caller's blocks are queued there, failure before success (the main queue keeps the order).
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  // Cached rows are only stored, not reported, so server rows that arrive later can replace them
  // before the caller sees anything.
  listener->onCacheDataRetrieve = [holder](const plat::Value& rows, const plat::Value&, bool) {
    holder->set(rows);
  };
  listener->onServerDataRetrieve = [holder](const plat::Value& rows, const plat::Value&) {
    holder->set(rows);
  };
  // Leaves the holder alone: cached rows stored before the error are still there for done to
  // deliver as the success result.
  listener->onError = [record, main, failure](const plat::Error& error) {
    record->endRecordTimeKey(kHotCachedKey, kHotCachedURL, kSlowThresholdMs);
    main->async([failure, error] {
      if (failure) failure(error);
    });
  };
  listener->done = [record, main, holder, held, success] {
    record->endRecordTimeKey(kHotCachedKey, kHotCachedURL, kSlowThresholdMs);
    // Empties held so that the listener no longer keeps the command alive through this block. The
    // second level of shared_ptr allows it: the lambda is not mutable and could not move from a
    // command captured directly.
    auto last = std::move(*held);
    // take() runs here, while the block is being built, so the main queue receives finished rows
    // and does not touch the holder.
    main->async([success, rows = holder->take(), last = std::move(last)] {
      if (success) success(rows);
    });
  };

  // Posted last, since the blocks may start to run as soon as the command does. The base address
  // is read for each call, so a changed environment applies from the next one; the count is passed
  // as text, while page and size stay numbers.
  command->postWithListener(listener,
                            plat::Value::dictionary({{"BaseUrl", ForumEnvironment::currentBaseAddress()},
                                                     {"page", plat::Value(page)},
                                                     {"size", plat::Value(size)},
                                                     {"count", countText(isneedcount)}}),
                            isForceRequest);
}

void ForumSectionService::getHotSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                            Sections success, forum::Failure failure) {
  // Further pages of the hot-section page; not timed.
  sendAsync(Verb::Get,
            {"", "forums/hot?page=${page}&size=${size}&$count=${count}", pageBind(isneedcount, page, size)},
            {}, items<ForumOperationList>(std::move(success)), std::move(failure));
}

void ForumSectionService::searchSectionList(const std::string& tagName, const std::string& name,
                                            std::uint32_t page, std::uint32_t size, bool isneedcount,
                                            Sections success, forum::Failure failure) {
  // Both members are assigned even when the arguments are empty, so the body carries "" for the
  // unused criterion and not null. Paging stays in the path although the request is a POST.
  ForumSearchInfo body;
  body.tagName = tagName;
  body.name = name;
  sendAsync(Verb::Post,
            {"论坛SDK-搜索版块", "forums/search?page=${page}&size=${size}&$count=${count}",
             pageBind(isneedcount, page, size)},
            body.JSONDictionary(), items<ForumSectionList>(std::move(success)), std::move(failure));
}

void ForumSectionService::getCategoryList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                          Categories success, forum::Failure failure) {
  // Each row may be a whole tree; its children are read through CategoryChildren and so are
  // subject to the depth bound there.
  sendAsync(Verb::Get,
            {"论坛SDK-获取版块的类别列表", "forums/category_list?page=${page}&size=${size}&$count=${count}",
             pageBind(isneedcount, page, size)},
            {}, items<ForumCategoryList>(std::move(success)), std::move(failure));
}

void ForumSectionService::getSectionListByCategoryId(const std::string& categoryId, bool isneedcount,
                                                     std::uint32_t page, std::uint32_t size, Sections success,
                                                     forum::Failure failure) {
  plat::Value bind = pageBind(isneedcount, page, size);
  // The id comes from the caller and may be empty, unlike the uid of the followed list, so it is
  // also listed as required below.
  bind.set("id", categoryId);
  sendAsync(Verb::Get,
            {"论坛SDK-根据分类id获取版块列表",
             "forums/category/${id}?page=${page}&size=${size}&$count=${count}",
             std::move(bind),
             {"id"}},
            {}, items<ForumSectionList>(std::move(success)), std::move(failure));
}
