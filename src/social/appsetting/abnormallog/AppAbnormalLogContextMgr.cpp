/*
 * Keeps the contexts in send order in memory and writes the whole list back to the index after a
 * change. Callers reach the list through arrayLogContext(), which loads it on first use, so a
 * method that changes contexts_ calls it, directly or through find(), before dereferencing the
 * optional. Archive paths are asked from the run-time block whenever a file is checked or deleted.
 * The folder and the block therefore have to be set before the first queue operation.
 */
#include "social/appsetting/abnormallog/AppAbnormalLogContextMgr.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/base/Error.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/AtomicFile.h"
#include "social/appsetting/abnormallog/AppAbnormalLogConsole.h"

namespace fs = std::filesystem;

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<AppAbnormalLogContextMgr>& instance() {
  static std::shared_ptr<AppAbnormalLogContextMgr> store;
  return store;
}
}  // namespace

// Creation and reset share one mutex, which guards the pointer alone and not the queue behind it.
// Callers that already hold the shared pointer keep their store alive after a reset.
std::shared_ptr<AppAbnormalLogContextMgr> AppAbnormalLogContextMgr::sharedInstance() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<AppAbnormalLogContextMgr>();
    plat::ResetRegistry::addOnce<&AppAbnormalLogContextMgr::resetShared>();
  }
  return instance();
}

void AppAbnormalLogContextMgr::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

// The joined path is cached on first success, so a folder set afterwards does not move the index.
// While the folder is empty nothing is cached and a later call tries again. A failed directory
// creation is not reported here; it shows up when the index is written.
std::string AppAbnormalLogContextMgr::pathOfLogContextArray() {
  if (!indexPath_.empty()) return indexPath_;
  if (folder_.empty()) return {};
  std::error_code ec;
  if (!fs::exists(folder_, ec)) {
    fs::create_directories(folder_, ec);
  } else if (!fs::is_directory(folder_, ec)) {
    abnormallog_console("异常日志保存目录名被文件占用");
  }
  indexPath_ = (fs::path(folder_) / kIndexFileName).string();
  return indexPath_;
}

// Leaves contexts_ engaged whatever happens: an unset folder, a missing file, bad JSON or a root
// that is not an array all end in an empty queue. Since arrayLogContext() loads only while the
// optional is empty, the file is not read again, and the next save replaces its content.
void AppAbnormalLogContextMgr::load() {
  const std::string path = pathOfLogContextArray();
  if (path.empty()) {
    abnormallog_console("异常log索引文件 路径为空");
  } else {
    const auto text = plat::AtomicFile::read(path);
    if (!text || text->empty()) {
      abnormallog_console("异常log索引文件 找不到");
    } else {
      plat::Error error;
      const plat::Value json = zxu_jsonValueWithError(*text, &error);
      if (json.isNull()) {
        abnormallog_console("异常log索引文件格式错误");
      } else if (json.isArray()) {
        // Entries the table cannot read are left out; the rest keep their order.
        std::vector<AppAbnormalLogContext> contexts;
        for (const plat::Value& row : json.arrayItems())
          if (auto context = AppAbnormalLogContext::fields().fromJSON(row))
            contexts.push_back(std::move(*context));
        contexts_ = std::move(contexts);
      }
    }
  }
  if (!contexts_) {
    abnormallog_console("创建空的 _arrayLogContext");
    contexts_.emplace();
  }
}

const std::vector<AppAbnormalLogContext>& AppAbnormalLogContextMgr::arrayLogContext() {
  if (!contexts_) load();
  return *contexts_;
}

// The first line forces the load, so callers may compare the result with contexts_->end() without
// checking the optional. Any push or erase can invalidate the returned iterator.
std::vector<AppAbnormalLogContext>::iterator AppAbnormalLogContextMgr::find(const AppAbnormalLog& log) {
  arrayLogContext();
  return std::find_if(contexts_->begin(), contexts_->end(),
                      [&](const AppAbnormalLogContext& c) { return c.log.logId == log.logId; });
}

AppAbnormalLogRTEnv AppAbnormalLogContextMgr::runTimeEnv(const AppAbnormalLog& log) const {
  return logRunTimeEnv_ ? logRunTimeEnv_(log) : AppAbnormalLogRTEnv{};
}

