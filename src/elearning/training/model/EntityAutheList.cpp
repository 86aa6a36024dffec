/*
 * Describes two certification answers, the course list and the certifications of one course, and
 * collects their rows. Both row classes take their properties from AutheRowFields::declarations
 * and both lists are read through rowsOf, so the two differ in how they are wrapped: the course
 * list has a page with a total between body and rows, the other has its rows directly under Data.
 */
#include "elearning/training/model/EntityAutheList.h"

using appfw::PropertyKind;

namespace {

// Makes a typed vector from a list value, keeping the order and leaving out entries that are not a
// T, so its size can be below the number of entries received.
template <class T>
std::vector<std::shared_ptr<T>> rowsOf(const plat::Value& list) {
  std::vector<std::shared_ptr<T>> rows;
  for (const auto& item : list.arrayItems())
    if (auto row = item.as<T>()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace

std::vector<appfw::PropertyDecl> AutheRowFields::declarations() {
  // The spellings that either() tries for an id are declared side by side. If the server's id
  // arrives as CourseId 7, CourseID() finds CourseID null, goes on to CourseId and returns 7. A
  // new spelling has to be added both here and in the accessor.
  return {{"ID", PropertyKind::Number},        {"Id", PropertyKind::Number},
          {"CourseID", PropertyKind::Number},  {"CourseId", PropertyKind::Number},
          {"Courseid", PropertyKind::Number},  {"Title", PropertyKind::Text},
          {"AutheID", PropertyKind::Number},   {"AutheId", PropertyKind::Number},
          {"Autheid", PropertyKind::Number},   {"GetCount", PropertyKind::Number},
          {"MaxCount", PropertyKind::Number},  {"Img", PropertyKind::Text},
          {"CourseTitle", PropertyKind::Text}, {"AuthState", PropertyKind::Number},
          {"Mark", PropertyKind::Text},        {"Success", PropertyKind::Text}};
}

const appfw::ActiveClass& EntityAutheList3::activeClass() {
  // The parent is ActiveObject because AutheRowFields has no activeClass of its own; its
  // properties come in through declarations().
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityAutheList3>(
      "EntityAutheList3", &ActiveObject::activeClass(), AutheRowFields::declarations());
  return cls;
}

const appfw::ActiveClass& EntityAutheList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityAutheList2>(
      "EntityAutheList2", &ActiveObject::activeClass(),
      {{"TotalCount", PropertyKind::Number}, {"Items", PropertyKind::List, "EntityAutheList3"}});
  return cls;
}

std::vector<std::shared_ptr<EntityAutheList3>> EntityAutheList2::Items() const {
  return rowsOf<EntityAutheList3>(value("Items"));
}

const appfw::ActiveClass& EntityAutheList1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityAutheList1>(
      "EntityAutheList1", &ResponeActiveObject::activeClass(),
      {{"Detail", PropertyKind::Text}, {"Data", PropertyKind::Record, "EntityAutheList2"}});
  return cls;
}

const appfw::ActiveClass& EntityCourseAutheList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityCourseAutheList2>(
      "EntityCourseAutheList2", &ActiveObject::activeClass(), AutheRowFields::declarations());
  return cls;
}

const appfw::ActiveClass& EntityCourseAutheList1::activeClass() {
  // Data is a list here, not a record, so the rows need no conversion step in between and no
  // TotalCount comes with them.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityCourseAutheList1>(
      "EntityCourseAutheList1", &ResponeActiveObject::activeClass(),
      {{"Detail", PropertyKind::Text}, {"Data", PropertyKind::List, "EntityCourseAutheList2"}});
  return cls;
}

std::vector<std::shared_ptr<EntityCourseAutheList2>> EntityCourseAutheList1::Data() const {
  return rowsOf<EntityCourseAutheList2>(value("Data"));
}
