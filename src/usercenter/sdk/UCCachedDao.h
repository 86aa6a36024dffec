#pragma once
// The base of the user centre's cached access objects: a list and/or a detail definition read
// from the definition files of the user centre's bundle (a missing file raises
// UCDaoDefinitionMissingException at the first use), and the one argument every definition's
// address starts from, "BaseUrl", bound to the current API address at every call. The address
// comes from the definitions, so resourceURI() is empty.

#include <string>

#include "platform/base/Value.h"
#include "rest/cache/VXRCacheDao.h"

class UCCachedDao : public VXRCacheDao {
 public:
  static constexpr const char* kBaseUrlKey = "BaseUrl";

  // An empty name: the member has no such definition.
  UCCachedDao(std::string listDefinition, std::string detailDefinition)
      : listDefinition_(std::move(listDefinition)), detailDefinition_(std::move(detailDefinition)) {}
  std::string className() const override { return "UCCachedDao"; }

  plat::Value listDataSourceDefine() const override;
  plat::Value detailDataSourceDefine() const override;
  std::string resourceURI() const override { return {}; }

  // {"BaseUrl": the current API address} (nothing bound when there is none).
  static plat::Value bindArguments();
  // The caller's arguments with "BaseUrl" bound over them.
  static plat::Value argumentsWithBinding(const plat::Value& arguments);

  const std::string& listDefinition() const { return listDefinition_; }
  const std::string& detailDefinition() const { return detailDefinition_; }

 private:
  std::string listDefinition_;
  std::string detailDefinition_;
};