void AppAbnormalLogContextMgr::addLog(const AppAbnormalLog& log) {
  AppAbnormalLogContext context;
  context.log = log;
  context.localEnv = AppAbnormalLogLocalEnv::appAbnormalLogLocalEnvForNow();
  loadLogContext(context);
}

void AppAbnormalLogContextMgr::loadLogContext(const AppAbnormalLogContext& context) {
  // Called for its side effect: before the first load contexts_ is empty and push_back would have
  // no vector to work on.
  arrayLogContext();
  contexts_->push_back(context);
  saveArrayLog();
}

bool AppAbnormalLogContextMgr::replaceLogContext(const AppAbnormalLogContext& context) {
  const auto it = find(context.log);
  if (it == contexts_->end()) return false;
  *it = context;
  saveArrayLog();
  return true;
}

// Replacing in place keeps the position, so a failed front entry remains the next to send. The
// append below puts a log that has left the queue back into it; callers that must not revive one
// use replaceLogContext or check existLog first.
void AppAbnormalLogContextMgr::saveLogContext(const AppAbnormalLogContext& context) {
  if (replaceLogContext(context)) return;
  contexts_->push_back(context);
  saveArrayLog();
  abnormallog_console("保存／更新异常log时 ({})，它已经不存在", context.log.logId);
}

void AppAbnormalLogContextMgr::removeLog(const AppAbnormalLog& log, bool deleteFile) {
  const auto it = find(log);
  // The flag and the copy in the next statement are taken before the erase, which invalidates the
  // iterator; both are still needed afterwards for the file and the save.
  const bool queued = it != contexts_->end();
  // The queued context names the archive; a log that is not queued names its own.
  const AppAbnormalLog named = queued ? it->log : log;
  if (queued) {
    contexts_->erase(it);
    abnormallog_console("删除异常log，{}", log.logId);
  } else {
    abnormallog_console("删除异常log时 ({})，它已经不存在", log.logId);
  }
  if (deleteFile)
    removeLogFile(runTimeEnv(named).logFilePath);
  else
    abnormallog_console("不删除异常log文件 {} ", named.logFileName);
  if (queued) saveArrayLog();
}

void AppAbnormalLogContextMgr::archivesLog(const AppAbnormalLog& log) {
  abnormallog_console("归档异常log ({})", log.logId);
  removeLog(log, false);
}

bool AppAbnormalLogContextMgr::existLog(const AppAbnormalLog& log) {
  return find(log) != contexts_->end();
}

bool AppAbnormalLogContextMgr::existLogFile(const AppAbnormalLog& log) const {
  const std::string path = runTimeEnv(log).logFilePath;
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

// Returning copies lets a caller remove entries from the queue while it walks the result.
std::vector<AppAbnormalLog> AppAbnormalLogContextMgr::allLog() {
  std::vector<AppAbnormalLog> logs;
  for (const auto& context : arrayLogContext())
    logs.push_back(context.log);
  return logs;
}

// Only peeks: the context stays queued during its upload and leaves through removeLog.
std::optional<AppAbnormalLogContext> AppAbnormalLogContextMgr::nextLogContextForSend() {
  const auto& contexts = arrayLogContext();
  if (contexts.empty()) return std::nullopt;
  return contexts.front();
}

bool AppAbnormalLogContextMgr::logContextCanBeAbandoned(const AppAbnormalLogContext&) const {
  return false;
}

void AppAbnormalLogContextMgr::removeLogFile(const std::string& path) const {
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) {
    abnormallog_console("删除异常log文件失败(丢失) {} ", path);
    return;
  }
  fs::remove(path, ec);
  if (ec)
    abnormallog_console("删除异常log文件失败 {} ", path);
  else
    abnormallog_console("删除异常log文件成功 {} ", path);
}

void AppAbnormalLogContextMgr::saveArrayLog() {
  plat::Value array = plat::Value::array();
  for (const auto& context : arrayLogContext())
    array.push_back(AppAbnormalLogContext::fields().write(context));
  plat::Error error;
  const std::string text = zxu_jsonRepresentationWithError(array, &error);
  // On failed serialization the index on disk is left as it was rather than overwritten with
  // nothing.
  if (text.empty()) {
    abnormallog_console("异常log数组生成string失败");
    return;
  }
  const std::string path = pathOfLogContextArray();
  if (path.empty() || !plat::AtomicFile::write(path, text))
    abnormallog_console("异常log数组写入失败 {}", path);
}
