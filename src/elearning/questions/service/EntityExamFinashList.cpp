/*
 * Describes to the object framework the answer envelope, its Data record and the certification
 * entry, by class name, parent and property kinds. Property names are the keys the header's
 * accessors read, so a name changed here must change there too.
 */
#include "elearning/questions/service/EntityExamFinashList.h"

const appfw::ActiveClass& EntityExamFinashList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityExamFinashList2>(
      "EntityExamFinashList2", &appfw::ActiveObject::activeClass(),
      {{"ID", appfw::PropertyKind::Number},
       {"CourseID", appfw::PropertyKind::Number},
       {"Title", appfw::PropertyKind::Text},
       {"AutheID", appfw::PropertyKind::Number},
       {"GetCount", appfw::PropertyKind::Number},
       {"MaxCount", appfw::PropertyKind::Number},
       {"Img", appfw::PropertyKind::Text},
       {"AuthState", appfw::PropertyKind::Number},
       {"CourseTitle", appfw::PropertyKind::Text},
       {"Mark", appfw::PropertyKind::Text},
       {"Success", appfw::PropertyKind::Text}});
  return cls;
}

// Takes the entry's class as parent and adds only Detail. The parent is built first, because its
// activeClass() is called as an argument here.
const appfw::ActiveClass& EntityExamFinashData::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityExamFinashData>(
      "EntityExamFinashData", &EntityExamFinashList2::activeClass(), {{"Detail", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EntityExamFinashList1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityExamFinashList1>(
      "EntityExamFinashList1", &ResponeActiveObject::activeClass(),
      {{"Detail", appfw::PropertyKind::Text}, {"Data", appfw::PropertyKind::Record, "EntityExamFinashData"}});
  return cls;
}

// Checks only the entry's own properties, so Detail doesn't count: {"Detail": "x"} gives false,
// while {"Detail": "x", "GetCount": 0} gives true, since zero is not null. A value that isn't a
// dictionary gives false before any lookup.
bool EntityExamFinashList2::isEntry(const plat::Value& dictionary) {
  if (!dictionary.isDictionary()) return false;
  for (const auto& property : activeClass().ownProperties())
    if (!dictionary[property.name].isNull()) return true;
  return false;
}
