/*
 * Turns requests into queued archives and uploads them one after another. Public requests hop to
 * the serial queue through async(), where trySendLog() starts a run, sendLog() hands the front
 * context to the sender, and processSendLog() removes it and continues, or records the failure and
 * stops. The store and the running upload meet only by logId, so an entry may vanish while its
 * archive is in transit, and the completion has to check for that. Settings are guarded separately
 * because they are read and written outside the queue too.
 */
#include "social/appsetting/abnormallog/AppAbnormalLogMgr.h"

#include <filesystem>
#include <mutex>

#include "container/KQPComponentBase.h"
#include "contentservice/CSLog.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/ResetRegistry.h"
#include "social/appsetting/abnormallog/AppAbnormalLogConsole.h"
#include "social/appsetting/abnormallog/AppAbnormalLogContextMgr.h"
#include "social/appsetting/abnormallog/AppAbnormalLogEnvironment.h"
#include "social/appsetting/abnormallog/AppAbnormalLogSender.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace fs = std::filesystem;

namespace {

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<AppAbnormalLogMgr>& instance() {
  static std::shared_ptr<AppAbnormalLogMgr> manager;
  return manager;
}

}  // namespace

std::shared_ptr<AppAbnormalLogMgr> AppAbnormalLogMgr::sharedInstance() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<AppAbnormalLogMgr>();
    plat::ResetRegistry::addOnce<&AppAbnormalLogMgr::resetShared>();
    // These two calls cannot move into the constructor: async() relies on weak_from_this(), which
    // yields nothing until make_shared has handed over ownership, so the step would be dropped.
    instance()->configLogContextMgr();
    instance()->configLogSender();
  }
  return instance();
}

// The pointer is moved out under the lock and the wait happens after it is released, so a step
// that asks for sharedInstance() meanwhile does not deadlock. Holding "gone" keeps the manager
// alive, and with it the weak references of the pending steps.
void AppAbnormalLogMgr::resetShared() {
  std::shared_ptr<AppAbnormalLogMgr> gone;
  {
    std::lock_guard lock(instanceMutex());
    gone = std::move(instance());
  }
  // What the old manager still had queued runs out before the next test's state is made.
  if (gone) gone->queue_->sync([] {});
}

AppAbnormalLogMgr::AppAbnormalLogMgr()
    : queue_(plat::DispatchQueue::serial(kQueueLabel)),
      store_(AppAbnormalLogContextMgr::sharedInstance()),
      sender_(AppAbnormalLogSender::sharedInstance()) {}

AppAbnormalLogMgr::~AppAbnormalLogMgr() = default;

// The step holds the manager weakly, so queued work does not prolong its life. If the manager is
// gone when the step's turn comes, the step is skipped and its feedback or answer is not called.
void AppAbnormalLogMgr::async(std::function<void(AppAbnormalLogMgr&)> step) {
  std::weak_ptr<AppAbnormalLogMgr> weak = weak_from_this();
  queue_->async([weak, step = std::move(step)] {
    if (auto self = weak.lock()) step(*self);
  });
}

void AppAbnormalLogMgr::callFeedback(const Feedback& feedback, bool sended, bool successfully,
                                     std::string message) {
  if (!feedback) return;
  plat::DispatchQueue::main()->async([feedback, sended, successfully, message = std::move(message)] {
    feedback(sended, successfully, message);
  });
}

// The setting changes at once, while the store learns of it in a queued step. Requests made after
// this call from the same thread run behind that step and find the store configured.
void AppAbnormalLogMgr::setFolderPathOfData(std::string folder) {
  settings_.set(&Settings::folder, std::move(folder));
  configLogContextMgr();
}

// Without a translation block the key itself is the text, for example "Uploading".
std::string AppAbnormalLogMgr::translateToLocalizedString(const std::string& key) const {
  const LocalizedString block = settings_.get(&Settings::localizedString);
  return block ? block(key) : key;
}

bool AppAbnormalLogMgr::isSendingLog() const {
  return sender_->isSending();
}

AppAbnormalLogRTEnv AppAbnormalLogMgr::logRunTimeEnv(const AppAbnormalLog& log) const {
  return AppAbnormalLogRTEnv{archivePath(folderPathOfData(), log.logFileName)};
}

// The name comes from the index file and is joined to a path that is later read and deleted, so it
// must be a single component. The empty result makes existLogFile false and removeLogFile do
// nothing but log.
std::string AppAbnormalLogMgr::archivePath(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || !ZXUSandbox::isValidComponent(name)) return {};
  return (fs::path(folder) / name).string();
}

