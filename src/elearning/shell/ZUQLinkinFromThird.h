#pragma once
// The entry a host app that embeds the e-learning module uses: it hands over its user and the
// study task to open (kept in ZUQLinkinInfo), obtains ready screens (the study home, the daily
// study, a course home, a learner's study record, the certification screen) and asks the
// e-learning server for daily-study and course data through LinkinDataModel. Nothing inside the
// app calls it. Main thread only.
//
// installLinkinSources() gives the module's screens and reports their view of the context: the
// login screen's host ids, the document report's task, the video report's task (only for the
// task's own resource, which no resource is) and the exercise preparer's download lookup. The
// module's start-up calls it.

#include <memory>
#include <optional>
#include <string>

#include "elearning/shell/LinkinDataModel.h"
#include "platform/ui/ViewController.h"

class ZUQLinkinFromThird {
 public:
  static constexpr const char* kUidSidChangeNotification = "MSGCenter_ThirdUidSidChange";

  static std::shared_ptr<ZUQLinkinFromThird> shareInstance();
  static void installLinkinSources();

  plat::ViewControllerPtr getStudyViewController() const;
  plat::ViewControllerPtr getDailyStudyViewController() const;
  // The course home of the id, with its course and target when the cached targets know them.
  plat::ViewControllerPtr getCourseStudyViewControllerWithCourseId(const std::string& courseId,
                                                                   const std::string& courseName) const;
  plat::ViewControllerPtr getCourseAutheViewController(const std::string& userId, const std::string& userName,
                                                       const std::string& themeId,
                                                       const std::optional<std::string>& themeName) const;
  plat::ViewControllerPtr getAutheViewController(const std::string& userId) const;

  // Stores them as the context's uid and sid and posts "MSGCenter_ThirdUidSidChange".
  void setUserID(const std::string& userId, const std::string& sessionId);
  // Stores the task (an absent argument clears its field) and marks the navigation pending.
  void NavigateToTaskID(const std::optional<std::string>& taskId, const std::optional<std::string>& taskName,
                        const std::optional<std::string>& expireData,
                        const std::optional<std::string>& targetId,
                        const std::optional<std::string>& courseId,
                        const std::optional<std::string>& catalogId,
                        const std::optional<std::string>& resourceId);

  void getStudyTaskArrayWithSuccessBlock(LinkinDataModel::ArraySuccess success,
                                         LinkinDataModel::Failure failure);
  // The month of the present year.
  void getStudyTaskArrayWithMonth(int month, LinkinDataModel::DictionarySuccess success,
                                  LinkinDataModel::Failure failure);
  void getStudyTaskArrayWithYear(int year, int month, LinkinDataModel::DictionarySuccess success,
                                 LinkinDataModel::Failure failure);
  void reportDailyStudyTask(const std::optional<std::string>& dailyTaskId,
                            LinkinDataModel::BoolSuccess success, LinkinDataModel::Failure failure);
  void getCourseInfoWithCourseId(const std::string& courseId, LinkinDataModel::PairSuccess success,
                                 LinkinDataModel::Failure failure);
  void getUserLastStudyCourseWithUserId(const std::string& hostUserId, LinkinDataModel::PairSuccess success,
                                        LinkinDataModel::Failure failure);

  const std::shared_ptr<LinkinDataModel>& linkinDataModel() const { return linkinDataModel_; }
  bool needNav = false;             // kept for the host; the context's flags are the ones read
  bool needHlightResource = false;  // kept for the host

 private:
  std::shared_ptr<LinkinDataModel> linkinDataModel_ = std::make_shared<LinkinDataModel>();
};
