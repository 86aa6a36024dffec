#include "elearning/shell/core/GetUserIdFromThirdRespone.h"

#include "platform/base/ExactNumber.h"

namespace {

// The service maps each id it knows to the other side's id, a text or a whole number (read as
// its text): a member of any other kind (a list, an object, a boolean, a fraction, a number past
// 64 bits) is no id the callers could look up.
bool holdsOnlyIds(const plat::Value& data, std::string* where) {
  for (const auto& [key, id] : data.dictionaryItems())
    if (!id.isString() && !plat::exactly<std::int64_t>(id) && !plat::exactly<std::uint64_t>(id)) {
      if (where) *where = "Data." + key;
      return false;
    }
  return true;
}

}  // namespace

const appfw::ActiveClass& GetUserIdFromThirdRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetUserIdFromThirdRespone>(
      "GetUserIdFromThirdRespone", &ResponeActiveObject::activeClass(),
      {{"Detail", appfw::PropertyKind::Text}, {"Data", appfw::PropertyKind::Map}});
  return cls;
}

bool GetUserIdFromThirdRespone::membersConform(std::string* where) const {
  return holdsOnlyIds(Data(), where);
}

const appfw::ActiveClass& GetThirdUidFromUserIdRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetThirdUidFromUserIdRespone>(
      "GetThirdUidFromUserIdRespone", &ResponeActiveObject::activeClass(),
      {{"Detail", appfw::PropertyKind::Text}, {"Data", appfw::PropertyKind::Map}});
  return cls;
}

bool GetThirdUidFromUserIdRespone::membersConform(std::string* where) const {
  return holdsOnlyIds(Data(), where);
}
