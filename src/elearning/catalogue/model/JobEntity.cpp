#include "elearning/catalogue/model/JobEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& LastResourceEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<LastResourceEntity>(
      "LastResourceEntity", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number}, {"title", PropertyKind::Text}, {"type", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& LastCourseEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<LastCourseEntity>(
      "LastCourseEntity", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number},
       {"title", PropertyKind::Text},
       {"last_learn_resource", PropertyKind::Object, "LastResourceEntity"}});
  return cls;
}

const appfw::ActiveClass& CurJobEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CurJobEntity>("CurJobEntity", &ActiveObject::activeClass(),
                                           {{"id", PropertyKind::Number},
                                            {"title", PropertyKind::Text},
                                            {"last_learn_course", PropertyKind::Object, "LastCourseEntity"}});
  return cls;
}

const appfw::ActiveClass& JobEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<JobEntity>("JobEntity", &ActiveObject::activeClass(),
                                        {{"id", PropertyKind::Number},
                                         {"course_count", PropertyKind::Number},
                                         {"exam_count", PropertyKind::Number},
                                         {"total_hour", PropertyKind::Number},
                                         {"user_count", PropertyKind::Number},
                                         {"is_top", PropertyKind::Number},
                                         {"logo_url", PropertyKind::Text},
                                         {"title", PropertyKind::Text},
                                         {"zuqdescription", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& JobListResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<JobListResponse>(
      "JobListResponse", &ResponeActiveObject::activeClass(),
      {{"current_job", PropertyKind::Object, "CurJobEntity"}, {"jobs", PropertyKind::List, "JobEntity"}});
  return cls;
}

const appfw::ActiveClass& SetJobResponse::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<SetJobResponse>("SetJobResponse", &ResponeActiveObject::activeClass(),
                                             {{"current_job", PropertyKind::Object, "CurJobEntity"}});
  return cls;
}
