#pragma once
// What the host app that embeds the e-learning module tells it and builds for it: facts about
// users, screens of the host, a notice below the navigation bar and the daily-study report.
// Every method is optional: the default answers nothing (std::nullopt, or false for
// dailyStudySuccess), which UserInfoManager takes as "not answered". A host that answers
// returns a value, an empty one included, and that value is passed on unchanged.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class UserInfoDataSource {
 public:
  using Screen = std::shared_ptr<plat::ViewController>;
  using LinkAction = std::function<void()>;

  virtual ~UserInfoDataSource() = default;

  virtual std::optional<std::string> currentLoginUserWorkID() { return std::nullopt; }
  virtual std::optional<std::string> currentLoginUserUnitID() { return std::nullopt; }
  virtual std::optional<std::string> currentLoginUserUID() { return std::nullopt; }
  virtual std::optional<std::string> currentLoginUserID() { return std::nullopt; }
  virtual std::optional<std::string> SIDWithUserID(const std::string& /*userID*/) { return std::nullopt; }
  virtual std::optional<std::string> userNameWithUserID(const std::string& /*userID*/) {
    return std::nullopt;
  }
  // The avatar's address as text.
  virtual std::optional<std::string> userAvatarURLWithUserID(const std::string& /*userID*/) {
    return std::nullopt;
  }
  virtual std::optional<plat::Image> userAvatarWithUserID(const std::string& /*userID*/) {
    return std::nullopt;
  }

  virtual std::optional<Screen> experienceViewControllerWithCourseId(const std::string& /*courseId*/,
                                                                     const Screen& /*superViewController*/) {
    return std::nullopt;
  }
  virtual std::optional<Screen> subExperienceViewControllerWithCourseId(
      const std::string& /*courseId*/, const std::string& /*courseName*/,
      const std::string& /*courseLogoURL*/, const Screen& /*superViewController*/) {
    return std::nullopt;
  }
  virtual std::optional<Screen> subExperienceFilterViewControllerWithCourseId(
      const std::string& /*courseId*/, const std::string& /*courseName*/,
      const std::string& /*courseLogoURL*/, const Screen& /*superViewController*/) {
    return std::nullopt;
  }
  virtual std::optional<Screen> subCommentViewControllerWithCourseId(const std::string& /*courseId*/,
                                                                     const std::string& /*courseName*/,
                                                                     const std::string& /*courseLogoURL*/,
                                                                     const Screen& /*superViewController*/) {
    return std::nullopt;
  }
  virtual std::optional<Screen> experienceSubmitViewControllerWithCourseId(
      const std::string& /*courseId*/, const std::string& /*courseName*/) {
    return std::nullopt;
  }
  virtual std::optional<Screen> getCoursePhotoListViewControllerWithThemeId(
      const std::string& /*themeId*/, const std::string& /*themeName*/) {
    return std::nullopt;
  }
  // `owner` is whatever the caller passed first, unchanged.
  virtual std::optional<plat::ViewPtr> showNavigationNoticeView(const plat::Value& /*owner*/,
                                                                const std::string& /*content*/,
                                                                const std::string& /*linkText*/,
                                                                const LinkAction& /*linkActionBlock*/) {
    return std::nullopt;
  }
  virtual std::optional<Screen> getRecevExperienceViewController() { return std::nullopt; }
  virtual std::optional<Screen> getAuthePhotoListViewController() { return std::nullopt; }
  virtual std::optional<Screen> getTeacherChatViewController(const plat::Value& /*teacher*/,
                                                             const plat::Value& /*question*/) {
    return std::nullopt;
  }
  // True when the host took the report.
  virtual bool dailyStudySuccess() { return false; }
};
