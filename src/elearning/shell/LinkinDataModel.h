#pragma once
// The server calls a host app makes through the link-in facade: today's daily task, a month's
// daily-task history, the report of a done task, a course's name and logo, and the course a
// host user studied last. Each kind keeps its model (made on first use) and the host's blocks of
// its latest call: a new call of a kind cancels the running one of that kind, whose blocks are
// then never called. A failure block receives an error whose domain is the call's address, whose
// code is the routine's and whose "Message" is the routine's message (or this class's own texts
// for answers without data). A missing block is not called. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "appframework/Message.h"
#include "elearning/course/model/CourseInfoModels.h"
#include "elearning/course/model/DailyStudyModels.h"
#include "elearning/course/model/GetMyDailyStudyTaskModel.h"
#include "elearning/shell/core/GetUserIdFromThirdModel.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ApiRoutine;

class LinkinDataModel : public appfw::MessageResponder, public std::enable_shared_from_this<LinkinDataModel> {
 public:
  static constexpr const char* kNoCourseInfo = "获取课程信息为空";
  static constexpr const char* kNoUserId = "获取非学历userId为空";
  static constexpr const char* kSolutionCode = "uapfortolm";

  using Failure = std::function<void(const plat::Error&)>;
  using ArraySuccess = std::function<void(const plat::Value& tasks)>;
  using DictionarySuccess = std::function<void(const plat::Value& history)>;
  using BoolSuccess = std::function<void(bool finished)>;
  // Two texts, either absent when the answer had none.
  using PairSuccess =
      std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)>;

  void getStudyTaskArrayWithSuccessBlock(ArraySuccess success, Failure failure);
  void getStudyTaskArrayWithYear(int year, int month, DictionarySuccess success, Failure failure);
  void reportDailyStudyTask(const std::optional<std::string>& dailyTaskId, BoolSuccess success,
                            Failure failure);
  // Answers at once, without a request, for a cached course that has a logo.
  void getCourseInfoWithCourseId(const std::string& courseId, PairSuccess success, Failure failure);
  // Success: the course id as text and the course name.
  void getUserLastStudyCourseWithUserId(const std::string& hostUserId, PairSuccess success, Failure failure);

  void getCourseDetailWithCourseId(long long courseId);
  void getUserIdbyUid(const std::string& hostUserId);
  void getUserLastStudyCourseWithUserId(const std::string& userId);

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::string& getCourseInfoWithId() const { return getCourseInfoWithId_; }

 private:
  template <class M>
  std::shared_ptr<M> prepare(std::shared_ptr<M>& model);
  static plat::Error errorOf(const ::ApiRoutine& routine, const std::string& message);
  static plat::Error errorOf(const ::ApiRoutine& routine);
  void dailyTaskAnswer(appfw::Message& message, const ::ApiRoutine& routine);
  void historyAnswer(appfw::Message& message, const ::ApiRoutine& routine);
  void courseDetailAnswer(appfw::Message& message, const ::ApiRoutine& routine);
  void lastCourseAnswer(appfw::Message& message, const ::ApiRoutine& routine);
  void userIdAnswer(appfw::Message& message, const ::ApiRoutine& routine);
  void reportAnswer(appfw::Message& message, const ::ApiRoutine& routine);
  void failLastCourse(const plat::Error& error) const;

  std::shared_ptr<GetMyDailyStudyTaskModel> dailyTaskModel_;
  std::shared_ptr<GetMyDailyStudyTaskHistoryModel> historyModel_;
  std::shared_ptr<ReportDailyTaskModel> reportModel_;
  std::shared_ptr<GetCourseDetailModel> courseDetailModel_;
  std::shared_ptr<GetUserLastCourseModel> lastCourseModel_;
  std::shared_ptr<GetUserIdFromThirdModel> userIdModel_;
  ArraySuccess dailyTaskSuccess_;
  Failure dailyTaskFailure_;
  DictionarySuccess historySuccess_;
  Failure historyFailure_;
  BoolSuccess reportSuccess_;
  Failure reportFailure_;
  PairSuccess courseInfoSuccess_;
  Failure courseInfoFailure_;
  PairSuccess lastCourseSuccess_;
  Failure lastCourseFailure_;
  std::string hostUserId_;
  std::string getCourseInfoWithId_;
};
