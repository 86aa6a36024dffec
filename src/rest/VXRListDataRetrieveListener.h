#pragma once
// What a cache access object hands its results to. Every block is optional: an unset block is
// skipped. For one retrieval a listener sees, in order: the cached rows when there are any
// (with whether they have expired), then, when the server was asked, its rows or the error,
// and last `done`.

#include <functional>
#include <memory>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class VXRListDataRetrieveListener {
 public:
  // rows: array of row dictionaries; global: the non-row part of the list answer (dictionary).
  std::function<void(const plat::Value& rows, const plat::Value& global, bool expired)> onCacheDataRetrieve;
  std::function<void(const plat::Value& rows, const plat::Value& global)> onServerDataRetrieve;
  std::function<void()> done;
  std::function<void(const plat::Error& error)> onError;
};

class VXRDataRetrieveListener {
 public:
  // item: the row dictionary (null when there is none).
  std::function<void(const plat::Value& item, bool expired)> onCacheDataRetrieve;
  std::function<void(const plat::Value& item)> onServerDataRetrieve;
  std::function<void()> done;
  std::function<void(const plat::Error& error)> onError;
};

using VXRListDataRetrieveListenerPtr = std::shared_ptr<VXRListDataRetrieveListener>;
using VXRDataRetrieveListenerPtr = std::shared_ptr<VXRDataRetrieveListener>;
