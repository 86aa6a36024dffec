/*
 * Declares the keys of a catalogue node and of the response listing the top-level nodes. One table
 * serves both the server's node fields and the row fields the screens fill in, so the same class
 * can travel through either use. Data turns the stored list into typed pointers for the model.
 */
#include "elearning/course/model/CourseCatalogAllEntity.h"

#include "elearning/course/model/CourseModelSupport.h"

using appfw::PropertyKind;

// Children and Resources are lists without an element class, so their items are not built as
// entities; readers must take them as dictionaries. cellType is Text, to be compared with "0" or
// "1" as strings.
const appfw::ActiveClass& CourseCatalogAllEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CourseCatalogAllEntity>("CourseCatalogAllEntity", &ActiveObject::activeClass(),
                                                     {{"UnitId", PropertyKind::Number},
                                                      {"CatalogId", PropertyKind::Number},
                                                      {"CatalogIdSub", PropertyKind::Number},
                                                      {"Title", PropertyKind::Text},
                                                      {"Children", PropertyKind::List},
                                                      {"Resources", PropertyKind::List},
                                                      {"cellType", PropertyKind::Text},
                                                      {"Duration", PropertyKind::Number},
                                                      {"Id", PropertyKind::Number},
                                                      {"RatedSeconds", PropertyKind::Number},
                                                      {"Size", PropertyKind::Number},
                                                      {"Status", PropertyKind::Number},
                                                      {"Type", PropertyKind::Number}});
  return cls;
}

// Unlike the lists inside a node, Data names its element class, which makes the top-level nodes
// CourseCatalogAllEntity objects.
const appfw::ActiveClass& CourseCatalogAllResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseCatalogAllResponse>(
      "CourseCatalogAllResponse", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::List, "CourseCatalogAllEntity"}});
  return cls;
}

// Builds a new vector on each call, so keep the result when looping over it.
std::vector<std::shared_ptr<CourseCatalogAllEntity>> CourseCatalogAllResponse::Data() const {
  return course_model::objectsOf<CourseCatalogAllEntity>(value("Data"));
}
