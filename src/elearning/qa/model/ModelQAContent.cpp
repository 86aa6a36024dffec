/*
 * Requests the replies of one question page by page and merges each answer into a single row list.
 * getData_Pstart() notes the question and sends the request; ApiRoutine() takes the answer and
 * sorts its replies into contentAnswer_. The cache methods work on that same list under a key
 * built from quizId_, so a question must have been requested before they address its rows.
 */
#include "elearning/qa/model/ModelQAContent.h"

#include "appframework/ObjectStore.h"
#include "elearning/qa/model/QAPath.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "foundation/ZXUWriteAnswer.h"

void ModelQAContent::load() {
  setEntityClassLevel1(kResponseClass);
  contentAnswer_.clear();
}

void ModelQAContent::getData_Pstart(std::optional<std::int64_t> pageIndex, std::int64_t pageSize,
                                    const plat::Value& quizId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  quizId_ = quizId;
  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  request->addParam(quizId, "quizId");
  if (pageIndex) request->addParam(*pageIndex, "pageIndex");
  request->addParam(pageSize, "pageSize");
  routine->send_url("v3/" + QAPath::project() + "/quiz/replylist", std::string(kResponseClass));
}

void ModelQAContent::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  if (routine->failed()) {
    writeDebugWindow(1, "=========api.filed");
    return;
  }
  if (!routine->succeed()) return;
  const plat::Value& sentPage = routine->request()->dictParam()["pageIndex"];
  // The page is read from the answered request itself. The clearing comes before the check of
  // Data, so a first page without Data leaves the list empty.
  if (sentPage.isNull() || sentPage.integerValue() < 1) contentAnswer_.clear();
  dataLevel1_ = std::dynamic_pointer_cast<EntityQAConteList1>(routine->respone());
  dataLevel2_ = dataLevel1_ ? dataLevel1_->Data() : nullptr;
  if (!dataLevel2_) return;
  // Teacher replies are collected first so that they keep their order when put in front. With rows
  // [t0, a] and a page [t1, b, t2], b is appended and the result is [t1, t2, t0, a, b].
  std::vector<std::shared_ptr<EntityQAConteList3>> teachers;
  for (auto& reply : dataLevel2_->Items()) {
    if (reply->ReplyType().integerValue() == EntityQAConteList3::kTeacherReply)
      teachers.push_back(std::move(reply));
    else
      contentAnswer_.push_back(std::move(reply));
  }
  contentAnswer_.insert(contentAnswer_.begin(), teachers.begin(), teachers.end());
}

std::string ModelQAContent::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), quizId_.stringValue()});
}

void ModelQAContent::loadCache() {
  // When no list is stored, the rows held so far are replaced by an empty list.
  contentAnswer_ =
      appfw::ObjectStore::readList<EntityQAConteList3>(getCacheKey()).value_or(decltype(contentAnswer_){});
}

void ModelQAContent::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentAnswer_));
}

void ModelQAContent::clearCache() {
  contentAnswer_.clear();
}
