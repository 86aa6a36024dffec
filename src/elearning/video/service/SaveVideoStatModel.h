#pragma once
// Reports one watched span of a video. The course server's bundling entry
// ("v3/<project>/multi/index") runs the inner address given in the form field "urls":
//   /course/videostat?projectId=..&targetId=..&courseId=..&videoId=..&vs=<check text>
// with "taskId" beside it inside a link-in task. The model keeps itself alive until its call
// has ended (StudyReportKeeper), so a report sent as the player closes still goes out.
//
// Diagnostics for testers: each entry goes into `dirDic` under the video id as a line
// "HH:mm:ss.SSS:<text>"; a failed report appends "视频上报失败:<answer text>" and writes the
// dictionary as a property list into "elearningtime" in the Documents folder, after which the
// model records nothing more. The files are the owner's only, and the folder keeps the newest
// kMaxDiagnosticFiles of them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class SaveVideoStatModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SaveVideoStatRespone";
  static constexpr const char* kDiagnosticsFolder = "elearningtime";
  static constexpr std::size_t kMaxDiagnosticFiles = 200;
  // Posted when a failed report went into the offline queue (the settings list shows its count).
  static constexpr const char* kSetListNeedToUpdate = OfflineDataManage::kSetListNeedToUpdate;
  // A report sent or failed without a network goes into the offline queue, so that it is sent
  // later even when the player that made it is gone (OfflineDataManage::keepFailedStudyReport).
  static void queueOffline(const ::ApiRoutine& routine, bool sentOffline = false);
  // Longest answer text kept in one diagnostics entry (UTF-16 units).
  static constexpr std::size_t kMaxEntryAnswerText = 4096;

  // Answers the link-in task id when the host app launched the module for a task that covers
  // the resource (target id, course id, resource id); none otherwise. The shell installs it;
  // without one no report names a task.
  using TaskIdSource =
      std::function<std::optional<std::string>(const plat::Value&, const plat::Value&, const plat::Value&)>;
  static void setLinkinTaskIdSource(TaskIdSource source);

  std::string modelClassName() const override { return "SaveVideoStatModel"; }
  // The player's routine report while it plays (every ten seconds) settles nothing the pages
  // show; a span reported as the video ends, pauses for good or goes does.
  bool reportsStudy() const override { return settlesStudy_; }
  void setSettlesStudy(bool settles) { settlesStudy_ = settles; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  // The check text of a span: "v<video>u<unit>s<start>e<end>" (signed 32-bit decimals) followed
  // by one letter, 'a' plus (video + 3 unit + 7 start + 9 end) modulo 26, the sum taken over
  // 64-bit integers and its remainder made non-negative. The server recomputes the letter.
  static std::string encryptVideoId(std::int32_t videoId, std::int32_t unitId, std::int32_t initPosition,
                                    std::int32_t curPosition);
  // The inner address of the report as it goes in "urls".
  std::string innerAddress() const;

  // Appends an entry to the diagnostics text of videoId (nothing once the file was written).
  void saveDaily(const std::string& text);
  // Writes the diagnostics into a new file and stops recording; false when it could not be
  // written.
  bool writeToPath();
  // Video id text -> diagnostics text; null once written.
  const plat::Value& dirDic() const { return dirDic_; }

  // Inputs, set before firstPage.
  std::optional<std::string> taskId;
  plat::Value targetId;
  plat::Value courseId;
  plat::Value unitId;
  std::string videoId;
  std::int64_t startSecond = 0;
  std::int64_t endSecond = 0;

 private:
  static void resetTaskIdSource();
  static void keepNewestFiles(const std::string& folder);

  plat::Value dirDic_;
  bool settlesStudy_ = true;
  bool sentOffline_ = false;
};
