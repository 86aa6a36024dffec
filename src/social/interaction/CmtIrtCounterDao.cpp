/*
 * Describes each counter call as a Request and passes it to the request or sendSync function
 * inherited from CmtIrtBaseDao. A Request is filled by position: label, path template, HTTP
 * method, parameters, a list of parameter names and, for the batch call, a body. The asynchronous
 * calls name their result model as the template argument and move both callbacks on. The
 * synchronous call waits for the JSON and reads it into the model here, so it has to handle both
 * kinds of failure itself.
 */
#include "social/interaction/CmtIrtCounterDao.h"

#include "foundation/ZXULog.h"

// Shared by the asynchronous and the synchronous call, so both ask for the same thing. The keys in
// params must be spelled like the placeholders, including the dollar sign in "$select". For
// example, biz_type "forum", object_type "post", object_id "42" and $select "praise" belong to
// counters/object/forum/post/42?$select=praise. The name list holds the path keys only; $select
// belongs to the query.
CmtIrtBaseDao::Request CmtIrtCounterDao::objectCounterRequest(const plat::Value& params) {
  return {"互动SDK-获取对象的计数器接口",
          "counters/object/${biz_type}/${object_type}/${object_id}?$select=${$select}",
          "GET",
          params,
          {"biz_type", "object_type", "object_id"}};
}

void CmtIrtCounterDao::getObjectCounter(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                        cmtirt::Success<CmtIrtObjectCounter> success,
                                        cmtirt::Failure failure) const {
  request<CmtIrtObjectCounter>(objectCounterRequest(params), orgId, vOrgId, std::move(success),
                               std::move(failure));
}

std::optional<CmtIrtObjectCounter> CmtIrtCounterDao::getObjectCounterSync(const plat::Value& params,
                                                                          std::uint64_t orgId,
                                                                          std::uint64_t vOrgId,
                                                                          plat::Error* error) const {
  // A local error, because the outcome is needed below even when the caller passed a null error
  // pointer.
  plat::Error failed;
  const plat::Value json =
      sendSync(objectCounterRequest(params), answerOf<CmtIrtObjectCounter>(), orgId, vOrgId, &failed);
  std::optional<CmtIrtObjectCounter> counter;
  // The JSON is read only when sending left no error; otherwise counter stays empty and failed
  // keeps the sending error.
  if (!failed) {
    counter = CmtIrtObjectCounter{};
    // The reader fills an existing record, so one is created first. If reading fails, the record
    // is dropped so that the caller does not get a partly filled one, and failed then holds the
    // reading error.
    if (!cmtirt_json::read(CmtIrtObjectCounter::fields(), json, *counter, &failed)) counter.reset();
  }
  // Covers both a failed send and a failed read. With a null error pointer the failure shows only
  // as an empty result, without a log line. On success *error is left untouched, so callers should
  // test the returned optional and not an error variable used before.
  if (!counter && error) {
    ZXU_LOG_ERROR(kSyncFailureLine, failed.localizedDescription());
    *error = failed;
  }
  return counter;
}

void CmtIrtCounterDao::getObjectCounterList(const std::vector<std::string>& objectIDs,
                                            const plat::Value& params, std::uint64_t orgId,
                                            std::uint64_t vOrgId,
                                            cmtirt::Success<CmtIrtObjectCounterList> success,
                                            cmtirt::Failure failure) const {
  // The ids keep their order and any duplicates. An empty vector gives an empty array, and the
  // request is still made.
  plat::Value ids = plat::Value::array();
  for (const auto& id : objectIDs)
    ids.push_back(id);
  // The ids travel in the body, so this path ends at object_type and object_id is missing from
  // both the template and the name list.
  request<CmtIrtObjectCounterList>({"互动SDK-批量获取对象的计数器接口",
                                    "counters/object/${biz_type}/${object_type}?$select=${$select}",
                                    "POST",
                                    params,
                                    {"biz_type", "object_type"},
                                    plat::Value::dictionary({{"object_ids", ids}})},
                                   orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCounterDao::getUnreadCounter(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                        cmtirt::Success<CmtIrtUnreadCounter> success,
                                        cmtirt::Failure failure) const {
  request<CmtIrtUnreadCounter>({"互动SDK-获取用户的未读计数接口",
                                "counters/unread/${biz_type}/${uid}?$select=${$select}",
                                "GET",
                                params,
                                {"biz_type", "uid"}},
                               orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCounterDao::getUserCounter(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                      cmtirt::Success<CmtIrtUserCounter> success,
                                      cmtirt::Failure failure) const {
  // Compared with the unread path, this one has an extra uid_type segment before uid, so params
  // must hold both keys.
  request<CmtIrtUserCounter>({"互动SDK-获取用户计数信息接口",
                              "counters/user/${biz_type}/${uid_type}/${uid}?$select=${$select}",
                              "GET",
                              params,
                              {"biz_type", "uid_type", "uid"}},
                             orgId, vOrgId, std::move(success), std::move(failure));
}
