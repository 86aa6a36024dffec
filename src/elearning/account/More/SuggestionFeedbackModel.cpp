/*
 * Posts a feedback record and turns the routine's reports into one call of the stored callback.
 * send stores the callback, cancels calls under the same response class name and starts a new
 * routine, whose reports come back through ApiRoutine.
 */
#include "elearning/account/More/SuggestionFeedbackModel.h"

#include <utility>

#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "platform/net/URLEncoding.h"

namespace {

// The service answers {"result": 1}; only the verdict of the call counts.
class SuggestionFeedbackRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass() {
    static const appfw::ActiveClass cls = appfw::ActiveClass::of<SuggestionFeedbackRespone>(
        SuggestionFeedbackModel::kResponseClass, &ResponeActiveObject::activeClass(),
        {{"Data", appfw::PropertyKind::Any}});
    return cls;
  }
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

}  // namespace

void SuggestionFeedbackModel::registerResponseClass() {
  appfw::ActiveClassRegistry::shared().add<SuggestionFeedbackRespone>();
}

void SuggestionFeedbackModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void SuggestionFeedbackModel::send(const plat::Value& record, Finished finished) {
  finished_ = std::move(finished);
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addHeader("application/json", "Content-Type");
  routine->setPostBodyString(record.toJSON());
  routine->setRequestMode("POST");
  routine->send_url(
      "v1/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/feedback",
      std::string(kResponseClass));
}

void SuggestionFeedbackModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // A routine just created or still sending has no verdict yet, so the callback stays stored for a
  // later report.
  if (!routine || routine->sending() || routine->created()) return;
  // One answer per submission: a later report of the same call finds nothing to tell.
  auto finished = std::exchange(finished_, nullptr);
  // finished_ is emptied before the callback runs, so a callback that calls send again can store
  // its successor without this method wiping it.
  if (!finished) return;
  if (routine->succeed()) {
    finished(std::nullopt);
    return;
  }
  // The code and message come from the routine unchanged; only the error domain is added here.
  finished(plat::Error::withDescription(kErrorDomain, routine->errorMsgCode(), routine->errorMessage()));
}
