/*
 * Fetches the questions of an exam paper, checks them as a whole, converts them to CQuestion
 * objects and archives them by id. ApiRoutine() refills the raw list, the ordered list and the map
 * together, while loadCache() restores the map alone. The cache key is built from the current
 * inputs, so examId and unitId must be the same when saving and when loading.
 */
#include "elearning/exam/service/GetExamModel.h"

#include "elearning/exam/service/GetExamRespone.h"
#include "elearning/questions/service/ZUQMarkupCase.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/KeyedArchive.h"
#include "platform/files/UserDefaults.h"

namespace {

// Whether every element of the paper is a question of the members the paper reads, each of its
// kind, with sub-questions of theirs (the sub-questions that are no dictionaries are dropped, as
// they always were): a paper that holds anything else is no paper.
bool isPaper(const plat::Value& questions) {
  using appfw::PropertyKind;
  // These two classes serve purely as descriptions to check dictionaries against; no object is
  // made from them here.
  static const appfw::ActiveClass question =
      appfw::ActiveClass::of<appfw::ActiveObject>("ExamPaperQuestion", nullptr,
                                                  {{"Id", PropertyKind::Number},
                                                   {"ComplexBody", PropertyKind::Text},
                                                   {"BaseQuestionType", PropertyKind::Number},
                                                   {"SubjectQuestionTypeTitle", PropertyKind::Text},
                                                   {"CompletionSeconds", PropertyKind::Number},
                                                   {"ComplexExplanation", PropertyKind::Text},
                                                   {"SubQuestions", PropertyKind::List}});
  static const appfw::ActiveClass subQuestion =
      appfw::ActiveClass::of<appfw::ActiveObject>("ExamPaperSubQuestion", nullptr,
                                                  {{"Body", PropertyKind::Text},
                                                   {"BaseQuestionType", PropertyKind::Number},
                                                   {"Options", PropertyKind::List},
                                                   {"Answer", PropertyKind::Text},
                                                   {"SubjectQuestionTypeTitle", PropertyKind::Text},
                                                   {"Explanation", PropertyKind::Text}});
  for (const auto& element : questions.arrayItems()) {
    // One element that does not conform rejects the whole paper, so a learner is not given a paper
    // with questions silently left out.
    if (!question.conforms(element)) return false;
    for (const auto& sub : element["SubQuestions"].arrayItems())
      if (sub.isDictionary() && !subQuestion.conforms(sub)) return false;
  }
  return true;
}

}  // namespace

void GetExamModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// Each id is put in front of the text built so far, which reverses the order: the ids 1, 2 give
// "&questionIds=1" and then "&questionIds=2&questionIds=1".
std::string GetExamModel::questionIdQuery(const std::vector<std::string>& ids) {
  std::string query;
  for (const auto& id : ids)
    query = "&questionIds=" + ZUQServicePath::queryValue(id) + query;
  return query;
}

void GetExamModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(unitId, "unitId");
  routine->request()->addParam(examId, "examId");
  std::string path = "v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                     ZUQServicePath::segment(targetId) + "/exam/getquestions";
  // Tests whether a list was set, not whether it has entries: an empty list still takes this
  // branch and adds a bare "?" to the path.
  if (questionIds)
    path += "?" + questionIdQuery(*questionIds);
  else
    routine->request()->addParam(questionId, "questionIds");
  routine->send_url(path, entityClassLevel1());
}

void GetExamModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetExamRespone>(routine->respone());
  // The results of an earlier call are dropped before the new answer is checked, so a rejected
  // paper cannot leave old questions behind. The map becomes empty rather than unset.
  questionArrs_.clear();
  questionDic_ = QuestionsById();
  questionArr_ = response ? response->Data() : plat::Value();
  if (questionArr_.empty() || !isPaper(questionArr_)) {
    // The call itself succeeded, so the routine has to be marked as failed here. Returning before
    // saveCache() keeps the stored questions of an earlier call.
    routine->setFailed(true);
    return;
  }
  for (const auto& element : questionArr_.arrayItems()) {
    auto question = CQuestion::objectWithDictionary_isExam(element);
    if (!question) continue;
    // Done before the question is shared and saved, so the list, the map and the archive all hold
    // the changed body.
    question->body = ZUQMarkupCase::lowercaseNames(question->body);
    (*questionDic_)[std::to_string(question->questionId)] = question;
    // The move comes last because the map entry above still needs the pointer. If an id occurs
    // twice, the map keeps the later question while this list keeps both.
    questionArrs_.push_back(std::move(question));
  }
  saveCache();
}

std::string GetExamModel::getCacheKey() const {
  return cacheKeyOf(
      {lastLoginAccount(), modelClassName(), ZUQServicePath::text(examId), ZUQServicePath::text(unitId)});
}

void GetExamModel::saveCache() {
  // Unset means that nothing was received or loaded.
  if (!questionDic_) return;
  plat::Value archives = plat::Value::dictionary();
  // The map is sorted by id as text, so "10" comes before "9"; the received order is not part of
  // the archive.
  for (const auto& [id, question] : *questionDic_) {
    plat::KeyedArchiver coder;
    question->encodeWithCoder(coder);
    archives[id] = coder.archive();
  }
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(archives, getCacheKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

void GetExamModel::loadCache() {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(getCacheKey());
  if (!stored.isDictionary()) {
    questionDic_.reset();
    return;
  }
  QuestionsById questions;
  // Entries that are no dictionaries are skipped, and the remaining ones are still restored.
  for (const auto& [id, archive] : stored.dictionaryItems())
    if (archive.isDictionary()) questions[id] = CQuestion::initWithCoder(plat::KeyedUnarchiver(archive));
  questionDic_ = std::move(questions);
}