void AppAbnormalLogMgr::configLogContextMgr() {
  // The store is touched only on the serial queue.
  async([](AppAbnormalLogMgr& self) {
    self.store_->setFolderPathOfLogContextSave(self.folderPathOfData());
    std::weak_ptr<AppAbnormalLogMgr> weak = self.weak_from_this();
    // The block is kept by the store, which the manager owns; a strong capture would form a cycle
    // and neither would be freed.
    self.store_->setLogRunTimeEnv([weak](const AppAbnormalLog& log) {
      auto manager = weak.lock();
      return manager ? manager->logRunTimeEnv(log) : AppAbnormalLogRTEnv{};
    });
  });
}

void AppAbnormalLogMgr::configLogSender() {
  sender_->setQueueOfCtrlOp(queue_);
  sender_->setQueueOfNetOp(plat::DispatchQueue::global());
  sender_->setBaseURLOfServerInterface(
      AppAbnormalLogEnvironment::baseAddressOfEnvironment(KQPComponentBase::getEnvironmnent()));
  // The service's calls carry the signed-in user's MAC header, like every service host's.
  std::weak_ptr<AppAbnormalLogSender> sender = sender_;
  // The address is looked up each time the source is asked, so it follows the sender's current
  // setting. An environment without an address, or a sender that is gone, contributes no host.
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [sender] {
    auto s = sender.lock();
    const std::string base = s ? s->baseURLOfServerInterface() : std::string();
    return base.empty() ? std::vector<std::string>{} : std::vector<std::string>{base};
  });
}

void AppAbnormalLogMgr::saveSendLogRequest(const AppAbnormalLogSendRequest& request, Feedback feedback) {
  async([request, feedback = std::move(feedback)](AppAbnormalLogMgr& self) {
    self.saveSendLogRequestOnQueue(request, feedback);
  });
}

void AppAbnormalLogMgr::triggerSendLogTask(Feedback feedback) {
  async([feedback = std::move(feedback)](AppAbnormalLogMgr& self) { self.trySendLog(feedback); });
}

void AppAbnormalLogMgr::queryIsSending(Answer answer) {
  async([answer = std::move(answer)](AppAbnormalLogMgr& self) {
    const bool sending = self.isSendingLog();
    plat::DispatchQueue::main()->async([answer, sending] {
      if (answer) answer(sending);
    });
  });
}

// With a and b queued and a in transit the answer is true because of b; with a alone it is false.
// When nothing is in transit, any queued entry counts.
void AppAbnormalLogMgr::queryExistNotSendedLog(Answer answer) {
  async([answer = std::move(answer)](AppAbnormalLogMgr& self) {
    const auto inTransit = self.sender_->sendingLog();
    bool waiting = false;
    for (const auto& context : self.store_->arrayLogContext())
      if (!inTransit || context.log.logId != inTransit->logId) waiting = true;
    plat::DispatchQueue::main()->async([answer, waiting] {
      if (answer) answer(waiting);
    });
  });
}

void AppAbnormalLogMgr::saveSendLogRequestOnQueue(const AppAbnormalLogSendRequest& request,
                                                  const Feedback& feedback) {
  const std::string folder = folderPathOfData();
  if (folder.empty()) {
    // Packing removes the log folder: without a place for the archive the logs would be lost.
    abnormallog_console("未设置log上传的数据目录，不压缩log");
    callFeedback(feedback, true, false, translateToLocalizedString("LogUploadFail"));
    return;
  }
  // Refused before compression, so the rolled logs stay where they are for a later request. With
  // abandonOldLog the request goes on even during an upload.
  if (!request.abandonOldLog && isSendingLog()) {
    abnormallog_console("未要求放弃旧数据，而又处于发送中，则略过这次log上传请求");
    callFeedback(feedback, false, false, translateToLocalizedString("Uploading"));
    return;
  }

  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = ZXULog::compressLogFileWithResultPath(folder);
  std::string failure;
  std::string fileName;
  // The added slash makes this a test for a whole directory name: for the folder "/d/logs",
  // "/d/logs/a" passes and "/d/logs2/a" does not.
  if (path.rfind(folder + "/", 0) != 0) {
    failure = "ZXULog 生成的log file，并没有放在指定的路径上";
  } else if (!fs::exists(path, ec)) {
    failure = "根据 ZXULog 给的 生成的log file的path, 没找到log";
  } else if (fs::is_directory(path, ec)) {
    failure = "根据 ZXULog 给的 生成的log file的path, 发现它是一个目录";
  } else {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
      failure = "ZXULog 生成的log file的路径，解析不出文件名";
    else
      fileName = path.substr(slash + 1);
  }
  if (failure.empty()) {
    saveSendLogRequest(request, fileName);
  } else {
    abnormallog_console("{}", failure);
    // An archive that cannot be queued would lie in the folder for ever, referred to by nothing.
    if (!path.empty() && fs::is_regular_file(path, ec) && fs::remove(path, ec))
      abnormallog_console("删除不能入队的log文件 {}", path);
  }
  // Runs even when packing failed, so archives queued earlier still get their chance. If an
  // abandoned upload is still running, the new archive is queued by now and the caller is told
  // "Uploading".
  trySendLog(feedback);
}

