/*
 * Describes a paged list of replies in three levels: the answer holds one Data object, which holds
 * a total and the Items, which are the single replies. The levels are linked by class names given
 * as strings, so renaming a class means changing its declaration, the reference to it and its
 * registration together.
 */
#include "elearning/qa/model/EntityQAConteList1.h"

#include "elearning/qa/model/QAEntityLists.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityQAConteList3::activeClass() {
  // ReplyTime is kept as the text received, whereas EntityFAQSearch3 declares a property of the
  // same name as a date.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQAConteList3>("EntityQAConteList3", &ActiveObject::activeClass(),
                                                 {{"Id", PropertyKind::Number},
                                                  {"ReplyType", PropertyKind::Number},
                                                  {"RealName", PropertyKind::Text},
                                                  {"ReplyTime", PropertyKind::Text},
                                                  {"Content", PropertyKind::Text},
                                                  {"TraineeLogo", PropertyKind::Text},
                                                  {"ReplyUserId", PropertyKind::Number},
                                                  {"UserType", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EntityQAConteList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityQAConteList2>(
      "EntityQAConteList2", &ActiveObject::activeClass(),
      {{"TotalCount", PropertyKind::Number}, {"Items", PropertyKind::List, "EntityQAConteList3"}});
  return cls;
}

// Returns a new vector on each call, so a caller that goes through the replies by index should
// keep the result instead of calling this in the loop.
std::vector<std::shared_ptr<EntityQAConteList3>> EntityQAConteList2::Items() const {
  return qaListOf<EntityQAConteList3>(value("Items"));
}

const appfw::ActiveClass& EntityQAConteList1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQAConteList1>("EntityQAConteList1", &ResponeActiveObject::activeClass(),
                                                 {{"Data", PropertyKind::Object, "EntityQAConteList2"}});
  return cls;
}
