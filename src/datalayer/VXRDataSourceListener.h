#pragma once
// The callbacks through which a data source hands its results back. Which of them a data source
// calls, and in which order, is the data source's business (cache first when present, then the
// server, then done). The layer copies a caller's listener into a fresh one for each retrieval.

#include <functional>
#include <memory>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class VXRDataSourceBase;
class VXRListMapResult;

class VXRDataSourceListener {
 public:
  using DataSource = std::shared_ptr<VXRDataSourceBase>;
  using Result = std::shared_ptr<VXRListMapResult>;
  // A page answered from the cache; `expired` when it had passed its lifetime. The fourth
  // argument is passed empty by every caller.
  using CacheDataRetrieve = std::function<void(const DataSource& source, const Result& result, bool expired,
                                               const plat::Value& extra)>;
  // The server answered (error empty) or failed.
  using ServerDataRetrieve =
      std::function<void(const DataSource& source, const Result& result, const plat::Error& error)>;
  // The retrieval of that data source has ended.
  using Done = std::function<void(const DataSource& source)>;

  virtual ~VXRDataSourceListener() = default;

  CacheDataRetrieve onCacheDataRetrieve;
  ServerDataRetrieve onServerDataRetrieve;
  Done done;
};

// A listener over a whole data layer. The layer never calls allDone; it is kept for callers
// that set it.
class VXRDataLayerListener : public VXRDataSourceListener {
 public:
  std::function<void()> allDone;
};
