#pragma once
// The recycle-bin calls over their REST access objects. List, restore and flush write an
// exception record when the exchange fails; a failed delete for good reaches only the slot.

#include "contentservice/CSRecycleServiceInterface.h"

class CSRecycleService : public CSRecycleServiceInterface {
 public:
  std::optional<CSDentryList> list(const std::string& session, const std::string& path,
                                   const std::string& dentryId, const std::string& filter,
                                   const std::string& orderby, std::uint32_t limit,
                                   plat::Error* error = nullptr) override;
  void restore(const std::string& session, const CSIdList& dentryIds, plat::Error* error = nullptr) override;
  void deleteWithSession(const std::string& session, const CSIdList& dentryIds,
                         plat::Error* error = nullptr) override;
  void flush(const std::string& session, plat::Error* error = nullptr) override;
};
