/*
 * Turns each entry operation into one REST exchange. A method builds a body and address
 * parameters, names an access object type and a verb for call, and passes on the answer as an
 * entry, a list, a raw object or nothing. Where the answer is mapped to entries, the error first
 * goes to a local Slot, which copies it to the caller on the way out. The two pack methods build
 * their bodies in packBody. asynPack alone writes its own address, sends through an HTTP manager
 * and logs its failures here.
 */
#include "contentservice/CSDentryService.h"

#include "contentservice/CSDaos.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSException.h"
#include "contentservice/CSRestCall.h"
#include "contentservice/CSTransferSupport.h"
#include "net/ModelRecords.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/net/URLEncoding.h"
#include "rest/VXRRestError.h"

using cs_rest::call;
using cs_rest::putText;
using cs_rest::Verb;

namespace {

// The parameter type lets callers write nested braces of key and value, and each value is
// converted to plat::Value on the way in.
plat::Value dict(std::initializer_list<std::pair<const std::string, plat::Value>> items) {
  return plat::Value::dictionary(items);
}

// "parent_id" when there is a parent id, else "path".
void putPlace(plat::Value& body, const std::string& parentId, const std::string& path) {
  // Exactly one of the two keys is written, and path goes in even when it is empty. With parentId
  // "p1" and path "/a" the body holds only parent_id. These are the body's key names; address
  // parameters spell the first one parentId, so list and getUploadStatus make the same choice on
  // their own.
  if (!parentId.empty()) {
    body["parent_id"] = parentId;
  } else {
    body["path"] = path;
  }
}

bool failed(const plat::Error& error) {
  return static_cast<bool>(error);
}

// Runs with a local slot so the caller's optional one is filled only on failure.
struct Slot {
  explicit Slot(plat::Error* out) : out(out) {}
  // Runs after the return value has been built, so an error stored while the answer was being
  // mapped is also handed over. On success it writes nothing, and whatever the caller's slot held
  // before stays there.
  ~Slot() {
    if (error) plat::setError(out, error);
  }
  // Borrowed from the caller and not owned; it has to outlive this object.
  plat::Error* out;
  // Starts without an error, so the service can test the outcome here even when the caller passed
  // no slot of its own.
  plat::Error error;
};

}  // namespace

std::shared_ptr<CSDentry> CSDentryService::create(const std::string& session, const std::string& parentId,
                                                  const std::string& path, const std::string& name,
                                                  const std::string& otherName, const plat::Value& info,
                                                  std::uint16_t scope, std::uint64_t capacity,
                                                  std::uint32_t expireDays, plat::Error* error) {
  // These four fields are sent whatever their value, so a capacity or expireDays of 0 reaches the
  // server as 0 and is not left out.
  plat::Value body =
      dict({{"name", name}, {"scope", scope}, {"capacity", capacity}, {"expire_days", expireDays}});
  putPlace(body, parentId, path);
  putText(body, "other_name", otherName);
  // A null info leaves the key out of the body, while an empty dictionary is not null and is sent.
  if (!info.isNull()) body["info"] = info;
  Slot slot(error);
  // The exchange runs inside the argument list, so it has finished before entry starts to work on
  // its answer.
  return cs_rest::entry(
      call<CSCreateDao>(Verb::Post, body, dict({{"session", session}}), CSDentry::modelClass(), &slot.error),
      slot.error);
}

// The id travels as an address parameter and only the changes are in the body. Name, place and
// scope are not among the fields sent, so this call cannot ask for a change of those.
std::shared_ptr<CSDentry> CSDentryService::edit(const std::string& session, const std::string& dentryId,
                                                const std::string& otherName, const plat::Value& info,
                                                plat::Error* error) {
  plat::Value body = plat::Value::dictionary();
  putText(body, "other_name", otherName);
  if (!info.isNull()) body["info"] = info;
  Slot slot(error);
  return cs_rest::entry(call<CSEditDao>(Verb::Put, body, dict({{"session", session}, {"dentryId", dentryId}}),
                                        CSDentry::modelClass(), &slot.error),
                        slot.error);
}

// Hands back the answer object as it is instead of mapping it to an entry. Nothing here has to
// look at the error, so the caller's slot goes straight to call without a Slot.
plat::Value CSDentryService::getCapacity(const std::string& session, const std::string& dentryId,
                                         plat::Error* error) {
  return call<CSGetCapacityDao>(Verb::Get, plat::Value(),
                                dict({{"session", session}, {"dentryId", dentryId}}),
                                cs_answer::object("capacity"), error);
}

