/*
 * Fetches one ranking page and puts it in place of the previous one; rows are not appended, so a
 * caller showing a longer list has to join the pages itself.
 */
#include "elearning/training/model/ExamRankModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void ExamRankModel::getExamRank(const std::string& trainId, const std::string& examId,
                                const std::string& offset) {
  // Set before the request goes out, so it names the page asked for while count_, items_ and mine_
  // may still belong to an earlier one; after a failed call they stay apart.
  offset_ = offset;
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(offset, "$offset");
  routine->request()->addParam(kPageSize, "$limit");
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("GET");
  // The ids come from other screens' answers: each stays one path segment.
  routine->send_url("v1/projects/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) +
                        "/trains/" + plat::percentEscapePathSegment(trainId) + "/exams/" +
                        plat::percentEscapePathSegment(examId) + "/ranks",
                    std::string(kResponseClass));
}

void ExamRankModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<ExamRankEntity>(routine->respone());
  if (!answer) return;
  count_ = answer->count();
  items_ = answer->items();
  // Replaced along with the rows, so it becomes null when the new answer holds no own row.
  mine_ = answer->mine();
}
