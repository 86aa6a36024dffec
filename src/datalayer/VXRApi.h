#pragma once
// The identity of one cached server API: the name space (in practice the owning module) and the
// API's name. Cached rows and pending requests are keyed by it (columns api_ns and api_name).

#include <string>

#include "platform/base/Value.h"

struct VXRApi {
  std::string ns;
  std::string name;

  VXRApi() = default;
  VXRApi(std::string nameSpace, std::string apiName) : ns(std::move(nameSpace)), name(std::move(apiName)) {}
  static VXRApi apiWithNameSpace(std::string nameSpace, std::string apiName) {
    return VXRApi(std::move(nameSpace), std::move(apiName));
  }

  // JSON members "ns" and "name"; a member that is absent or not text reads as "".
  static VXRApi fromJSONValue(const plat::Value& json);
  plat::Value toJSONValue() const;

  friend bool operator==(const VXRApi&, const VXRApi&) = default;
  friend auto operator<=>(const VXRApi&, const VXRApi&) = default;
};
