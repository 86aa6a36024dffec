#include "elearning/qa/model/EntityQAExpertList.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/base/ExactNumber.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityQAExpertList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityQAExpertList2>(
      "EntityQAExpertList2", &ActiveObject::activeClass(),
      {{"CourseId", PropertyKind::Number}, {"OnlineCount", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& EntityQAExpertList::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityQAExpertList>(
      "EntityQAExpertList", &ResponeActiveObject::activeClass(),
      {{"Detail", PropertyKind::Text}, {"Data", PropertyKind::List, "EntityQAExpertList2"}});
  return cls;
}

const appfw::ActiveClass& EntityQAExpertUid::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityQAExpertUid>(
      "EntityQAExpertUid", &ActiveObject::activeClass(),
      {{"Uid", PropertyKind::Number}, {"Idvesk", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& EntityQAExpertUid1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityQAExpertUid1>(
      "EntityQAExpertUid1", &ResponeActiveObject::activeClass(),
      {{"Detail", PropertyKind::Text}, {"Data", PropertyKind::Record, "EntityQAExpertUid"}});
  return cls;
}

bool EntityQAExpertUid1::membersConform(std::string* where) const {
  const plat::Value& id = Data()["Idvesk"];
  std::uint64_t number = 0;
  if (id.isString()) {
    const std::string text = id.stringValue();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) number = 0;
  } else {
    number = plat::exactly<std::uint64_t>(id).value_or(0);
  }
  if (number > 0) return true;
  if (where) *where = "Data.Idvesk";
  return false;
}