std::shared_ptr<CSDentry> CSDentryService::get(const std::string& session, const std::string& dentryId,
                                               plat::Error* error) {
  Slot slot(error);
  return cs_rest::entry(
      call<CSGetDao>(Verb::Get, plat::Value(), dict({{"session", session}, {"dentryId", dentryId}}),
                     CSDentry::modelClass(), &slot.error),
      slot.error);
}

std::optional<CSDentryList> CSDentryService::multiGet(const std::string& session, const std::string& orderby,
                                                      const CSIdList& dentryIds, const CSIdList& paths,
                                                      plat::Error* error) {
  plat::Value params = dict({{"session", session}});
  putText(params, "orderby", orderby);
  plat::Value body = plat::Value::dictionary();
  // The ids win when both lists are given, and paths is then ignored; only one of the two keys is
  // ever in the body.
  if (dentryIds) {
    body["dentry_ids"] = cs_rest::idList(dentryIds);
  } else {
    body["paths"] = cs_rest::idList(paths);
  }
  Slot slot(error);
  const plat::Value answer =
      call<CSMultiGetDao>(Verb::Patch, body, params, cs_answer::entries(), &slot.error);
  // No value means the exchange failed. An exchange that worked but found nothing gives an empty
  // list instead, so callers can tell the two apart.
  if (failed(slot.error)) return std::nullopt;
  CSDentryList list;
  // One bad element does not spoil the rest. If the second of three items cannot be mapped, the
  // caller gets two entries and a filled error, and positions in the list no longer match the ids
  // that were asked for. The mapping error goes directly to the caller's slot; slot.error is empty
  // at this point, so the Slot does not overwrite it.
  for (const auto& item : answer["items"].arrayItems()) {
    plat::Error mapping;
    if (auto mapped = CSDentry::fromJSONDictionary(item, &mapping)) {
      list.push_back(std::move(mapped));
    } else {
      // The element cannot be part of the answer; the caller learns why.
      plat::setError(error, mapping);
    }
  }
  return list;
}

// With notRead no answer model is asked for, so the error slot is the only sign of how the move
// ended. The entry to move is named in the address and its destination in the body.
void CSDentryService::move(const std::string& session, const std::string& dentryId,
                           const std::string& dstDentryId, plat::Error* error) {
  call<CSMoveDao>(Verb::Put, dict({{"dst_dentry_id", dstDentryId}}),
                  dict({{"session", session}, {"dentryId", dentryId}}), ModelClass::notRead(), error);
}

// All entries of one call are sent with a single parent_id and a single destination, so entries
// from different parents need a call for each parent.
void CSDentryService::multiMove(const std::string& session, const std::string& parentId,
                                const std::string& dstDentryId, const CSIdList& dentryIds,
                                plat::Error* error) {
  call<CSMultiMoveDao>(Verb::Patch,
                       dict({{"parent_id", parentId},
                             {"dst_dentry_id", dstDentryId},
                             {"dentry_ids", cs_rest::idList(dentryIds)}}),
                       dict({{"session", session}}), ModelClass::notRead(), error);
}

// Sends no session, unlike the calls that change or delete an entry.
void CSDentryService::addHits(const std::string& dentryId, std::uint64_t hits, plat::Error* error) {
  call<CSAddHitsDao>(Verb::Put, dict({{"hits", hits}}), dict({{"dentryId", dentryId}}), ModelClass::notRead(),
                     error);
}

// Neither a session nor an entry id goes into the address, so the parameters are an empty
// dictionary and the ids travel in the body next to hits.
void CSDentryService::addMultiHits(const CSIdList& dentryIds, const plat::Value& hits, plat::Error* error) {
  call<CSAddMultiHitsDao>(Verb::Patch, dict({{"dentry_ids", cs_rest::idList(dentryIds)}, {"hits", hits}}),
                          plat::Value::dictionary(), ModelClass::notRead(), error);
}

void CSDentryService::deleteWithSession(const std::string& session, const std::string& dentryId,
                                        plat::Error* error) {
  call<CSDeleteDao>(Verb::Delete, plat::Value(), dict({{"session", session}, {"dentryId", dentryId}}),
                    ModelClass::notRead(), error);
}

// Uses Patch with a body where the single delete uses Delete without one, because the list of ids
// has to be carried in the body.
void CSDentryService::multiDelete(const std::string& session, const std::string& parentId,
                                  const CSIdList& dentryIds, plat::Error* error) {
  call<CSMultiDeleteDao>(Verb::Patch,
                         dict({{"parent_id", parentId}, {"dentry_ids", cs_rest::idList(dentryIds)}}),
                         dict({{"session", session}}), ModelClass::notRead(), error);
}

