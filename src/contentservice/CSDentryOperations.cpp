// The checked entry operations of CSDentry: each refuses missing arguments with the argument
// error before anything is sent, then calls the entry service of CSContentServiceManager.

#include "contentservice/CSContentServiceManager.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSDentryServiceInterface.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSRestCall.h"

namespace {

// Asks the manager anew on each call and keeps no copy, so an operation uses whatever entry
// service the current manager gives at that moment.
std::shared_ptr<CSDentryServiceInterface> service() {
  return CSContentServiceManager::currentManager()->dentryService();
}

bool present(const std::string& text) {
  return !text.empty();
}

using cs_rest::succeeded;

}  // namespace

std::shared_ptr<CSDentry> CSDentry::create(const std::string& session, std::uint64_t capacity,
                                           std::uint32_t expireDays, plat::Error* error) const {
  // The scope check also protects the narrowing cast below: scope has 32 bits, and 65537 cast to
  // 16 bits would become 1. Either a parent id or a path is enough, and both are passed on as they
  // are.
  if (!present(session) || (!present(parentId) && !present(path)) || !present(name) || scope > 1) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return service()->create(session, parentId, path, name, otherName, info, static_cast<std::uint16_t>(scope),
                           capacity, expireDays, error);
}

std::shared_ptr<CSDentry> CSDentry::edit(const std::string& session, plat::Error* error) const {
  if (!present(session) || !present(dentryId)) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  // Only the other name and info are sent, so changes to the receiver's name, path or scope have
  // no effect on this call.
  return service()->edit(session, dentryId, otherName, info, error);
}

plat::Value CSDentry::getCapacity(const std::string& session, const std::string& dentryId,
                                  plat::Error* error) {
  // A failed check answers a null value, so callers should look at the error to learn why there is
  // no result.
  if (!present(session) || !present(dentryId)) {
    cs_requireArgumentError(error);
    return plat::Value();
  }
  return service()->getCapacity(session, dentryId, error);
}

std::shared_ptr<CSDentry> CSDentry::get(const std::string& session, const std::string& dentryId,
                                        plat::Error* error) {
  if (!present(session) || !present(dentryId)) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return service()->get(session, dentryId, error);
}

std::optional<CSDentryList> CSDentry::multiGet(const std::string& session, const std::string& orderby,
                                               const CSIdList& dentryIds, const CSIdList& paths,
                                               plat::Error* error) {
  // The lists are tested for being given, not for having elements: an empty list passes and
  // reaches the service, while two absent lists are refused. An absent result means failure, which
  // is different from a list with no entries.
  if (!present(session) || (!dentryIds && !paths)) {
    cs_requireArgumentError(error);
    return std::nullopt;
  }
  return service()->multiGet(session, orderby, dentryIds, paths, error);
}

bool CSDentry::move(const std::string& session, const std::string& dentryId, const std::string& dstDentryId,
                    plat::Error* error) {
  if (!present(session) || !present(dentryId) || !present(dstDentryId)) {
    cs_requireArgumentError(error);
    return false;
  }
  // The lambda returns nothing, so the outcome can only come back through e; succeeded turns it
  // into the bool answer. The arguments are captured by reference, which requires the call to
  // finish before this function returns. The other operations that answer a bool work the same
  // way.
  return succeeded(error, [&](plat::Error* e) { service()->move(session, dentryId, dstDentryId, e); });
}

bool CSDentry::multiMove(const std::string& session, const std::string& parentId,
                         const std::string& dstDentryId, const CSIdList& dentryIds, plat::Error* error) {
  // Both the parent id and the destination are required, along with the list. As in multiGet, a
  // list that is given but empty passes.
  if (!present(session) || !present(parentId) || !present(dstDentryId) || !dentryIds) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(
      error, [&](plat::Error* e) { service()->multiMove(session, parentId, dstDentryId, dentryIds, e); });
}

bool CSDentry::addHits(const std::string& dentryId, std::uint64_t hits, plat::Error* error) {
  // A count of 0 would add nothing and is refused as an argument error. No session is needed to
  // count hits.
  if (!present(dentryId) || hits == 0) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->addHits(dentryId, hits, e); });
}

bool CSDentry::addMultiHits(const CSIdList& dentryIds, const plat::Value& hits, plat::Error* error) {
  // Only presence is tested: hits may be any value other than null, and its contents are not
  // compared with the id list here.
  if (!dentryIds || hits.isNull()) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->addMultiHits(dentryIds, hits, e); });
}

bool CSDentry::deleteWithSession(const std::string& session, const std::string& dentryId,
                                 plat::Error* error) {
  if (!present(session) || !present(dentryId)) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->deleteWithSession(session, dentryId, e); });
}

bool CSDentry::multiDelete(const std::string& session, const std::string& parentId, const CSIdList& dentryIds,
                           plat::Error* error) {
  // The parent id is required even though the entries are named by their own ids.
  if (!present(session) || !present(parentId) || !dentryIds) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->multiDelete(session, parentId, dentryIds, e); });
}

bool CSDentry::share(const std::string& session, const std::string& dentryId, const std::string& password,
                     plat::Error* error) {
  // An empty password is an argument error, so this call cannot share an entry without one.
  if (!present(session) || !present(dentryId) || !present(password)) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->share(session, dentryId, password, e); });
}

bool CSDentry::unShare(const std::string& session, const std::string& dentryId, plat::Error* error) {
  if (!present(session) || !present(dentryId)) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->unShare(session, dentryId, e); });
}

std::shared_ptr<CSDentry> CSDentry::getShare(const std::string& dentryId, plat::Error* error) {
  // Takes no session, unlike share and unShare: the id alone is enough to ask for a shared entry.
  if (!present(dentryId)) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return service()->getShare(dentryId, error);
}

plat::Value CSDentry::checkPassword(const std::string& password, const std::string& dentryId,
                                    plat::Error* error) {
  // Also works without a session. The answer is the service's value, not a bool, and a null value
  // with the argument error means that nothing was sent.
  if (!present(password) || !present(dentryId)) {
    cs_requireArgumentError(error);
    return plat::Value();
  }
  return service()->checkPassword(password, dentryId, error);
}

std::optional<CSDentryList> CSDentry::list(const std::string& session, const std::string& dentryId,
                                           const std::string& path, const std::string& filter,
                                           const std::string& orderby, std::uint32_t limit,
                                           plat::Error* error) {
  // Filter, order and limit are optional and pass through unchecked; only the session and one way
  // of naming the directory are required. As in multiGet, an absent result is a failure, not an
  // empty directory.
  if (!present(session) || (!present(dentryId) && !present(path))) {
    cs_requireArgumentError(error);
    return std::nullopt;
  }
  return service()->list(session, dentryId, path, filter, orderby, limit, error);
}
