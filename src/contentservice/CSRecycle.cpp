/*
 * Guards the recycle-bin calls: each operation refuses missing arguments with the argument error
 * before any service is fetched, then forwards to the current manager's recycle service. The
 * listing hands back the service's result directly, while the other three turn an error slot into
 * a bool.
 */
#include "contentservice/CSRecycle.h"

#include "contentservice/CSContentServiceManager.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSRecycleServiceInterface.h"
#include "contentservice/CSRestCall.h"

namespace {

std::shared_ptr<CSRecycleServiceInterface> service() {
  // Asked for anew on each call, so nothing here holds on to a service of an earlier manager.
  return CSContentServiceManager::currentManager()->recycleService();
}

using cs_rest::succeeded;

}  // namespace

std::optional<CSDentryList> CSRecycle::list(const std::string& session, const std::string& path,
                                            const std::string& dentryId, const std::string& filter,
                                            const std::string& orderby, std::uint32_t limit,
                                            plat::Error* error) {
  // Either an id or a path is enough; the limit is not checked, since 0 is a valid value.
  if (session.empty() || (dentryId.empty() && path.empty()) || filter.empty() || orderby.empty()) {
    cs_requireArgumentError(error);
    return std::nullopt;
  }
  return service()->list(session, path, dentryId, filter, orderby, limit, error);
}

bool CSRecycle::restore(const std::string& session, const CSIdList& dentryIds, plat::Error* error) {
  // Tests only whether a list was given; one that is present but holds no ids passes.
  if (session.empty() || !dentryIds) {
    cs_requireArgumentError(error);
    return false;
  }
  // The service method returns void, so its error slot is the sole sign of failure.
  return succeeded(error, [&](plat::Error* e) { service()->restore(session, dentryIds, e); });
}

bool CSRecycle::deleteWithSession(const std::string& session, const CSIdList& dentryIds, plat::Error* error) {
  if (session.empty() || !dentryIds) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->deleteWithSession(session, dentryIds, e); });
}

bool CSRecycle::flush(const std::string& session, plat::Error* error) {
  if (session.empty()) {
    cs_requireArgumentError(error);
    return false;
  }
  return succeeded(error, [&](plat::Error* e) { service()->flush(session, e); });
}