// Shares its access object and verb with unShare; the action parameter is what separates the two.
// A change to CSShareDao therefore affects both.
void CSDentryService::share(const std::string& session, const std::string& dentryId,
                            const std::string& password, plat::Error* error) {
  call<CSShareDao>(Verb::Post, dict({{"password", password}}),
                   dict({{"action", "share"}, {"session", session}, {"dentryId", dentryId}}),
                   ModelClass::notRead(), error);
}

void CSDentryService::unShare(const std::string& session, const std::string& dentryId, plat::Error* error) {
  call<CSShareDao>(Verb::Post, plat::Value(),
                   dict({{"action", "unshare"}, {"session", session}, {"dentryId", dentryId}}),
                   ModelClass::notRead(), error);
}

std::shared_ptr<CSDentry> CSDentryService::getShare(const std::string& dentryId, plat::Error* error) {
  Slot slot(error);
  return cs_rest::entry(call<CSGetShareDao>(Verb::Get, plat::Value(), dict({{"dentryId", dentryId}}),
                                            CSDentry::modelClass(), &slot.error),
                        slot.error);
}

// Uses the same access object as getShare, but posts the password in the body, which keeps it out
// of the address parameters. The answer comes back as a plain object for the caller to read, not
// as a yes or no.
plat::Value CSDentryService::checkPassword(const std::string& password, const std::string& dentryId,
                                           plat::Error* error) {
  return call<CSGetShareDao>(Verb::Post, dict({{"password", password}}), dict({{"dentryId", dentryId}}),
                             cs_answer::object("password check"), error);
}

std::optional<CSDentryList> CSDentryService::list(const std::string& session, const std::string& dentryId,
                                                  const std::string& path, const std::string& filter,
                                                  const std::string& orderby, std::uint32_t limit,
                                                  plat::Error* error) {
  plat::Value params = dict({{"session", session}});
  // An id wins over a path, and the path is sent even when empty, so the listing is always
  // addressed by exactly one of them.
  if (!dentryId.empty()) {
    params["dentryId"] = dentryId;
  } else {
    params["path"] = path;
  }
  putText(params, "filter", filter);
  putText(params, "orderby", orderby);
  // A limit of 0 means that none is sent; it does not ask for zero entries.
  if (limit != 0) params["limit"] = limit;
  Slot slot(error);
  const plat::Value answer =
      call<CSListDao>(Verb::List, plat::Value(), params, CSDentry::modelClass(), &slot.error);
  // There is no early return on failure here: entries gets both the answer and the error and
  // decides between a list and no value.
  return cs_rest::entries(answer, slot.error);
}

std::shared_ptr<CSDentry> CSDentryService::quickUpload(const std::string& session,
                                                       const std::string& parentId, const std::string& path,
                                                       const std::string& name, const std::string& otherName,
                                                       const plat::Value& info, std::uint16_t scope,
                                                       const std::string& md5, std::uint32_t expireDays,
                                                       plat::Error* error) {
  // Only the digest is sent, never the content. The body is that of create with md5 in place of
  // capacity.
  plat::Value body = dict({{"name", name}, {"md5", md5}, {"scope", scope}, {"expire_days", expireDays}});
  putPlace(body, parentId, path);
  putText(body, "other_name", otherName);
  if (!info.isNull()) body["info"] = info;
  Slot slot(error);
  return cs_rest::entry(call<CSQuickUploadDao>(Verb::Post, body, dict({{"session", session}}),
                                               CSDentry::modelClass(), &slot.error),
                        slot.error);
}

plat::Value CSDentryService::getUploadStatus(const std::string& session, const std::string& path,
                                             const std::string& parentId, const std::string& name,
                                             std::int64_t chunks, plat::Error* error) {
  // The chunk count is sent as decimal text, so 12 becomes "12".
  plat::Value params = dict({{"session", session}, {"name", name}, {"chunks", std::to_string(chunks)}});
  if (!parentId.empty()) {
    params["parentId"] = parentId;
  } else {
    params["path"] = path;
  }
  return call<CSUploadStatusDao>(Verb::Get, plat::Value(), params, cs_answer::object("upload status"), error);
}

