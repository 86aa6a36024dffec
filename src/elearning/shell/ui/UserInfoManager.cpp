/*
 * Passes each question from the e-learning module to the host's data source and turns a missing
 * answer into an empty value the caller can hold. Most methods go through forward, which also
 * raises an alert with the method's failure text; a few pass an empty text and stay silent. The
 * data source is held weakly, so the host must keep it alive, and once it is gone every request
 * behaves as unanswered. Alerts appear only on the main thread; elsewhere their text goes to the
 * system log.
 */
#include "elearning/shell/ui/UserInfoManager.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "foundation/orm/ZXUSystemLog.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"

namespace {

// The message with the argument's text in place of its one "%@"; the argument is data, never
// read as a format.
std::string withArgument(std::string message, const std::string& argument) {
  // Only the first placeholder is replaced, and the inserted text is not scanned again, so an
  // argument that itself contains "%@" stays as it is. A message without a placeholder comes back
  // unchanged.
  const auto at = message.find("%@");
  if (at != std::string::npos) message.replace(at, 2, argument);
  return message;
}

// Gives any value a printable form for a failure message: texts and numbers as their own text,
// everything else, such as a dictionary, as its description.
std::string textOf(const plat::Value& value) {
  if (value.isString() || value.isNumber()) return value.stringValue();
  return value.description();
}

// Forwards to the data source; without an answer reports `failure` (when not empty) and gives
// the empty value.
template <class T, class Call>
T forward(const std::weak_ptr<UserInfoDataSource>& source, Call call, const std::string& failure) {
  // Locking keeps the data source alive for the whole call. Only an empty optional counts as
  // unanswered: a host returning "" or a null screen has answered, so that value goes back without
  // an alert. The call runs before forward returns, which is why the callers' lambdas may capture
  // their arguments by reference.
  if (auto dataSource = source.lock()) {
    if (auto answer = call(*dataSource)) return std::move(*answer);
  }
  if (!failure.empty()) UserInfoManager::showAlertViewWithMsg(failure);
  // For the pointer types used here this is null, for texts "" and for images an empty image.
  return T{};
}

}  // namespace

std::shared_ptr<UserInfoManager> UserInfoManager::sharedUserInfoManager() {
  return plat::SharedInstance<UserInfoManager>::get();
}

std::string UserInfoManager::currentLoginUserWorkID() {
  return forward<std::string>(
      dataSource_, [](auto& s) { return s.currentLoginUserWorkID(); }, "获取用户工号失败");
}

// Does not use forward because a missing unit number is only logged, without an alert, and forward
// can report only through showAlertViewWithMsg.
std::string UserInfoManager::currentLoginUserUnitID() {
  if (auto source = dataSource_.lock()) {
    if (auto answer = source->currentLoginUserUnitID()) return std::move(*answer);
  }
  ZXUSystemLog::write("获取用户单位号失败");
  return "";
}

std::string UserInfoManager::currentLoginUserUID() {
  return forward<std::string>(
      dataSource_, [](auto& s) { return s.currentLoginUserUID(); }, "获取用户ID失败");
}

// Shares its failure text with currentLoginUserUID, so the alert alone does not tell which of the
// two went unanswered.
std::string UserInfoManager::currentLoginUserID() {
  return forward<std::string>(
      dataSource_, [](auto& s) { return s.currentLoginUserID(); }, "获取用户ID失败");
}

std::string UserInfoManager::SIDWithUserID(const std::string& userID) {
  // Shown exactly as written: this message has no argument.
  return forward<std::string>(
      dataSource_, [&](auto& s) { return s.SIDWithUserID(userID); }, "%获取SID失败");
}

std::string UserInfoManager::userNameWithUserID(const std::string& userID) {
  return forward<std::string>(
      dataSource_, [&](auto& s) { return s.userNameWithUserID(userID); }, "获取用户名失败");
}

// The failure text is built before the host is asked, even if it is then not needed. For user "42"
// it reads "42获取用户名头像的URL失败".
std::string UserInfoManager::userAvatarURLWithUserID(const std::string& userID) {
  return forward<std::string>(
      dataSource_, [&](auto& s) { return s.userAvatarURLWithUserID(userID); },
      withArgument("%@获取用户名头像的URL失败", userID));
}

plat::Image UserInfoManager::userAvatarWithUserID(const std::string& userID) {
  return forward<plat::Image>(
      dataSource_, [&](auto& s) { return s.userAvatarWithUserID(userID); },
      withArgument("%@获取用户名头像失败", userID));
}

