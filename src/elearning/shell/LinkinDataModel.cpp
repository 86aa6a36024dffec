/*
 * Turns a host's calls into server requests and their answers into calls of the host's blocks. A
 * call stores its blocks, readies the model of its kind through prepare and starts it with
 * firstPage; the answer comes back to ApiRoutine, which picks a handler by response class, and the
 * handler calls the stored success or failure block. The last studied course takes two requests in
 * a row, host id to user id and then user id to course, which share one pair of blocks. The object
 * must be owned by a shared_ptr before its first request, since it registers itself as the models'
 * observer.
 */
#include "elearning/shell/LinkinDataModel.h"

#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/shell/core/ApiAnswerText.h"
#include "elearning/shell/core/ApiRoutine.h"

using plat::Value;

namespace {

// Keeps a missing text apart from an empty one: a null value becomes nullopt, while an empty
// string stays a present, empty text.
std::optional<std::string> textOf(const Value& value) {
  if (value.isNull()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

// The class is written ::ApiRoutine because the method of the same name hides it inside this
// class. With an empty message the "Message" key is left out, so a host must expect an error
// without it.
plat::Error LinkinDataModel::errorOf(const ::ApiRoutine& routine, const std::string& message) {
  Value info = Value::dictionary();
  if (!message.empty()) info.set("Message", Value(message));
  return plat::Error(routine.fullAddress(), routine.errorMsgCode(), info);
}

plat::Error LinkinDataModel::errorOf(const ::ApiRoutine& routine) {
  return errorOf(routine, routine.errorMessage());
}

// First use makes the model with this object as observer; shared_from_this fails there if no
// shared_ptr owns the object. Later uses keep the model and cancel by response class name, so that
// an answer to the earlier request does not reach the blocks of the new one.
template <class M>
std::shared_ptr<M> LinkinDataModel::prepare(std::shared_ptr<M>& model) {
  if (model)
    ::ApiRoutine::cancel_ByClassName(std::string(M::kResponseClass));
  else
    model = appfw::Model::modelWithObserver<M>(
        std::static_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  return model;
}

void LinkinDataModel::getStudyTaskArrayWithSuccessBlock(ArraySuccess success, Failure failure) {
  dailyTaskSuccess_ = std::move(success);
  dailyTaskFailure_ = std::move(failure);
  prepare(dailyTaskModel_)->firstPage();
}

void LinkinDataModel::getStudyTaskArrayWithYear(int year, int month, DictionarySuccess success,
                                                Failure failure) {
  historySuccess_ = std::move(success);
  historyFailure_ = std::move(failure);
  const auto model = prepare(historyModel_);
  // The model is reused between calls, so both values must be set before firstPage or the previous
  // month would be asked for again.
  model->year = year;
  model->month = month;
  model->firstPage();
}

void LinkinDataModel::reportDailyStudyTask(const std::optional<std::string>& dailyTaskId, BoolSuccess success,
                                           Failure failure) {
  reportSuccess_ = std::move(success);
  reportFailure_ = std::move(failure);
  const auto model = prepare(reportModel_);
  model->dailyTaskiD = dailyTaskId;
  model->firstPage();
}

void LinkinDataModel::getCourseInfoWithCourseId(const std::string& courseId, PairSuccess success,
                                                Failure failure) {
  const long long id = Value(courseId).longLongValue();
  auto targets = appfw::Model::create<ThemeListModel>();
  targets->loadCache();
  // A cached course without a logo is not enough and goes to the server. A cached answer calls
  // success before this method returns and leaves the stored blocks and any running detail request
  // untouched.
  if (const auto course = targets->getCourse(id); course && !course->LogoUrl().empty()) {
    if (success) success(course->Name(), course->LogoUrl());
    return;
  }
  courseInfoSuccess_ = std::move(success);
  courseInfoFailure_ = std::move(failure);
  getCourseInfoWithId_ = courseId;
  getCourseDetailWithCourseId(id);
}

void LinkinDataModel::getCourseDetailWithCourseId(long long courseId) {
  const auto model = prepare(courseDetailModel_);
  model->courseId = Value(courseId);
  model->firstPage();
}

void LinkinDataModel::getUserLastStudyCourseWithUserId(const std::string& hostUserId, PairSuccess success,
                                                       Failure failure) {
  lastCourseSuccess_ = std::move(success);
  lastCourseFailure_ = std::move(failure);
  getUserIdbyUid(hostUserId);
}

// First step of the last-course call. The host id is kept because the answer is a dictionary keyed
// by it, and userIdAnswer needs it to find the user id.
void LinkinDataModel::getUserIdbyUid(const std::string& hostUserId) {
  hostUserId_ = hostUserId;
  const auto model = prepare(userIdModel_);
  model->setOpenIds(hostUserId);
  model->setSolutionCode(kSolutionCode);
  model->firstPage();
}

// Second step, started by userIdAnswer. It takes no blocks of its own: its answer goes to those
// stored by the overload with three parameters.
void LinkinDataModel::getUserLastStudyCourseWithUserId(const std::string& userId) {
  const auto model = prepare(lastCourseModel_);
  model->userId = userId;
  model->firstPage();
}

void LinkinDataModel::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Only finished requests go further; a message that has neither succeeded nor failed is ignored.
  if (!routine || !(message.succeed() || message.failed())) return;
  // The model is tested as well as the class, because the handlers dereference it and it is null
  // until the first call of its kind.
  if (dailyTaskModel_ && routine->isResClass(GetMyDailyStudyTaskModel::kResponseClass))
    dailyTaskAnswer(message, *routine);
  else if (historyModel_ && routine->isResClass(GetMyDailyStudyTaskHistoryModel::kResponseClass))
    historyAnswer(message, *routine);
  else if (courseDetailModel_ && routine->isResClass(GetCourseDetailModel::kResponseClass))
    courseDetailAnswer(message, *routine);
  else if (lastCourseModel_ && routine->isResClass(GetUserLastCourseModel::kResponseClass))
    lastCourseAnswer(message, *routine);
  else if (userIdModel_ && routine->isResClass(GetUserIdFromThirdModel::kResponseClass))
    userIdAnswer(message, *routine);
  else if (reportModel_ && routine->isResClass(ReportDailyTaskModel::kResponseClass))
    reportAnswer(message, *routine);
}

void LinkinDataModel::dailyTaskAnswer(appfw::Message& message, const ::ApiRoutine& routine) {
  if (message.failed()) {
    if (dailyTaskFailure_) dailyTaskFailure_(errorOf(routine));
    return;
  }
  Value task = Value::dictionary();
  // Only these keys are copied, and null fields are left out. Without a daily task the host still
  // gets success with an array holding one empty dictionary, not an empty array.
  if (const auto& daily = dailyTaskModel_->dailyStudyTask()) {
    for (const char* key : {"AllFinishNeed", "AllFinishRemain", "NoCourse", "DailyTaskId", "ProjectId",
                            "TrainId", "TargetId", "CourseId", "CreateTime", "Status", "Money", "Exp"})
      if (const Value& field = daily->value(key); !field.isNull()) task.set(key, field);
  }
  Value tasks = Value::array();
  tasks.push_back(task);
  if (dailyTaskSuccess_) dailyTaskSuccess_(tasks);
}

void LinkinDataModel::historyAnswer(appfw::Message& message, const ::ApiRoutine& routine) {
  if (message.failed()) {
    if (historyFailure_) historyFailure_(errorOf(routine));
    return;
  }
  const auto& history = historyModel_->dailyStudyHistory();
  // An answer without history counts as success and hands over a null value.
  if (historySuccess_) historySuccess_(history ? history->objectToDictionary() : Value());
}

void LinkinDataModel::reportAnswer(appfw::Message& message, const ::ApiRoutine& routine) {
  if (message.failed()) {
    if (reportFailure_) reportFailure_(errorOf(routine));
    return;
  }
  const auto& report = reportModel_->dailyStudyTask();
  // Unlike a missing history, a missing report is a failure: there is no finished flag to pass on.
  // A flag of false is still a success, called with false.
  if (!report) {
    if (reportFailure_) reportFailure_(errorOf(routine, kNoCourseInfo));
    return;
  }
  if (reportSuccess_) reportSuccess_(report->TaskIsFinshed().boolValue());
}

void LinkinDataModel::courseDetailAnswer(appfw::Message& message, const ::ApiRoutine& routine) {
  if (message.failed()) {
    if (courseInfoFailure_) courseInfoFailure_(errorOf(routine));
    return;
  }
  const auto& detail = courseDetailModel_->courseDetail();
  if (!detail) {
    if (courseInfoFailure_) courseInfoFailure_(errorOf(routine, kNoCourseInfo));
    return;
  }
  // Title and logo are judged separately, so either may arrive absent while the other is present.
  if (courseInfoSuccess_)
    courseInfoSuccess_(textOf(detail->value("Title")), textOf(detail->value("LogoUrl")));
}

// Both steps of the last-course call fail through here, so the host sees one failure whichever
// request broke off.
void LinkinDataModel::failLastCourse(const plat::Error& error) const {
  if (lastCourseFailure_) lastCourseFailure_(error);
}

void LinkinDataModel::userIdAnswer(appfw::Message& message, const ::ApiRoutine& routine) {
  if (message.failed()) {
    failLastCourse(errorOf(routine));
    return;
  }
  // The main service's keys come recased ("host_1" as "Host1"): the host id is looked up as it
  // was sent, then as the answer spells it.
  const Value& ids = userIdModel_->content();
  std::string userId;
  // An answer that is no dictionary leaves the user id empty and ends in the failure below, as
  // does one with neither spelling of the key.
  if (ids.isDictionary()) {
    userId = ids[hostUserId_].stringValue();
    if (userId.empty()) userId = ids[ApiAnswerText::recaseKey(hostUserId_)].stringValue();
  }
  if (userId.empty()) {
    failLastCourse(errorOf(routine, kNoUserId));
    return;
  }
  getUserLastStudyCourseWithUserId(userId);
}

void LinkinDataModel::lastCourseAnswer(appfw::Message& message, const ::ApiRoutine& routine) {
  if (message.failed()) {
    failLastCourse(errorOf(routine));
    return;
  }
  const auto& last = lastCourseModel_->lastCourseInfo();
  if (!lastCourseSuccess_) return;
  // No last course is a normal result, not an error: success is called with both texts absent.
  if (!last) {
    lastCourseSuccess_(std::nullopt, std::nullopt);
    return;
  }
  lastCourseSuccess_(textOf(last->Id()), textOf(last->Name()));
}