// Makes three independent choices: which archive to write to, where it is placed, and what goes
// into it. Keeping them here makes pack and asynPack send the same body for the same arguments.
plat::Value CSDentryService::packBody(const std::string& dentryId, const std::string& filePath,
                                      const std::string& parentId, const std::string& path,
                                      const plat::Value& dentryIdsDic, const plat::Value& pathsDic,
                                      const std::string& name, const std::string& otherName,
                                      std::uint16_t scope, const plat::Value& info,
                                      std::uint32_t expireDays) {
  plat::Value body = dict({{"name", name}, {"scope", scope}, {"expire_days", expireDays}});
  // An existing entry's id wins over its file path. The place is added below in either case, so a
  // body may hold dentry_id together with an empty path.
  if (!dentryId.empty()) {
    body["dentry_id"] = dentryId;
  } else {
    body["file_path"] = filePath;
  }
  putPlace(body, parentId, path);
  // Tests for null and not for emptiness: an empty dentryIdsDic still wins over a filled pathsDic.
  // With both null, paths is sent as null, which the checks in CSDentry prevent.
  if (!dentryIdsDic.isNull()) {
    body["dentry_ids"] = dentryIdsDic;
  } else {
    body["paths"] = pathsDic;
  }
  putText(body, "other_name", otherName);
  if (!info.isNull()) body["info"] = info;
  return body;
}

std::shared_ptr<CSDentry> CSDentryService::pack(const std::string& session, bool rename,
                                                const std::string& dentryId, const std::string& filePath,
                                                const std::string& parentId, const std::string& path,
                                                const plat::Value& dentryIdsDic, const plat::Value& pathsDic,
                                                const std::string& name, const std::string& otherName,
                                                std::uint16_t scope, const plat::Value& info,
                                                std::uint32_t expireDays, plat::Error* error) {
  plat::Value params = dict({{"session", session}});
  // The address's "rename" pair carries the text "uuid" when renaming, and is left out otherwise.
  if (rename) params["uuid"] = "uuid";
  const plat::Value body = packBody(dentryId, filePath, parentId, path, dentryIdsDic, pathsDic, name,
                                    otherName, scope, info, expireDays);
  Slot slot(error);
  return cs_rest::entry(call<CSPackDao>(Verb::Post, body, params, CSDentry::modelClass(), &slot.error),
                        slot.error);
}

plat::Value CSDentryService::asynPack(const std::string& session, bool rename, const std::string& dentryId,
                                      const std::string& filePath, const std::string& parentId,
                                      const std::string& path, const plat::Value& dentryIdsDic,
                                      const plat::Value& pathsDic, const std::string& name,
                                      const std::string& otherName, std::uint16_t scope,
                                      const plat::Value& info, std::uint32_t expireDays, plat::Error* error) {
  // The address is put together by hand here, so a missing API address or an empty session has to
  // be caught before anything is sent.
  const auto api = CSEnvironment::currentAPIURL();
  if (!api || session.empty()) {
    cs_requireArgumentError(error);
    return plat::Value();
  }
  // The session is escaped because a character such as an ampersand in it would otherwise start a
  // new address pair.
  std::string url = *api + "/dentries/actions/asynpack?session=" + plat::percentEscapeQueryValue(session);
  if (rename) url += "&rename=1";
  const plat::Value body = packBody(dentryId, filePath, parentId, path, dentryIdsDic, pathsDic, name,
                                    otherName, scope, info, expireDays);

  ZXUHttpRequestOperationManager manager;
  manager.setErrorHandler(vxr_parseOperationError);
  plat::Error failure;
  const auto operation = manager.POSTSynchronous(url, body, &failure);
  // The operation may be null and its response absent; both cases end up as an empty optional, so
  // the code below needs only one test.
  const auto response = operation ? operation->response() : std::nullopt;
  // Success needs a 200 and an answer that fits the declared object. A mismatch is written to
  // failure, and control then falls through to the same logging as a failed exchange.
  if (!failure && response && response->statusCode == 200) {
    // The pack task is an object whose members its caller reads.
    plat::Value task = model_records::answerOf(cs_answer::object("pack task"), operation.get(), &failure);
    if (!failure) return task;
  }
  // An error that is already set is kept, since it says more than the status. Otherwise the status
  // is reported: 204 for an answer with that code, 0 when there was no response at all.
  if (!failure) failure = cs_unexpectedStatusError(response ? response->statusCode : 0, url);
  CSLogExceptionRecord(operation ? &operation->request() : nullptr, response ? &*response : nullptr, body,
                       plat::Value(), plat::Value(), &failure);
  plat::setError(error, failure);
  return plat::Value();
}
