#pragma once
// The queue of log archives waiting for upload, mirrored after every change into the index file
// "logContexts.json" of the upload data folder, so that queued archives survive a restart. The
// queue is read from the file once, on first use; from then on memory is authoritative and the
// file is only written (pretty-printed, replaced atomically).
//
// The store has no lock: the upload manager calls it only on its serial queue
// "AppAbnormalLogMgrQueue". Look-ups compare `logId` as exact text and act on the first match.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/appsetting/abnormallog/AppAbnormalLogModels.h"

class AppAbnormalLogContextMgr {
 public:
  static constexpr const char* kIndexFileName = "logContexts.json";
  using RunTimeEnvBlock = std::function<AppAbnormalLogRTEnv(const AppAbnormalLog&)>;

  static std::shared_ptr<AppAbnormalLogContextMgr> sharedInstance();
  static void resetShared();

  const std::string& folderPathOfLogContextSave() const { return folder_; }
  void setFolderPathOfLogContextSave(std::string folder) { folder_ = std::move(folder); }
  void setLogRunTimeEnv(RunTimeEnvBlock block) { logRunTimeEnv_ = std::move(block); }

  // A new context {the log, the environment of this moment, 0 failures} at the end.
  void addLog(const AppAbnormalLog& log);
  // The context as it is, at the end.
  void loadLogContext(const AppAbnormalLogContext& context);
  // Replaces the queued context of the same log at its place, or appends it.
  void saveLogContext(const AppAbnormalLogContext& context);
  // Replaces the queued context of the same log at its place; false (nothing changed) when the
  // log is not queued.
  bool replaceLogContext(const AppAbnormalLogContext& context);
  // Removes the context of the same log; deletes the archive when asked, queued or not.
  void removeLog(const AppAbnormalLog& log, bool deleteFile);
  // Drops the context and keeps its archive.
  void archivesLog(const AppAbnormalLog& log);
  bool existLog(const AppAbnormalLog& log);
  bool existLogFile(const AppAbnormalLog& log) const;
  // A copy of the queued logs in queue order.
  std::vector<AppAbnormalLog> allLog();
  std::optional<AppAbnormalLogContext> nextLogContextForSend();
  // Never: a context leaves the queue only by success, a missing archive or a discard.
  bool logContextCanBeAbandoned(const AppAbnormalLogContext& context) const;
  void removeLogFile(const std::string& path) const;
  void saveArrayLog();

  // The queue as it is now (tests and the manager's queries).
  const std::vector<AppAbnormalLogContext>& arrayLogContext();
  // The index path; "" while the folder is unset.
  std::string pathOfLogContextArray();

 private:
  std::vector<AppAbnormalLogContext>::iterator find(const AppAbnormalLog& log);
  AppAbnormalLogRTEnv runTimeEnv(const AppAbnormalLog& log) const;
  void load();

  std::string folder_;
  RunTimeEnvBlock logRunTimeEnv_;
  std::optional<std::vector<AppAbnormalLogContext>> contexts_;
  std::string indexPath_;
};