// The caller gets null both when the host gives no answer, after the alert, and when it answers
// with a null screen, without one; it has to check before showing the result.
UserInfoManager::Screen UserInfoManager::experienceViewControllerWithCourseId(
    const std::string& courseId, const Screen& superViewController) {
  return forward<Screen>(
      dataSource_,
      [&](auto& s) { return s.experienceViewControllerWithCourseId(courseId, superViewController); },
      "获取心得界面失败");
}

// The empty failure text makes a missing answer silent, so a null result is the caller's only sign
// that the host offers no such screen. The filter and comment variants below work the same way.
UserInfoManager::Screen UserInfoManager::subExperienceViewControllerWithCourseId(
    const std::string& courseId, const std::string& courseName, const std::string& courseLogoURL,
    const Screen& superViewController) {
  return forward<Screen>(
      dataSource_,
      [&](auto& s) {
        return s.subExperienceViewControllerWithCourseId(courseId, courseName, courseLogoURL,
                                                         superViewController);
      },
      "");
}

UserInfoManager::Screen UserInfoManager::subExperienceFilterViewControllerWithCourseId(
    const std::string& courseId, const std::string& courseName, const std::string& courseLogoURL,
    const Screen& superViewController) {
  return forward<Screen>(
      dataSource_,
      [&](auto& s) {
        return s.subExperienceFilterViewControllerWithCourseId(courseId, courseName, courseLogoURL,
                                                               superViewController);
      },
      "");
}

UserInfoManager::Screen UserInfoManager::subCommentViewControllerWithCourseId(
    const std::string& courseId, const std::string& courseName, const std::string& courseLogoURL,
    const Screen& superViewController) {
  return forward<Screen>(
      dataSource_,
      [&](auto& s) {
        return s.subCommentViewControllerWithCourseId(courseId, courseName, courseLogoURL,
                                                      superViewController);
      },
      "");
}

UserInfoManager::Screen UserInfoManager::experienceSubmitViewControllerWithCourseId(
    const std::string& courseId, const std::string& courseName) {
  return forward<Screen>(
      dataSource_,
      [&](auto& s) { return s.experienceSubmitViewControllerWithCourseId(courseId, courseName); },
      withArgument("%@获取评论提交界面失败", courseId));
}

UserInfoManager::Screen UserInfoManager::getCoursePhotoListViewControllerWithThemeId(
    const std::string& themeId, const std::string& themeName) {
  return forward<Screen>(
      dataSource_, [&](auto& s) { return s.getCoursePhotoListViewControllerWithThemeId(themeId, themeName); },
      withArgument("%@获取主题进度排行榜照片墙的ViewController", themeId));
}

// The link action is handed to the host and never run here, so without an answer it is dropped
// along with the notice.
plat::ViewPtr UserInfoManager::showNavigationNoticeView(
    const plat::Value& owner, const std::string& content, const std::string& linkText,
    const UserInfoDataSource::LinkAction& linkActionBlock) {
  return forward<plat::ViewPtr>(
      dataSource_,
      [&](auto& s) { return s.showNavigationNoticeView(owner, content, linkText, linkActionBlock); },
      "获取导航栏弹出提示视图失败");
}

UserInfoManager::Screen UserInfoManager::getRecevExperienceViewController() {
  return forward<Screen>(
      dataSource_, [](auto& s) { return s.getRecevExperienceViewController(); }, "领取经验界面VC");
}

UserInfoManager::Screen UserInfoManager::getAuthePhotoListViewController() {
  return forward<Screen>(
      dataSource_, [](auto& s) { return s.getAuthePhotoListViewController(); },
      "获取认证系统排行榜照片墙的ViewController失败");
}

// The teacher can be any kind of value, so textOf makes it printable for the failure text; the
// host still receives the original value.
UserInfoManager::Screen UserInfoManager::getTeacherChatViewController(const plat::Value& teacher,
                                                                      const plat::Value& question) {
  return forward<Screen>(
      dataSource_, [&](auto& s) { return s.getTeacherChatViewController(teacher, question); },
      withArgument("%@获取VESKU聊天界面ViewController失败", textOf(teacher)));
}

// This answer is a plain bool, so a host that returns false and one that does not implement the
// method look the same: both lead to the message.
void UserInfoManager::dailyStudySuccess() {
  if (auto source = dataSource_.lock(); source && source->dailyStudySuccess()) return;
  showAlertViewWithMsg("dailyStudySuccess失败");
}

// Alert views belong to the main thread, so a call from another thread writes the text to the log
// and returns without showing anything. Callers get no sign of which happened.
void UserInfoManager::showAlertViewWithMsg(const std::string& msg) {
  if (!plat::isMainThread()) {
    ZXUSystemLog::write(msg);
    return;
  }
  auto alert = std::make_shared<plat::AlertView>("", msg, localStringByKey("lk_confirm"));
  alert->show();
}
