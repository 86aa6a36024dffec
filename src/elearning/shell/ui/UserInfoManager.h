#pragma once
// The bridge through which the e-learning module asks its host app (UserInfoDataSource) for
// users' facts and the host's screens. Each operation forwards to the data-source method of the
// same name; when there is no data source (it is held weakly: a freed host counts as none) or it
// does not answer, the operation reports the failure and answers an empty value.
//
// Failures are reported by showAlertViewWithMsg (an alert on the main thread, a system-log line
// on any other); currentLoginUserUnitID only logs, and the three sub-screen operations report
// nothing. Any thread: the data source runs on the caller's.

#include <memory>
#include <string>

#include "elearning/shell/ui/UserInfoDataSource.h"

class UserInfoManager {
 public:
  using Screen = UserInfoDataSource::Screen;

  static std::shared_ptr<UserInfoManager> sharedUserInfoManager();

  std::shared_ptr<UserInfoDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<UserInfoDataSource>& dataSource) { dataSource_ = dataSource; }

  std::string currentLoginUserWorkID();
  std::string currentLoginUserUnitID();
  std::string currentLoginUserUID();
  std::string currentLoginUserID();
  std::string SIDWithUserID(const std::string& userID);
  std::string userNameWithUserID(const std::string& userID);
  // The avatar's address ("" when not answered).
  std::string userAvatarURLWithUserID(const std::string& userID);
  plat::Image userAvatarWithUserID(const std::string& userID);
  Screen experienceViewControllerWithCourseId(const std::string& courseId, const Screen& superViewController);
  Screen subExperienceViewControllerWithCourseId(const std::string& courseId, const std::string& courseName,
                                                 const std::string& courseLogoURL,
                                                 const Screen& superViewController);
  Screen subExperienceFilterViewControllerWithCourseId(const std::string& courseId,
                                                       const std::string& courseName,
                                                       const std::string& courseLogoURL,
                                                       const Screen& superViewController);
  Screen subCommentViewControllerWithCourseId(const std::string& courseId, const std::string& courseName,
                                              const std::string& courseLogoURL,
                                              const Screen& superViewController);
  Screen experienceSubmitViewControllerWithCourseId(const std::string& courseId,
                                                    const std::string& courseName);
  Screen getCoursePhotoListViewControllerWithThemeId(const std::string& themeId,
                                                     const std::string& themeName);
  plat::ViewPtr showNavigationNoticeView(const plat::Value& owner, const std::string& content,
                                         const std::string& linkText,
                                         const UserInfoDataSource::LinkAction& linkActionBlock);
  Screen getRecevExperienceViewController();
  Screen getAuthePhotoListViewController();
  Screen getTeacherChatViewController(const plat::Value& teacher, const plat::Value& question);
  void dailyStudySuccess();

  // An alert with no title, the message and one "lk_confirm" button on the main thread; the
  // message on the system log on any other thread.
  static void showAlertViewWithMsg(const std::string& msg);

 private:
  std::weak_ptr<UserInfoDataSource> dataSource_;
};
