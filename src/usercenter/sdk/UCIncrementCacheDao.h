#pragma once
// The base of the user centre's incrementally synchronised lists: a list definition of the
// user centre's bundle, read as UCCachedDao reads it (the current API address in place of
// "${BaseUrl}"), declaring increment mode itself.
//
// The definitions' page size stays 100, the cache proxy's own default: a fresh object looks its
// list's tick up before the definition's page size reaches the proxy, and the page size is part
// of the list's cache key.

#include <string>

#include "rest/cache/VXRIncrementCacheDao.h"

class UCIncrementCacheDao : public VXRIncrementCacheDao {
 public:
  explicit UCIncrementCacheDao(std::string listDefinition) : listDefinition_(std::move(listDefinition)) {}
  std::string className() const override { return "UCIncrementCacheDao"; }

  plat::Value listDataSourceDefine() const override;
  std::string resourceURI() const override { return {}; }

  const std::string& listDefinition() const { return listDefinition_; }

 private:
  std::string listDefinition_;
};
