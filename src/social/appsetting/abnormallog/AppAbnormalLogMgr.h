#pragma once
// The one entry of the abnormal-log upload. A request from the settings page compresses the
// rolled logs of the foundation logger into an archive in the data folder, queues it as a log
// context (AppAbnormalLogContextMgr, "logContexts.json") and starts a run; a continue request
// starts a run over what is queued. A run sends the first queued archive (AppAbnormalLogSender)
// and, on success, the next, until the queue is empty or an attempt fails; a failed archive
// stays first in the queue with its failure count raised, one whose file is gone is archived.
// Nothing is sent at start-up: queued archives wait for the next request.
//
// Every step runs on the serial queue "AppAbnormalLogMgrQueue", which is also the sender's
// result queue; compression and network calls never run on the main thread. The feedback block
// and the query answers are called on the main queue. Feedback (sended, successfully, message):
//
//   request without abandon, or continue, while an upload runs   NO   NO   "Uploading" translated
//   the first archive of a run was uploaded                        YES  YES  ""
//   an archive of the run failed and is still queued               YES  NO   "LogUploadFail" translated
//   a request while no data folder is set (nothing is compressed)  YES  NO   "LogUploadFail" translated
//   later successes of a run, failures of a discarded archive, a run over an empty queue: no call
//
// An archive discarded by an abandoning request while it is in transit leaves the index at once
// and keeps its file until its attempt ends, which then deletes it; a message id the service
// gives it meanwhile does not bring it back into the queue.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/appsetting/abnormallog/AppAbnormalLogModels.h"

class AppAbnormalLogContextMgr;
class AppAbnormalLogSender;

class AppAbnormalLogMgr : public std::enable_shared_from_this<AppAbnormalLogMgr> {
 public:
  using Feedback = std::function<void(bool sended, bool successfully, const std::string& message)>;
  using Answer = std::function<void(bool)>;
  using LocalizedString = std::function<std::string(const std::string& key)>;

  static constexpr const char* kQueueLabel = "AppAbnormalLogMgrQueue";
  static constexpr const char* kSigningHostSourceName = "abnormallog";

  // Made once; its sender's base address is chosen then, from the container's environment.
  static std::shared_ptr<AppAbnormalLogMgr> sharedInstance();
  static void resetShared();

  AppAbnormalLogMgr();
  ~AppAbnormalLogMgr();

  void saveSendLogRequest(const AppAbnormalLogSendRequest& request, Feedback feedback);
  void triggerSendLogTask(Feedback feedback);
  void queryIsSending(Answer answer);
  // Whether an archive waits that is not the one in transit.
  void queryExistNotSendedLog(Answer answer);
  bool isSendingLog() const;

  std::string folderPathOfData() const { return settings_.get(&Settings::folder); }
  void setFolderPathOfData(std::string folder);
  void setLocalizedString(LocalizedString block) {
    settings_.set(&Settings::localizedString, std::move(block));
  }
  std::string translateToLocalizedString(const std::string& key) const;

  // The archive's place: the data folder joined with the log's file name. A name that is not one
  // plain file-name component (an index written elsewhere) gives no path.
  AppAbnormalLogRTEnv logRunTimeEnv(const AppAbnormalLog& log) const;
  // <folder>/<name> for a name that is one plain file-name component; "" otherwise.
  static std::string archivePath(const std::string& folder, const std::string& name);

  const plat::DispatchQueuePtr& myInternalQueue() const { return queue_; }

 private:
  struct Settings {
    std::string folder;
    LocalizedString localizedString;
  };

  void configLogContextMgr();
  void configLogSender();
  void saveSendLogRequestOnQueue(const AppAbnormalLogSendRequest& request, const Feedback& feedback);
  void saveSendLogRequest(const AppAbnormalLogSendRequest& request, const std::string& logFileName);
  void trySendLog(const Feedback& feedback);
  void sendLog(const Feedback& feedback, bool byManual);
  void processSendLog(AppAbnormalLogContext context, bool success, const Feedback& feedback, bool byManual);
  void async(std::function<void(AppAbnormalLogMgr&)> step);
  static void callFeedback(const Feedback& feedback, bool sended, bool successfully, std::string message);

  plat::DispatchQueuePtr queue_;
  plat::Guarded<Settings> settings_;
  std::shared_ptr<AppAbnormalLogContextMgr> store_;
  std::shared_ptr<AppAbnormalLogSender> sender_;
};
