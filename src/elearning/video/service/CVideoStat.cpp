/*
 * Builds the property tables of the answers to the two study reports. Each table is a
 * function-local static, made on the first call and shared from then on.
 */
#include "elearning/video/service/CVideoStat.h"

const appfw::ActiveClass& CVideoStat::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CVideoStat>(
      "CVideoStat", &appfw::ActiveObject::activeClass(), {{"Result", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& SaveVideoStatRespone::activeClass() {
  // Data names its class by text, so CVideoStat has to be registered under exactly this spelling.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SaveVideoStatRespone>(
      "SaveVideoStatRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "CVideoStat"}});
  return cls;
}

const appfw::ActiveClass& ReportLearningStatResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ReportLearningStatResponse>(
      "ReportLearningStatResponse", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "CVideoStat"}});
  return cls;
}
