/*
 * Maps the enrolment answer; the three states are registered as text, so enroll_status can be
 * compared with kEnrolled.
 */
#include "elearning/catalogue/model/SingleCourseEnrollResponse.h"

const appfw::ActiveClass& SingleCourseEnrollResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SingleCourseEnrollResponse>(
      "SingleCourseEnrollResponse", &ResponeActiveObject::activeClass(),
      {{"id", appfw::PropertyKind::Number},
       {"enroll_status", appfw::PropertyKind::Text},
       {"audit_status", appfw::PropertyKind::Text},
       {"pay_status", appfw::PropertyKind::Text}});
  return cls;
}
