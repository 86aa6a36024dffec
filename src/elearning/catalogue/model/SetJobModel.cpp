/*
 * Sends the id given to setJobId and keeps the goal from a successful answer; a failed call or an
 * answer of another class leaves current_job_ unchanged.
 */
#include "elearning/catalogue/model/SetJobModel.h"

#include "elearning/catalogue/model/JobServiceCall.h"

void SetJobModel::load() {
  setEntityClassLevel1(kResponseClass);
}

bool SetJobModel::getData() {
  // The id goes into the path unescaped, so this check has to come before the send.
  if (!jobGuide::acceptsPathId(jobId_, "SetJobModel")) return false;
  jobGuide::send(shared_from_this(), "PUT", "jobs/" + jobId_ + "/mine", kResponseClass);
  return true;
}

void SetJobModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<SetJobResponse>(routine->respone());
  if (!answer) return;
  current_job_ = answer->current_job();
}
