#pragma once
// The e-learning main service on 127.0.0.1, as the built clients call it. Answers are the
// service's own snake_case JSON, which the client recases; every request must carry a valid MAC
// "Authorization", and another project, a course he cannot reach, or the study and exams of a
// train the learner is not in are refused with {"code", "message"}; what a train shows to whoever
// browses it before joining (its syllabus and his marks, exams, questions, learners, ranking, his
// visits) is answered (`DevElearningStore::browsable`). Addresses (all under "<version>/<project>/"):
//
//   the learning shell: "v1/.../train/list" (the learner's trains with his hours),
//     "v1/.../user/getuserinfo", "v3/.../<target>/target/AddUserLoginLog" (counted per learner
//     and train, in memory), the seeded training reminders "v3/.../message/list" (by
//     "pageIndex" and "pageSize") and "v3/.../message/setread" ("id"), and the learner's trains
//     with their courses "v6/.../target/getalltargets", and the user check "v6/.../user/check";
//   a train's courses and progress: "v3/.../<target>/target/get" (required, elective, exam and
//     earned hours), "v3/.../<target>/target/courselearninglist";
//   a course's resources and the learner's record of them: "v6/.../<target>/<course>/catalog/
//     catalogall" (sections, videos, documents, exercises with their status),
//     "v6/.../target/<course>/catalog/catalogexpall" (the study record; "queryUserid" may name
//     only the learner himself), "v6/.../<target>/<course>/course/ReportLearningStat",
//     "v3/.../<target>/target/coursehoursetting" ("courseId": how its hours are earned) and
//     "v3/.../<target>/<course>/catalog/usercataloglist?catalogIds=" (sections studied, and each of their
//     resources: 3 finished, 2 begun), and "v6/Course/GetUserCourse" ("courseId"): the learner's hours in a
//     course;
//   "v6/.../dailystudytask/getmydailystudytask": today's task, the first unfinished course of
//     the learner's open trains;
//   certifications, "v6/.../auth/courselist" and "v6/.../auth/cataloglist" ("courseid"): a
//     section's badge is earned once all its resources are studied ("queryuid" only the learner);
//   the questions and exams of DevElearningQuestionService, the questions and answers of
//   DevElearningQaService, the enrolment of DevElearningTrainingService, the course videos of
//   DevElearningVideoService and the documents of DevElearningDocumentService, on the same host
//   (which is also the document service's), with the resources' files of DevElearningMediaHost.
//
// The learners' suggestions come to "v1/<project>/feedback" (POST, a JSON body {"content": the
// text, "contact": {"plain": a telephone number or e-mail address}, contact optional): a blank or
// over-long text or another shape is refused, the newest kMaxFeedback are kept in memory.
//
// It is the log host as well: "v1/log/play/error" takes the player's problem reports (JSON objects,
// no sign-in, the newest kMaxPlayErrors kept in memory for tests).
//
// Target 0 stands for the open courses. Listening when the constructor returns; stopped when
// destroyed.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningMainService {
 public:
  static constexpr std::size_t kMaxBody = 256 * 1024;
  static constexpr std::size_t kMaxPlayErrors = 100;
  static constexpr std::size_t kMaxFeedback = 100;
  static constexpr std::size_t kMaxFeedbackLength = 4096;

  struct Feedback {
    std::uint64_t uid = 0;
    std::string content;
    std::string contact;
  };

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevElearningMainService(DevElearningStore& store, DevSessions& sessions, std::uint16_t port = 0);
  ~DevElearningMainService();
  DevElearningMainService(const DevElearningMainService&) = delete;
  DevElearningMainService& operator=(const DevElearningMainService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the main service's base address as the client's configuration names it.
  std::string baseUrl() const;
  // Where learners' pictures are served: "<base>/userlogo/<uid>.jpg" leads to the avatar the
  // content service at `contentBase` keeps, and the answers name every learner's picture so.
  static constexpr const char* kLogoPath = "/userlogo/";
  void setAvatarHost(std::string contentBase);
  // The seeded project id ("" when the seed has no e-learning).
  std::string project() const;

  // Tests: how many login reports the learner made for the train.
  int loginReports(std::uint64_t uid, long long targetId) const;
  // The suggestions received, oldest first.
  std::vector<Feedback> feedback() const;
  // Tests: the play-error reports received, oldest first.
  std::vector<nlohmann::json> playErrorReports() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
