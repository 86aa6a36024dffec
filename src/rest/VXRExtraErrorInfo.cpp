#include "rest/VXRExtraErrorInfo.h"

namespace {

struct Member {
  const char* key;
  std::string VXRExtraErrorInfo::*field;
};
constexpr Member kMembers[] = {
    {"code", &VXRExtraErrorInfo::code},
    {"message", &VXRExtraErrorInfo::message},
    {"request_id", &VXRExtraErrorInfo::request_id},
    {"host_id", &VXRExtraErrorInfo::host_id},
    {"server_time", &VXRExtraErrorInfo::server_time},
};

}  // namespace

std::shared_ptr<VXRExtraErrorInfo> VXRExtraErrorInfo::fromJSONValue(const plat::Value& json) {
  if (!json.isDictionary()) return nullptr;
  auto info = std::make_shared<VXRExtraErrorInfo>();
  for (const auto& member : kMembers) {
    const plat::Value& value = json[member.key];
    if (value.isNull()) continue;
    const std::string* text = value.asString();
    if (!text) return nullptr;
    (*info).*member.field = *text;
  }
  return info;
}

plat::Value VXRExtraErrorInfo::toJSONValue() const {
  plat::Value json = plat::Value::dictionary();
  for (const auto& member : kMembers)
    json[member.key] = this->*member.field;
  return json;
}

std::shared_ptr<VXRExtraErrorInfo> VXRExtraErrorInfo::fromError(const plat::Error& error) {
  return error.userInfo[kVXRErrorResponseKey].as<VXRExtraErrorInfo>();
}

std::string VXRExtraErrorInfo::description() const {
  return toJSONValue().toJSON();
}
