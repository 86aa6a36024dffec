/*
 * Sends the ids and solution code as parameters and keeps the Data of the answer; both must be set
 * before firstPage().
 */
#include "elearning/shell/core/GetUserIdFromThirdModel.h"

void GetUserIdFromThirdModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void GetUserIdFromThirdModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(openIds_, "openIds");
  routine->request()->addParam(solutionCode_, "solutionCode");
  routine->send_url("v6/user/getuseridbyuid", std::string(kResponseClass));
}

// Only a successful answer of the expected class replaces content_; otherwise the earlier mapping
// stays readable.
void GetUserIdFromThirdModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  if (const auto response = std::dynamic_pointer_cast<GetUserIdFromThirdRespone>(routine->respone()))
    content_ = response->Data();
}
