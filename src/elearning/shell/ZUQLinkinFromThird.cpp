/*
 * Links a host app to the module through the shared ZUQLinkinInfo. What setUserID() and
 * NavigateToTaskID() store there is read back by the lambdas of installLinkinSources() at the
 * moment a screen or report asks, so installing them once is enough and later changes are still
 * seen. Screens are built anew on each request and filled before they are returned; showing them
 * is left to the caller. The data requests go straight to the one LinkinDataModel this object
 * owns, and their callbacks are moved along with them.
 */
#include "elearning/shell/ZUQLinkinFromThird.h"

#include "elearning/account/Login/LoginController.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/course/screens/DailyStudyViewController.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/prepare/AnswerPrepareViewController.h"
#include "elearning/shell/ZUQScreenCall.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/SharedInstance.h"
#include "platform/notify/NotificationCenter.h"

using plat::Value;

namespace {

// The context keeps an absent field as an empty text, while the readers of these sources take an
// optional. This turns one form into the other: an empty task id becomes nullopt, "42" stays "42".
std::optional<std::string> given(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::shared_ptr<ZUQLinkinFromThird> ZUQLinkinFromThird::shareInstance() {
  return plat::SharedInstance<ZUQLinkinFromThird>::get();
}

void ZUQLinkinFromThird::installLinkinSources() {
  // The lambdas capture nothing and fetch the shared context on every call. Capturing the ids here
  // would freeze them at the values they had at start-up.
  LoginController::setLinkinInfoSource([] {
    const auto linkin = ZUQLinkinInfo::shareInstance();
    // The two ids are tested separately, so a host that gave only a user id yields that id and an
    // absent session.
    return LoginController::LinkinIds{given(linkin->uid), given(linkin->sid)};
  });
  SaveDocumentStatModel::setLinkinTaskIdSource([] { return given(ZUQLinkinInfo::shareInstance()->taskId); });
  SaveVideoStatModel::setLinkinTaskIdSource([](const Value& targetId, const Value& courseId,
                                               const Value& resourceId) -> std::optional<std::string> {
    const auto linkin = ZUQLinkinInfo::shareInstance();
    // Unlike the document source above, this one first has resourceIsTask() match the video
    // against the stored task. A refusal and an empty task id both come back as nullopt, so the
    // caller cannot tell them apart.
    if (!linkin->resourceIsTask(targetId.stringValue(), courseId.stringValue(), "", resourceId.stringValue()))
      return std::nullopt;
    return given(linkin->taskId);
  });
  AnswerPrepareViewController::setDownloadInfoSource(
      [](const std::string& resourceKey) -> std::optional<AnswerPrepareDownloadTask> {
        const auto info = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(resourceKey);
        if (!info) return std::nullopt;
        // Only the status and the key are copied out, so the preparer needs nothing of the
        // download record's own type.
        return AnswerPrepareDownloadTask{info->status, info->key};
      });
}

plat::ViewControllerPtr ZUQLinkinFromThird::getStudyViewController() const {
  return ZUQStudyVC::create();
}

plat::ViewControllerPtr ZUQLinkinFromThird::getDailyStudyViewController() const {
  return std::make_shared<DailyStudyViewController>();
}

plat::ViewControllerPtr ZUQLinkinFromThird::getCourseStudyViewControllerWithCourseId(
    const std::string& courseId, const std::string&) const {
  const auto screen = ZUQScreenCall::make("CourseMainViewController", true);
  // The text is converted once and the number is used both for the screen's key and for the two
  // cache lookups, so they cannot disagree: "1024" becomes 1024 in all three places.
  const long long id = Value(courseId).longLongValue();
  ZUQScreenCall::setKey(screen, "courseId", Value(id));
  // The lookups need loadCache() first. No page is requested, so the screen is returned at once;
  // when the cache does not know the course, the screen carries only its courseId.
  auto targets = appfw::Model::create<ThemeListModel>();
  targets->loadCache();
  if (const auto course = targets->getCourse(id)) ZUQScreenCall::setKey(screen, "entity", Value(course));
  if (const auto target = targets->getThemeByCourseId(id))
    ZUQScreenCall::setKey(screen, "targetId", Value(target->TargetId().longLongValue()));
  return screen;
}

plat::ViewControllerPtr ZUQLinkinFromThird::getCourseAutheViewController(
    const std::string& userId, const std::string& userName, const std::string& themeId,
    const std::optional<std::string>& themeName) const {
  auto record = std::make_shared<StudyRecordViewController>();
  record->setUid(userId);
  record->setUserName(userName);
  // What the caller passes as themeId and themeName is used as the record's course id and course
  // name. The name is set only when present, which leaves the screen's own default in place
  // otherwise.
  record->setCourseId(themeId);
  record->setIsFromThird(true);
  if (themeName) record->setCourseName(*themeName);
  return record;
}

plat::ViewControllerPtr ZUQLinkinFromThird::getAutheViewController(const std::string& userId) const {
  // make() falls back to the placeholder, so the host gets a screen even when the factory has none
  // of this name; the uid is then simply skipped.
  const auto screen = ZUQScreenCall::make("AutheViewController", false);
  ZUQScreenCall::setKey(screen, "uid", Value(userId));
  return screen;
}

void ZUQLinkinFromThird::setUserID(const std::string& userId, const std::string& sessionId) {
  const auto linkin = ZUQLinkinInfo::shareInstance();
  // Both ids are stored before the notification is posted, so an observer that reads the context
  // in answer to it finds the new pair and not a mix of old and new.
  linkin->uid = userId;
  linkin->sid = sessionId;
  plat::NotificationCenter::defaultCenter()->post(kUidSidChangeNotification);
}

void ZUQLinkinFromThird::NavigateToTaskID(const std::optional<std::string>& taskId,
                                          const std::optional<std::string>& taskName,
                                          const std::optional<std::string>& expireData,
                                          const std::optional<std::string>& targetId,
                                          const std::optional<std::string>& courseId,
                                          const std::optional<std::string>& catalogId,
                                          const std::optional<std::string>& resourceId) {
  // All seven fields are overwritten, so nothing of an earlier task survives: a call with only a
  // task id leaves the course and resource ids empty. Nothing is opened here; the stored task and
  // the two flags are the whole effect.
  const auto linkin = ZUQLinkinInfo::shareInstance();
  linkin->taskId = taskId.value_or("");
  linkin->taskName = taskName.value_or("");
  linkin->endtime = expireData.value_or("");
  linkin->targetId = targetId.value_or("");
  linkin->courseId = courseId.value_or("");
  linkin->catalogId = catalogId.value_or("");
  linkin->resourceId = resourceId.value_or("");
  // The flags are raised after the ids they refer to. They belong to the context; the members of
  // the same names in this class are not touched.
  linkin->needNav = true;
  linkin->needHlightResource = true;
}

void ZUQLinkinFromThird::getStudyTaskArrayWithSuccessBlock(LinkinDataModel::ArraySuccess success,
                                                           LinkinDataModel::Failure failure) {
  linkinDataModel_->getStudyTaskArrayWithSuccessBlock(std::move(success), std::move(failure));
}

void ZUQLinkinFromThird::getStudyTaskArrayWithMonth(int month, LinkinDataModel::DictionarySuccess success,
                                                    LinkinDataModel::Failure failure) {
  // The year is taken from the current date at the moment of the call. Month 12 asked for in
  // January therefore means the coming December, not the one just past; for that one, call
  // getStudyTaskArrayWithYear() with the year.
  const int year = Value(plat::DateFormatter("yyyy").stringFromDate(plat::Date::now())).intValue();
  getStudyTaskArrayWithYear(year, month, std::move(success), std::move(failure));
}

void ZUQLinkinFromThird::getStudyTaskArrayWithYear(int year, int month,
                                                   LinkinDataModel::DictionarySuccess success,
                                                   LinkinDataModel::Failure failure) {
  linkinDataModel_->getStudyTaskArrayWithYear(year, month, std::move(success), std::move(failure));
}

void ZUQLinkinFromThird::reportDailyStudyTask(const std::optional<std::string>& dailyTaskId,
                                              LinkinDataModel::BoolSuccess success,
                                              LinkinDataModel::Failure failure) {
  linkinDataModel_->reportDailyStudyTask(dailyTaskId, std::move(success), std::move(failure));
}

void ZUQLinkinFromThird::getCourseInfoWithCourseId(const std::string& courseId,
                                                   LinkinDataModel::PairSuccess success,
                                                   LinkinDataModel::Failure failure) {
  linkinDataModel_->getCourseInfoWithCourseId(courseId, std::move(success), std::move(failure));
}

void ZUQLinkinFromThird::getUserLastStudyCourseWithUserId(const std::string& hostUserId,
                                                          LinkinDataModel::PairSuccess success,
                                                          LinkinDataModel::Failure failure) {
  linkinDataModel_->getUserLastStudyCourseWithUserId(hostUserId, std::move(success), std::move(failure));
}
