#include "elearning/course/model/StudyRecordEntity.h"

#include "elearning/course/model/CourseModelSupport.h"

using appfw::PropertyKind;

const appfw::ActiveClass& StudyResourceMedalEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<StudyResourceMedalEntity>(
      "StudyResourceMedalEntity", &ActiveObject::activeClass(),
      {{"ID", PropertyKind::Number},
       {"CourseID", PropertyKind::Number},
       {"AuthID", PropertyKind::Number},
       {"Title", PropertyKind::Text},
       {"Img", PropertyKind::Text},
       {"MedalDate", PropertyKind::Text},
       {"AuthState", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& StudyResourceRecordEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<StudyResourceRecordEntity>(
      "StudyResourceRecordEntity", &ActiveObject::activeClass(),
      {{"Id", PropertyKind::Number},
       {"Title", PropertyKind::Text},
       {"Type", PropertyKind::Number},
       {"Size", PropertyKind::Number},
       {"Duration", PropertyKind::Number},
       {"RatedSeconds", PropertyKind::Number},
       {"Status", PropertyKind::Number},
       {"LastViewTime", PropertyKind::Text},
       {"MedalHistory", PropertyKind::Object, "StudyResourceMedalEntity"}});
  return cls;
}

const appfw::ActiveClass& StudyRecordEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<StudyRecordEntity>(
      "StudyRecordEntity", &ActiveObject::activeClass(),
      {{"CatalogId", PropertyKind::Number},
       {"Title", PropertyKind::Text},
       {"Children", PropertyKind::List},
       {"Resources", PropertyKind::List, "StudyResourceRecordEntity"}});
  return cls;
}

std::vector<std::shared_ptr<StudyResourceRecordEntity>> StudyRecordEntity::Resources() const {
  return course_model::objectsOf<StudyResourceRecordEntity>(value("Resources"));
}

const appfw::ActiveClass& StudyRecordResponse::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<StudyRecordResponse>("StudyRecordResponse", &ResponeActiveObject::activeClass(),
                                                  {{"Data", PropertyKind::List, "StudyRecordEntity"}});
  return cls;
}

std::vector<std::shared_ptr<StudyRecordEntity>> StudyRecordResponse::Data() const {
  return course_model::objectsOf<StudyRecordEntity>(value("Data"));
}
