/*
 * Translates recycle-bin operations into REST calls, each through a fresh access object. Listing
 * sends its choices as parameters and maps the answer to entries. Restore, delete and flush share
 * one access object type and are told apart by the "action" parameter; their answers are not read,
 * so success shows only as an untouched error slot.
 */
#include "contentservice/CSRecycleService.h"

#include "contentservice/CSDaos.h"
#include "contentservice/CSRestCall.h"

using cs_rest::call;
using cs_rest::Verb;

std::optional<CSDentryList> CSRecycleService::list(const std::string& session, const std::string& path,
                                                   const std::string& dentryId, const std::string& filter,
                                                   const std::string& orderby, std::uint32_t limit,
                                                   plat::Error* error) {
  plat::Value params =
      plat::Value::dictionary({{"session", session}, {"filter", filter}, {"orderby", orderby}});
  // Just one of the two is sent: with id "7" and path "/a" the parameters hold dentryId "7" and no
  // path.
  if (!dentryId.empty()) {
    params["dentryId"] = dentryId;
  } else {
    params["path"] = path;
  }
  if (limit != 0) params["limit"] = limit;
  // Collects errors from both stages, the exchange and the mapping of its answer, and works when
  // the caller passes no slot.
  plat::Error local;
  const plat::Value answer =
      call<CSRecycleListDao>(Verb::List, plat::Value(), params, CSDentry::modelClass(), &local);
  // Must follow the call, as it returns nothing at once when the call already filled the local
  // error.
  auto list = cs_rest::entries(answer, local);
  if (local) plat::setError(error, local);
  return list;
}

void CSRecycleService::restore(const std::string& session, const CSIdList& dentryIds, plat::Error* error) {
  // The ids travel in the body, the action and session in the parameters.
  call<CSRecycleActionDao>(Verb::Patch, plat::Value::dictionary({{"dentry_ids", cs_rest::idList(dentryIds)}}),
                           plat::Value::dictionary({{"action", "restore"}, {"session", session}}),
                           ModelClass::notRead(), error);
}

void CSRecycleService::deleteWithSession(const std::string& session, const CSIdList& dentryIds,
                                         plat::Error* error) {
  // Same verb and body as restore; the last argument keeps the completion hook out, so a failure
  // leaves no exception record.
  call<CSRecycleActionDao>(Verb::Patch, plat::Value::dictionary({{"dentry_ids", cs_rest::idList(dentryIds)}}),
                           plat::Value::dictionary({{"action", "delete"}, {"session", session}}),
                           ModelClass::notRead(), error,
                           /*withRecord=*/false);
}

void CSRecycleService::flush(const std::string& session, plat::Error* error) {
  // No ids and a null body: the session and the action are the whole request.
  call<CSRecycleActionDao>(Verb::Post, plat::Value(),
                           plat::Value::dictionary({{"action", "flush"}, {"session", session}}),
                           ModelClass::notRead(), error);
}
