/*
 * Builds the class descriptors for the online-expert answers and adds one check to the
 * single-expert answer. Each activeClass() creates its descriptor once, in a function-local
 * static, and fetches the parent's descriptor first. The per-course answer declares Data as a list
 * of EntityQAExpertList2; the single-expert answer declares it as a Record, which membersConform()
 * reads by key.
 */
#include "elearning/qa/model/EntityQAExpertList.h"

#include <string>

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

// An Idvesk of 41 passes; 0 or -3 gives false and puts "Data.Idvesk" into where. The caller may
// pass a null where, and on success it is left untouched.
bool EntityQAExpertUid1::membersConform(std::string* where) const {
  // The declared kinds have made it a number or numeric text already; it must name somebody.
  if (Data()["Idvesk"].integerValue() > 0) return true;
  if (where) *where = "Data.Idvesk";
  return false;
}
