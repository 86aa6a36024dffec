/*
 * Searches answered questions for a keyword and unpacks the answer level by level: the whole
 * answer, its Data, then the entries of Items. Both levels and the entries are kept for readers.
 */
#include "elearning/qa/model/RZFAQSearchModel.h"

#include "elearning/qa/model/QAPath.h"
#include "elearning/shell/ui/TextLimit.h"

bool RZFAQSearchModel::requestFaqSearch(const std::string& keyword, const plat::Value& /*course*/) {
  // The search is of the question being asked.
  setEntityClassLevel1(kResponseClass);
  // The answer class is set before this check, so it is already in place when a text is refused.
  if (TextLimit::refused(shared_from_this(), keyword, TextLimit::Kind::Question, kResponseClass))
    return false;
  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  request->addParam(0, "pageIndex");
  request->addParam(3, "pageSize");
  request->addParam(keyword, "keyword");
  routine->send_url("v6/" + QAPath::project() + "/" + std::to_string(QAPath::currentStudyTarget()) +
                        "/quiz/searchreplylist",
                    std::string(kResponseClass));
  return true;
}

void RZFAQSearchModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  // Reached after a success only: a failed search keeps the former matches, and a success without
  // Data leaves none.
  searchReplyArray_.clear();
  dataLevel1_ = std::dynamic_pointer_cast<EntityFAQSearch1>(routine->respone());
  dataLevel2_ = dataLevel1_ ? dataLevel1_->Data() : nullptr;
  if (!dataLevel2_) return;
  for (const auto& item : dataLevel2_->Items().arrayItems())
    if (auto entry = EntityFAQSearch3::fromItem(item)) searchReplyArray_.push_back(std::move(entry));
}
