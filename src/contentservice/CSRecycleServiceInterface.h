#pragma once
// The REST client of the recycle bin: list, restore, delete for good, flush. Synchronous; the
// CSRecycle operations check the arguments first.

#include <cstdint>
#include <optional>
#include <string>

#include "contentservice/CSDentry.h"
#include "platform/base/Error.h"

class CSRecycleServiceInterface {
 public:
  virtual ~CSRecycleServiceInterface() = default;

  // Note the order: the path before the entry id.
  virtual std::optional<CSDentryList> list(const std::string& session, const std::string& path,
                                           const std::string& dentryId, const std::string& filter,
                                           const std::string& orderby, std::uint32_t limit,
                                           plat::Error* error = nullptr) = 0;
  virtual void restore(const std::string& session, const CSIdList& dentryIds,
                       plat::Error* error = nullptr) = 0;
  virtual void deleteWithSession(const std::string& session, const CSIdList& dentryIds,
                                 plat::Error* error = nullptr) = 0;
  virtual void flush(const std::string& session, plat::Error* error = nullptr) = 0;
};
