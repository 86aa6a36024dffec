/*
 * Fetches a quiz question and keeps it for offline use. firstPage sends the request, ApiRoutine
 * turns the first dictionary of the answer into a CQuestion and stores it, and loadCache brings it
 * back without a call. The three cache methods meet through getCacheKey, which depends on the
 * current qIds.
 */
#include "elearning/video/service/GetVideoQuestionModel.h"

#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/video/service/VideoServiceResponses.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/KeyedArchive.h"
#include "platform/files/UserDefaults.h"

void GetVideoQuestionModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void GetVideoQuestionModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(qIds, "qIds");
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) +
                        "/serial/videoquestionlist",
                    entityClassLevel1());
}

void GetVideoQuestionModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetVideoQuestionRespone>(routine->respone());
  questionArr_ = response ? response->Data() : plat::Value();
  auto question =
      questionArr_.empty() ? nullptr : CQuestion::objectWithDictionary(questionArr_.arrayItems().front());
  // Marking the routine failed makes an answer without a usable question count as a failed call.
  // Returning here leaves question_ and the stored entry as they were.
  if (!question) {
    routine->setFailed(true);
    return;
  }
  question_ = std::move(question);
  saveCache();
}

// qIds is read again when the answer is stored, so it must still hold the requested id then.
std::string GetVideoQuestionModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), qIds});
}

void GetVideoQuestionModel::loadCache() {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(getCacheKey());
  // An entry that is not a dictionary counts as none and clears question_, so a question loaded
  // for another id does not linger.
  question_ = stored.isDictionary() ? CQuestion::initWithCoder(plat::KeyedUnarchiver(stored)) : nullptr;
}

void GetVideoQuestionModel::saveCache() {
  if (!question_) return;
  plat::KeyedArchiver coder;
  question_->encodeWithCoder(coder);
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(coder.archive(), getCacheKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

void GetVideoQuestionModel::clearCache() {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(getCacheKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}
