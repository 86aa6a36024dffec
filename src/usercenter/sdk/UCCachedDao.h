#pragma once
// The base of the user centre's cached access objects: a list and/or a detail definition read
// from the definition files of the user centre's bundle (a missing file is logged and leaves the
// member without that definition, so its calls fail through their error path). The
// definitions' addresses start from "${BaseUrl}", which is replaced by the current API address
// when the definition is read: a bound value would be escaped as one path segment, and an
// address holds several. The address comes from the definitions, so resourceURI() is empty.
// Callers bind only the placeholders of the address ("user_id", "realm", "__page", "__count",
// ...).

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

  plat::Value listDataSourceDefine() const override { return definitionNamed(listDefinition_); }
  plat::Value detailDataSourceDefine() const override { return definitionNamed(detailDefinition_); }
  std::string resourceURI() const override { return {}; }

  // The definition file of that name with "${BaseUrl}" at the start of its address replaced by
  // the current API address (left as it is when there is none, so the request fails); null for
  // an empty name.
  static plat::Value definitionNamed(const std::string& name);

  // {"BaseUrl": the current API address} (nothing bound when there is none).
  static plat::Value bindArguments();
  // The caller's arguments with "BaseUrl" bound over them. The definitions no longer need the
  // binding; it does no harm to the reads that still pass it.
  static plat::Value argumentsWithBinding(const plat::Value& arguments);

  const std::string& listDefinition() const { return listDefinition_; }
  const std::string& detailDefinition() const { return detailDefinition_; }

 private:
  std::string listDefinition_;
  std::string detailDefinition_;
};
