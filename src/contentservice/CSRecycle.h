#pragma once
// The recycle bin of the content service: list, restore, delete for good and flush, each
// checking its arguments first (the argument error, nothing sent) and then calling the recycle
// service of CSContentServiceManager. Synchronous: keep them off the main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "contentservice/CSDentry.h"
#include "platform/base/Error.h"

class CSRecycle {
 public:
  // Not filled by the operations below; a holder for callers.
  CSDentryList recycleDentryList;

  // Session, an id or a path (the id wins), a filter and an order; limit 0 sends none.
  static std::optional<CSDentryList> list(const std::string& session, const std::string& path,
                                          const std::string& dentryId, const std::string& filter,
                                          const std::string& orderby, std::uint32_t limit,
                                          plat::Error* error = nullptr);
  static bool restore(const std::string& session, const CSIdList& dentryIds, plat::Error* error = nullptr);
  static bool deleteWithSession(const std::string& session, const CSIdList& dentryIds,
                                plat::Error* error = nullptr);
  static bool flush(const std::string& session, plat::Error* error = nullptr);
};
