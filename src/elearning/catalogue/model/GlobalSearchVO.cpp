#include "elearning/catalogue/model/GlobalSearchVO.h"

using appfw::PropertyKind;

const appfw::ActiveClass& SearchResCourse::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<SearchResCourse>("SearchResCourse", &ActiveObject::activeClass(),
                                              {{"id", PropertyKind::Number},
                                               {"title", PropertyKind::Text},
                                               {"logo_url", PropertyKind::Text},
                                               {"zuqdescription", PropertyKind::Text},
                                               {"course_id", PropertyKind::Number},
                                               {"total_hour", PropertyKind::Number},
                                               {"user_hour", PropertyKind::Number},
                                               {"position", PropertyKind::Number},
                                               {"user_count", PropertyKind::Number},
                                               {"resources", PropertyKind::List}});
  return cls;
}

const appfw::ActiveClass& SearchItem::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<SearchItem>("SearchItem", &ActiveObject::activeClass(),
                                         {{"id", PropertyKind::Number},
                                          {"title", PropertyKind::Text},
                                          {"logo_url", PropertyKind::Text},
                                          {"zuqdescription", PropertyKind::Text},
                                          {"position", PropertyKind::Number},
                                          {"user_count", PropertyKind::Number},
                                          {"course_count", PropertyKind::Number},
                                          {"exam_count", PropertyKind::Number},
                                          {"total_hour", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& TrainInfo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<TrainInfo>("TrainInfo", &SearchItem::activeClass(), {});
  return cls;
}

const appfw::ActiveClass& OtherSearchRes::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<OtherSearchRes>(
      "OtherSearchRes", &ResponeActiveObject::activeClass(),
      {{"count", PropertyKind::Number}, {"items", PropertyKind::List, "SearchResCourse"}});
  return cls;
}

const appfw::ActiveClass& TrainSearchRes::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<TrainSearchRes>(
      "TrainSearchRes", &ActiveObject::activeClass(),
      {{"count", PropertyKind::Number}, {"items", PropertyKind::List, "TrainInfo"}});
  return cls;
}

const appfw::ActiveClass& JobSearchRes::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<JobSearchRes>(
      "JobSearchRes", &ActiveObject::activeClass(),
      {{"count", PropertyKind::Number}, {"items", PropertyKind::List, "SearchItem"}});
  return cls;
}

const appfw::ActiveClass& GlobalSearchVO::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<GlobalSearchVO>("GlobalSearchVO", &ResponeActiveObject::activeClass(),
                                             {{"jobs", PropertyKind::Object, "JobSearchRes"},
                                              {"others", PropertyKind::Object, "OtherSearchRes"},
                                              {"trains", PropertyKind::Object, "TrainSearchRes"}});
  return cls;
}
