/*
 * Cancels any enrolment call still running under the response class, then sends targetId_ in a
 * fresh routine.
 */
#include "elearning/course/model/AutoEnrollModel.h"

void AutoEnrollModel::autoEnroll() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(targetId_, "targetId");
  routine->send_url("v6/enroll/autoenroll", std::string(kResponseClass));
}
