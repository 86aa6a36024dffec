/*
 * Loads the pages of a question list, keeps the rows and month counts in memory and stores them
 * after each successful answer. getData_Pstart() records course, target, quiz type and page in
 * members before it sends; getCacheKey() builds the key from four of the same facts: account,
 * target, course and quiz type. loadCache() therefore reads the list that those members describe
 * at the time of the call.
 */
#include "elearning/qa/model/ModelQAList.h"

#include "appframework/NetworkStatus.h"
#include "appframework/ObjectStore.h"
#include "appframework/TipCenter.h"
#include "elearning/qa/model/QAPath.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/ui/Window.h"

void ModelQAList::load() {
  setEntityClassLevel1(kResponseClass);
  contentArray_.clear();
  monthCoutArray_.clear();
}

void ModelQAList::getData_Pstart(std::optional<std::int64_t> pageIndex, std::int64_t pageSize,
                                 const std::optional<std::string>& courseId, std::int64_t quizType) {
  // "0" stands for all courses in the member and the cache key only; the request below leaves the
  // parameter out instead.
  courseId_ = courseId.value_or("0");
  pageIndex_ = pageIndex;
  if (!targetId_) targetId_ = std::to_string(QAPath::currentStudyTarget());
  m_QAtype_ = quizType;

  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  if (courseId) request->addParam(*courseId, "courseId");
  request->addParam(quizType, "quizType");
  if (pageIndex) request->addParam(*pageIndex, "pageIndex");
  request->addParam(pageSize, "pageSize");
  std::string targetType;
  if (plat::Value(*targetId_).integerValue() == kOtherTarget) {
    targetId_ = "0";
    targetType = "other";
  }
  // Sent with every request, also when it is empty.
  request->addParam(targetType, "targetType");
  // Quiz type 1 takes the user's own list; 2 and 3 share the other path and differ only by the
  // quizType parameter.
  const char* list = quizType == kMyQuestions ? "/quiz/myquizlist" : "/quiz/quizlist";
  routine->send_url("v6/" + QAPath::project() + "/" + QAPath::segment(*targetId_) + list,
                    std::string(kResponseClass));
}

// Judges by the page the request carried, not by a member. Page 1 does not count as a first page:
// the numbering starts at 0.
bool ModelQAList::answersFirstPage(const ::ApiRoutine& routine) const {
  const plat::Value& page = routine.request()->dictParam()["pageIndex"];
  return page.isNull() || page.integerValue() == 0;
}

void ModelQAList::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  if (routine->failed()) {
    // The tip appears only when there is no network at all; any other failure ends here silently,
    // with rows and cache as they were.
    if (appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kNone)
      appfw::TipCenter::shared().presentMessageTips(localStringByKey(kNetworkFailedKey),
                                                    plat::Window::keyWindow());
    return;
  }
  if (!routine->succeed()) return;
  dataLevel1_ = std::dynamic_pointer_cast<EntityQAList1>(routine->respone());
  dataLevel2_ = dataLevel1_ ? dataLevel1_->Data() : nullptr;
  if (!pageIndex_ || *pageIndex_ == 0) contentArray_.clear();
  const std::int64_t total = dataLevel2_ ? dataLevel2_->TotalCount().integerValue() : 0;
  // The test is made once for the page, not per row: with a total of 45 and 40 rows held, the
  // whole page is added; with 45 held, a further page adds nothing.
  if (dataLevel2_ && static_cast<std::int64_t>(contentArray_.size()) < total) {
    for (auto& item : dataLevel2_->Items())
      contentArray_.push_back(std::move(item));
  }
  // An answer without Data empties the month counts, and that state is stored by the next step.
  monthCoutArray_ = dataLevel2_ ? dataLevel2_->MonthCount() : decltype(monthCoutArray_){};
  saveCache();
}

std::string ModelQAList::getCacheKey() const {
  return cacheKeyOf(
      {modelClassName(), lastLoginAccount(), targetId_.value_or(""), courseId_, std::to_string(m_QAtype_)});
}

void ModelQAList::loadCache() {
  const std::string key = getCacheKey();
  contentArray_ = appfw::ObjectStore::readList<EntityQAList3>(key).value_or(decltype(contentArray_){});
  monthCoutArray_ =
      appfw::ObjectStore::readList<EntityQAListMonthCount>(key).value_or(decltype(monthCoutArray_){});
}

void ModelQAList::saveCache() {
  const std::string key = getCacheKey();
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(key, contentArray_));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(key, monthCoutArray_));
}

void ModelQAList::clearCache() {
  contentArray_.clear();
  monthCoutArray_.clear();
}
