#pragma once
// An increment-mode list over one API: the first page runs the increment synchronisation of the
// list data source, then every page is read from the cache through a search data source over the
// same API (empty condition, no member restriction). The outcome of the synchronisation is kept
// (incrementOutcome) so callers can tell a finished run from a failed one.

#include <memory>

#include "datalayer/VXRApi.h"
#include "datalayer/VXRDataSourceBase.h"
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"

class VXRCacheProxyDataSource;
class VXRCacheProxySearchDataSource;

class VXRCacheProxyIncrementDataSource : public VXRDataSourceBase {
 public:
  VXRCacheProxyIncrementDataSource(std::shared_ptr<VXRCacheProxyDataSource> cacheProxyDs, VXRApi api);
  std::string className() const override { return "VXRCacheProxyIncrementDataSource"; }

  void setPageSize(std::int32_t pageSize) override;
  void setAlias(plat::Value alias) override;
  void setActionField(plat::Value actionField) override;
  std::shared_ptr<VXRListMapResult> result() override;
  std::shared_ptr<VXRListMapResult> allResult() override;
  // Bound in the list data source only.
  void bindArgument(const std::string& name, const plat::Value& value) override;

  // Page 0 synchronises (blocking on the server), then reads the first cached page; later pages
  // only read the cache. The completion runs on the caller's thread.
  void nextPageWithCompletion(Completion completion) override;

  const std::shared_ptr<VXRCacheProxyDataSource>& cacheProxyDs() const { return cacheProxyDs_; }
  const std::shared_ptr<VXRCacheProxySearchDataSource>& searchDs() const { return searchDs_; }
  // The last synchronisation's outcome; none before the first page.
  const VXRCacheProxyResult::Ptr& incrementOutcome() const { return incrementOutcome_; }

 private:
  std::shared_ptr<VXRCacheProxyDataSource> cacheProxyDs_;
  std::shared_ptr<VXRCacheProxySearchDataSource> searchDs_;
  VXRCacheProxyResult::Ptr incrementOutcome_;
};
