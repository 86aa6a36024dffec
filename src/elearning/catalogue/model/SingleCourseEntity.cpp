/*
 * Maps a page of open courses to objects: the response lists courses and a course lists its
 * resource counts, linked by the class names in the tables. The getters read the values by these
 * property names, so a name has to change in both places.
 */
#include "elearning/catalogue/model/SingleCourseEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& SingleCourseResourceEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SingleCourseResourceEntity>(
      "SingleCourseResourceEntity", &ActiveObject::activeClass(),
      {{"type", PropertyKind::Number}, {"count", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& SingleCourseEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SingleCourseEntity>(
      "SingleCourseEntity", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number},
       {"title", PropertyKind::Text},
       {"logo_url", PropertyKind::Text},
       {"zuqdescription", PropertyKind::Text},
       {"total_hour", PropertyKind::Number},
       {"user_hour", PropertyKind::Number},
       {"user_count", PropertyKind::Number},
       {"resources", PropertyKind::List, "SingleCourseResourceEntity"}});
  return cls;
}

const appfw::ActiveClass& SingleCourseEntityResponse::activeClass() {
  // The count covers all pages, so it can be larger than the length of items and is no bound for
  // indexing them.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SingleCourseEntityResponse>(
      "SingleCourseEntityResponse", &ActiveObject::activeClass(),
      {{"count", PropertyKind::Number}, {"items", PropertyKind::List, "SingleCourseEntity"}});
  return cls;
}