void AppAbnormalLogMgr::saveSendLogRequest(const AppAbnormalLogSendRequest& request,
                                           const std::string& logFileName) {
  AppAbnormalLog log;
  log.logId = CSLog::newUUID();
  log.logFileName = logFileName;
  if (request.abandonOldLog) {
    const auto inTransit = sender_->sendingLog();
    // Walks a copy from allLog(), since removeLog erases from the live queue. The new log is added
    // after the loop and is thus not discarded with the old ones.
    for (const auto& queued : store_->allLog()) {
      // The running upload still reads its archive: only its index entry goes.
      const bool reading = inTransit && inTransit->logId == queued.logId;
      store_->removeLog(queued, !reading);
    }
  }
  store_->addLog(log);
}

void AppAbnormalLogMgr::trySendLog(const Feedback& feedback) {
  if (isSendingLog()) {
    callFeedback(feedback, false, false, translateToLocalizedString("Uploading"));
    return;
  }
  sendLog(feedback, true);
}

// byManual is true only for the first archive of a run. If a, b and c are queued and all succeed,
// only a gives feedback; a failure of b would still be reported.
void AppAbnormalLogMgr::sendLog(const Feedback& feedback, bool byManual) {
  const auto next = store_->nextLogContextForSend();
  if (!next) {
    abnormallog_console("sendLog return (没有待传的log)");
    return;
  }
  // Shared by both callbacks, so the message id stored by the first is still there for the second.
  // It is a snapshot of the queue entry, including the failure count from which the next one is
  // derived.
  auto context = std::make_shared<AppAbnormalLogContext>(*next);
  std::weak_ptr<AppAbnormalLogMgr> weak = weak_from_this();
  sender_->sendAbnormalLog(
      context->log, context->localEnv, logRunTimeEnv(context->log),
      [weak, context](const AppAbnormalLog& log) {
        auto self = weak.lock();
        if (!self) return;
        context->log = log;
        // Only a context still queued takes the new message id: a discarded one stays gone.
        self->store_->replaceLogContext(*context);
      },
      [weak, context, feedback, byManual](const AppAbnormalLog& log, bool success) {
        auto self = weak.lock();
        if (!self) return;
        context->log = log;
        self->processSendLog(*context, success, feedback, byManual);
      });
}

void AppAbnormalLogMgr::processSendLog(AppAbnormalLogContext context, bool success, const Feedback& feedback,
                                       bool byManual) {
  if (success) {
    abnormallog_console("上传log成功 {}", context.log.logId);
    // Also deletes the file of a log discarded during the upload: removeLog then falls back to the
    // name in the log passed in.
    store_->removeLog(context.log, true);
    if (byManual) callFeedback(feedback, true, true, "");
    sendLog(feedback, false);
    return;
  }
  // Must come before saveLogContext, which would append the discarded log again. The file was
  // spared at discard time because the upload was reading it, so it is deleted here. The run ends
  // without feedback, and whatever is queued waits for the next request.
  if (!store_->existLog(context.log)) {
    abnormallog_console("上传log失败  {}，返回后，发现已经被废弃", context.log.logId);
    store_->removeLog(context.log, true);
    return;
  }
  // Raised on the copy and stored by saveLogContext below: a first failure turns 0 into 1.
  context.uploadFailCount += 1;
  if (store_->existLogFile(context.log)) {
    store_->logContextCanBeAbandoned(context);
    abnormallog_console("上传log失败 {}，返回后，更新log", context.log.logId);
    store_->saveLogContext(context);
  } else {
    abnormallog_console("上传log失败 发现log文件找不着 {} 直接按存档算", context.log.logId);
    // Without its file the entry could not be uploaded, and staying at the front it would hold up
    // the archives behind it. Only the index entry is dropped.
    store_->archivesLog(context.log);
  }
  callFeedback(feedback, true, false, translateToLocalizedString("LogUploadFail"));
}
