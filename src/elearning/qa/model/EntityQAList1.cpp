/*
 * Describes the question-list answer to the object framework and unpacks its two lists. The
 * descriptors nest by class name: EntityQAList1 holds an EntityQAList2 under Data, which in turn
 * holds lists of EntityQAList3 and EntityQAListMonthCount. Each descriptor is a function-local
 * static, built on the first call and shared by reference afterwards. Items() and MonthCount()
 * turn the stored list values into typed vectors through qaListOf.
 */
#include "elearning/qa/model/EntityQAList1.h"

#include "elearning/qa/model/QAEntityLists.h"

using appfw::PropertyKind;

// The accessors in the header ask for these properties by the same strings, so a rename has to
// change both places; the compiler does not notice a mismatch.
const appfw::ActiveClass& EntityQAList3::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQAList3>("EntityQAList3", &ActiveObject::activeClass(),
                                            {{"Id", PropertyKind::Number},
                                             {"CatalogId", PropertyKind::Number},
                                             {"CourseId", PropertyKind::Number},
                                             {"TraineeLogo", PropertyKind::Text},
                                             {"CreateTime", PropertyKind::Text},
                                             {"CatalogTitle", PropertyKind::Text},
                                             {"Content", PropertyKind::Text},
                                             {"ReplyCount", PropertyKind::Number},
                                             {"ReplyStatus", PropertyKind::Number},
                                             {"RealName", PropertyKind::Text},
                                             {"UserId", PropertyKind::Number},
                                             {"CourseTitle", PropertyKind::Text},
                                             {"CreateTimeForNative", PropertyKind::Text},
                                             {"UserType", PropertyKind::Text},
                                             {"Empiric", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& EntityQAListMonthCount::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityQAListMonthCount>(
      "EntityQAListMonthCount", &ActiveObject::activeClass(),
      {{"Date", PropertyKind::Text}, {"Count", PropertyKind::Number}});
  return cls;
}

// The element classes are given as text and must equal the names passed to of<>() for
// EntityQAList3 and EntityQAListMonthCount.
const appfw::ActiveClass& EntityQAList2::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQAList2>("EntityQAList2", &ActiveObject::activeClass(),
                                            {{"TotalCount", PropertyKind::Number},
                                             {"Items", PropertyKind::List, "EntityQAList3"},
                                             {"MonthCount", PropertyKind::List, "EntityQAListMonthCount"}});
  return cls;
}

// Returns a new vector on each call, so a caller may move the pointers out of it, as ModelQAList
// does, without emptying the stored list.
std::vector<std::shared_ptr<EntityQAList3>> EntityQAList2::Items() const {
  return qaListOf<EntityQAList3>(value("Items"));
}

std::vector<std::shared_ptr<EntityQAListMonthCount>> EntityQAList2::MonthCount() const {
  return qaListOf<EntityQAListMonthCount>(value("MonthCount"));
}

// Data is declared as Object, which matches the typed as<EntityQAList2>() in the header's Data().
const appfw::ActiveClass& EntityQAList1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQAList1>("EntityQAList1", &ResponeActiveObject::activeClass(),
                                            {{"Data", PropertyKind::Object, "EntityQAList2"}});
  return cls;
}
