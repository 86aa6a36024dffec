/*
 * Reports a watched span and records how the call went. firstPage wraps the inner address, with
 * its check text, into a bundled request; ApiRoutine notes the outcome in dirDic_ and, on failure,
 * writes the notes to a file and queues the report. dirDic_ also serves as the recording switch: a
 * dictionary from load on, null once writeToPath has taken it. The task id source is shared by all
 * models of the process.
 */
#include "elearning/video/service/SaveVideoStatModel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "appframework/NetworkStatus.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/downloads/OfflineDataManage/StudyReportKeeper.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/RandomSource.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"
#include "platform/notify/NotificationCenter.h"

namespace fs = std::filesystem;

namespace {

// Returns a reference to the one static source, so the setter and the reset assign through it. An
// empty function means that no source is installed.
SaveVideoStatModel::TaskIdSource& taskIdSource() {
  static SaveVideoStatModel::TaskIdSource source;
  return source;
}

std::string localTime(const char* format) {
  return plat::DateFormatter(format).stringFromDate(plat::Date::now());
}

}  // namespace

void SaveVideoStatModel::setLinkinTaskIdSource(TaskIdSource source) {
  taskIdSource() = std::move(source);
  // Registers the reset along with the source, so that an installed source does not outlive a
  // reset of the process state.
  plat::ResetRegistry::addOnce<&SaveVideoStatModel::resetTaskIdSource>();
}

void SaveVideoStatModel::resetTaskIdSource() {
  taskIdSource() = nullptr;
}

void SaveVideoStatModel::load() {
  setEntityClassLevel1(kResponseClass);
  dirDic_ = plat::Value::dictionary();
}

std::string SaveVideoStatModel::encryptVideoId(std::int32_t videoId, std::int32_t unitId,
                                               std::int32_t initPosition, std::int32_t curPosition) {
  // Widened before multiplying, because 9 times a large 32-bit position no longer fits 32 bits.
  // Video 12, unit 3, span 0 to 10 gives 12 + 9 + 0 + 90 = 111.
  const std::int64_t sum = std::int64_t{videoId} + 3 * std::int64_t{unitId} + 7 * std::int64_t{initPosition} +
                           9 * std::int64_t{curPosition};
  // In C++ the remainder of a negative sum is negative, hence the second step: -1 gives -1, then
  // 25, the letter 'z'. The sum 111 leaves 7, so that span reads "v12u3s0e10h".
  const auto letter = static_cast<char>('a' + ((sum % 26) + 26) % 26);
  return "v" + std::to_string(videoId) + "u" + std::to_string(unitId) + "s" + std::to_string(initPosition) +
         "e" + std::to_string(curPosition) + letter;
}

std::string SaveVideoStatModel::innerAddress() const {
  // The ids and seconds are cut to 32 bits before the check text is made, so its decimals and its
  // letter come from the same numbers.
  const auto check =
      encryptVideoId(static_cast<std::int32_t>(plat::Value(videoId).integerValue()),
                     static_cast<std::int32_t>(unitId.integerValue()), static_cast<std::int32_t>(startSecond),
                     static_cast<std::int32_t>(endSecond));
  using P = ZUQServicePath;
  return "/course/videostat?projectId=" + P::queryValue(AppConfig::shareInstance()->projectId) +
         "&targetId=" + P::queryValue(targetId) + "&courseId=" + P::queryValue(courseId) +
         "&videoId=" + P::queryValue(videoId) + "&vs=" + P::queryValue(check);
}

void SaveVideoStatModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(innerAddress(), "urls");
  if (const auto& source = taskIdSource()) {
    // The source is asked with the video id as a number, although the model holds it as text. When
    // it names no task, a taskId set by the caller stays in force.
    if (auto task = source(targetId, courseId, plat::Value(plat::Value(videoId).integerValue())))
      taskId = std::move(task);
  }
  if (taskId) routine->request()->addParam(*taskId, "taskId");
  // Noted at sending time, because the network may be back by the time the failure arrives.
  sentOffline_ = appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kNone;
  // A report the service took but whose answer was lost is kept and goes again: both are one.
  OfflineDataObject::giveRecordKey(*routine);
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/multi/index",
                    entityClassLevel1());
  StudyReportKeeper::keep(std::static_pointer_cast<appfw::Model>(shared_from_this()), routine);
}

void SaveVideoStatModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  if (routine->succeed()) {
    saveDaily("视频上报成功");
  } else if (routine->failed()) {
    std::string answer = routine->responseString();
    if (plat::text::utf16Length(answer) > kMaxEntryAnswerText)
      answer = plat::text::substringTo(answer, kMaxEntryAnswerText);
    // The entry has to be added before writeToPath, which ends the recording; the other way round
    // the failure itself would be missing from the file.
    saveDaily("视频上报失败:" + answer);
    writeToPath();
    queueOffline(*routine, sentOffline_);
  }
  if (!routine->sending()) StudyReportKeeper::releaseFinishedLater();
}

void SaveVideoStatModel::queueOffline(const ::ApiRoutine& routine, bool sentOffline) {
  OfflineDataManage::keepFailedStudyReport(routine, sentOffline);
}

void SaveVideoStatModel::saveDaily(const std::string& text) {
  if (!dirDic_.isDictionary()) return;
  // The const subscript makes this a pure lookup that cannot alter the dictionary.
  const std::string earlier = std::as_const(dirDic_)[videoId].stringValue();
  dirDic_.set(videoId, earlier + "\n" + localTime("HH:mm:ss.SSS") + ":" + text);
}

bool SaveVideoStatModel::writeToPath() {
  const fs::path folder = fs::path(plat::Sandbox::documents()) / kDiagnosticsFolder;
  std::error_code error;
  // Errors from making the folder or setting its permissions are not examined; a folder that does
  // not exist shows up as a failed write below.
  fs::create_directories(folder, error);
  fs::permissions(folder, fs::perms::owner_all, error);
  // The random number keeps files of the same millisecond apart. It is signed, so a name may
  // contain a minus sign before the digits.
  const std::string name = localTime("yyyy-MM-dd HH:mm:ss.SSS") +
                           std::to_string(static_cast<std::int32_t>(plat::RandomSource::next32())) + ".txt";
  const plat::Value written = std::move(dirDic_);
  // Set to null before the write is tried, so recording ends even when writing fails.
  dirDic_ = plat::Value();
  const std::string xml = written.toPropertyList();
  if (xml.empty() || !plat::AtomicFile::write((folder / name).string(), xml, 0600)) return false;
  keepNewestFiles(folder.string());
  return true;
}

void SaveVideoStatModel::keepNewestFiles(const std::string& folder) {
  std::error_code error;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    // A file whose time cannot be read gets the smallest time value and so sorts among the oldest.
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) files.emplace_back(entry.last_write_time(ignored), entry.path());
  }
  if (files.size() <= kMaxDiagnosticFiles) return;
  // Pairs compare by time first and by path on equal times, which puts the oldest files in front.
  std::sort(files.begin(), files.end());
  // Adding on the left avoids an unsigned subtraction. With 203 files and a limit of 200, indexes
  // 0, 1 and 2 are removed; a removal that fails does not stop the others.
  for (std::size_t i = 0; i + kMaxDiagnosticFiles < files.size(); ++i)
    fs::remove(files[i].second, error);
}
