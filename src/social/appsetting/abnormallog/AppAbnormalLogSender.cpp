/*
 * Drives a log archive through voucher, upload and feedback, chaining the steps with callbacks.
 * Each step runs its blocking server call through onNet() and hands the outcome back through
 * toCtrl(), where the next step is started. sendAbnormalLog() shares one mutable log and one
 * remote record between the steps, so what an earlier step learns reaches the feedback. The
 * guarded state holds the queues, the base address and the log in transit, which requestUpload()
 * sets and feedbackUpload() clears.
 */
#include "social/appsetting/abnormallog/AppAbnormalLogSender.h"

#include <filesystem>
#include <mutex>

#include "contentservice/CSDentry.h"
#include "platform/base/ResetRegistry.h"
#include "social/appsetting/abnormallog/AppAbnormalLogConsole.h"
#include "social/appsetting/abnormallog/AppAbnormalLogDaos.h"

namespace {

// A function-local static exists from its first use, so the lock is ready even when another
// static's initialisation asks for the sender.
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<AppAbnormalLogSender>& instance() {
  static std::shared_ptr<AppAbnormalLogSender> sender;
  return sender;
}

plat::Error senderError(long long code, const std::string& description) {
  return plat::Error::withDescription(AppAbnormalLogSender::kErrorDomain, code, description);
}

}  // namespace

// Creation and reset take the same mutex, so two threads asking at once get the same sender.
std::shared_ptr<AppAbnormalLogSender> AppAbnormalLogSender::sharedInstance() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<AppAbnormalLogSender>();
    plat::ResetRegistry::addOnce<&AppAbnormalLogSender::resetShared>();
  }
  return instance();
}

// Drops only the shared reference: a caller still holding the pointer keeps the old sender alive.
// The next sharedInstance() makes a new one without queues or base address, which must then be
// configured again.
void AppAbnormalLogSender::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

// The warning does not change the address; it is stored as given. The paths handed to post() begin
// with "/", so the base is expected to end without one.
void AppAbnormalLogSender::setBaseURLOfNetOp(std::string url) {
  if (!url.empty() && url.back() == '/')
    abnormallog_console("注意：AppAbnormalLogSender baseURLOfServerInterface 结尾出现了/");
  setBaseURLOfServerInterface(std::move(url));
}

// Falls back to a global queue when none is set. If the sender is gone before the work starts, the
// work is dropped and none of its callbacks run. The sender must be owned by a shared_ptr,
// otherwise the weak pointer is empty from the start.
void AppAbnormalLogSender::onNet(std::function<void(AppAbnormalLogSender&)> work) {
  auto net = queueOfNetOp();
  if (!net) net = plat::DispatchQueue::global();
  std::weak_ptr<AppAbnormalLogSender> weak = weak_from_this();
  net->async([weak, work = std::move(work)] {
    if (auto self = weak.lock()) work(*self);
  });
}

// A synchronous dispatch to the serial queue one is already on would deadlock, hence the direct
// call. With no control queue set, the result runs on the calling thread. Either way it has
// finished on return, which lets callers capture their locals by reference.
void AppAbnormalLogSender::toCtrl(const std::function<void()>& result) const {
  const auto ctrl = queueOfCtrlOp();
  if (!ctrl || plat::DispatchQueue::current() == ctrl)
    result();
  else
    ctrl->sync(result);
}

void AppAbnormalLogSender::sendAbnormalLog(const AppAbnormalLog& log, const AppAbnormalLogLocalEnv& localEnv,
                                           const AppAbnormalLogRTEnv& runTimeEnv, UpdateBlock update,
                                           CompleteBlock complete) {
  // The log travels through the steps in one place, so a message id found by the voucher is the
  // one the feedback and the completion see.
  auto current = std::make_shared<AppAbnormalLog>(log);
  std::weak_ptr<AppAbnormalLogSender> weak = weak_from_this();
  // Success and failure both end here. The completion runs whether or not the feedback call
  // succeeds, and its flag tells only whether the archive was uploaded.
  auto finish = [weak, current, complete](bool uploaded, std::shared_ptr<AppAbnormalLogRemoteEnv> remote,
                                          std::optional<std::string> desc) {
    auto self = weak.lock();
    if (!self) return;
    auto done = [current, complete, uploaded] {
      if (complete) complete(*current, uploaded);
    };
    self->feedbackUpload(
        *current, uploaded, std::move(remote), std::move(desc), [done](const std::string&) { done(); },
        [done] { done(); });
  };

  requestUpload(
      *current, localEnv,
      [weak, current, update, runTimeEnv, finish](const AppAbnormalLogRemoteEnv& received) {
        auto self = weak.lock();
        if (!self) return;
        // The update block runs only when the id changes, so the caller can record it before the
        // upload starts: "" then "m1" updates, "m1" then "m1" does not, "m1" then "m2" updates.
        if (current->str_msgId.empty()) {
          current->str_msgId = received.msg_id;
          abnormallog_console("申请cs认证, 得到上传msg_id：{}", current->str_msgId);
          if (update) update(*current);
        } else if (current->str_msgId != received.msg_id) {
          abnormallog_console("申请cs认证前后，msg_id发生变化 {} -> {}", current->str_msgId, received.msg_id);
          current->str_msgId = received.msg_id;
          if (update) update(*current);
        }
        // Shared rather than copied, because upload() writes the final path and name into it and
        // the feedback reads them afterwards.
        auto remote = std::make_shared<AppAbnormalLogRemoteEnv>(received);
        self->upload(
            *current, remote, runTimeEnv, [finish, remote] { finish(true, remote, std::string()); },
            [finish, remote](const std::string& why) { finish(false, remote, why); });
      },
      [finish] { finish(false, nullptr, std::string(kVoucherFailure)); });
}

void AppAbnormalLogSender::requestUpload(const AppAbnormalLog& log, const AppAbnormalLogLocalEnv& localEnv,
                                         std::function<void(const AppAbnormalLogRemoteEnv&)> success,
                                         std::function<void()> fail) {
  // Set before the work is queued, so isSending() is true as soon as this returns. sendingLog()
  // keeps this copy; an id from the voucher is not written into it.
  state_.set(&State::logForSend, log);
  onNet([log, localEnv, success = std::move(success), fail = std::move(fail)](AppAbnormalLogSender& self) {
    plat::Error error;
    const auto voucher = self.callServer_requestUpload(log, localEnv, &error);
    self.toCtrl([&] {
      if (!voucher) {
        if (fail) fail();
        return;
      }
      AppAbnormalLogRemoteEnv remote;
      remote.contentService_name = voucher->file_name;
      remote.contentService_path = voucher->path;
      remote.contentService_session = voucher->session;
      remote.msg_id = voucher->msg_id;
      // The session stays out of this line because it is a credential.
      abnormallog_console("申请cs认证成功 path({}) name({})", remote.contentService_path,
                          remote.contentService_name);
      if (success) success(remote);
    });
  });
}

void AppAbnormalLogSender::upload(const AppAbnormalLog& log,
                                  std::shared_ptr<AppAbnormalLogRemoteEnv> remoteEnv,
                                  const AppAbnormalLogRTEnv& runTimeEnv, std::function<void()> success,
                                  std::function<void(const std::string&)> fail) {
  // The error_code overload does not throw on a file system error; it returns false, and the
  // archive counts as missing. This check runs on the caller's thread, so its failure arrives
  // before upload() returns.
  std::error_code ec;
  if (runTimeEnv.logFilePath.empty() || !std::filesystem::exists(runTimeEnv.logFilePath, ec)) {
    if (fail) fail(kMissingArchive);
    return;
  }
  onNet([log, remoteEnv, runTimeEnv, success = std::move(success),
         fail = std::move(fail)](AppAbnormalLogSender& self) {
    abnormallog_console("开始上传log path({}) name({})", remoteEnv->contentService_path,
                        remoteEnv->contentService_name);
    plat::Error error;
    const auto entry = self.callServer_upload(log, *remoteEnv, runTimeEnv, &error);
    self.toCtrl([&] {
      if (!entry) {
        if (fail) fail(error.localizedDescription());
        return;
      }
      abnormallog_console("upload successfully: path({}) name({})", entry->path, entry->name);
      // The entry returned by the upload replaces the voucher's values, so the feedback names
      // where the archive actually lies.
      remoteEnv->contentService_path = entry->path;
      remoteEnv->contentService_name = entry->name;
      if (success) success();
    });
  });
}

void AppAbnormalLogSender::feedbackUpload(const AppAbnormalLog& log, bool success,
                                          std::shared_ptr<AppAbnormalLogRemoteEnv> remoteEnv,
                                          std::optional<std::string> desc,
                                          std::function<void(const std::string&)> succeeded,
                                          std::function<void()> fail) {
  onNet([log, success, remoteEnv, desc, succeeded = std::move(succeeded),
         fail = std::move(fail)](AppAbnormalLogSender& self) {
    // The server call takes a modifiable log, while the captured one is const inside this lambda.
    AppAbnormalLog sent = log;
    plat::Error error;
    const auto result = self.callServer_feedbackUpload(sent, success, remoteEnv.get(), desc, &error);
    self.toCtrl([&] {
      // Cleared for either outcome and before the callbacks, so a completion block already sees
      // isSending() as false and can start the next log.
      self.state_.set(&State::logForSend, std::nullopt);
      if (result) {
        if (succeeded) succeeded(result->msg);
      } else if (fail) {
        fail();
      }
    });
  });
}

plat::Value AppAbnormalLogSender::voucherBody(const AppAbnormalLog& log,
                                              const AppAbnormalLogLocalEnv& localEnv) {
  plat::Value body = plat::Value::dictionary({{"os_ver", localEnv.os_ver},
                                              {"network_type", localEnv.network_type},
                                              {"model", localEnv.model},
                                              {"platform_type", "ios"},
                                              {"time", localEnv.time},
                                              {"imei", ""}});
  // The key is left out, not sent empty, while no id is known; a retry of a log that has one names
  // the same message again.
  if (!log.str_msgId.empty()) body.set("msg_id", log.str_msgId);
  return body;
}

// A null remote record becomes an empty path and an absent description an empty message, so the
// four keys are present in every body.
plat::Value AppAbnormalLogSender::feedbackBody(const AppAbnormalLog& log, bool success,
                                               const AppAbnormalLogRemoteEnv* remoteEnv,
                                               const std::optional<std::string>& desc) {
  return plat::Value::dictionary({{"msg_id", log.str_msgId},
                                  {"success", success},
                                  {"path", remoteEnv ? remoteEnv->contentService_path : std::string()},
                                  {"msg", desc.value_or("")}});
}

// A null value means failure to the callers, with the reason in `error`. That is why a success
// without a body is turned into an empty dictionary at the end.
plat::Value AppAbnormalLogSender::post(const char* path, const plat::Value& body, plat::Error* error) const {
  const std::string base = baseURLOfServerInterface();
  if (base.empty()) {
    plat::setError(error, senderError(kErrorNoService, "no log-collection service is configured"));
    return {};
  }
  auto dao = std::make_shared<AppAbnormalLogServiceDao>(path);
  dao->baseURL = base;
  plat::Error failure;
  // The service answers with an object whose members each call reads (none: no members).
  static const AnswerDeclaration declared =
      ModelClass::orNoBody(ModelClass::shape("log service answer", AnswerRoot::Object));
  plat::Value answer = dao->post(body, plat::Value(), declared, &failure);
  // The error's domain decides, not the answer: a null answer alone can still be a success.
  if (!failure.domain.empty()) {
    plat::setError(error, std::move(failure));
    return {};
  }
  // A success without a body is an answer without members.
  return answer.isNull() ? plat::Value::dictionary() : answer;
}

// An empty result has two causes, told apart by `error`: the call failed and post() filled it in,
// or the answer did not fit the field table and it gets kErrorBadAnswer.
std::optional<AppAbnormalLogUploadVoucher> AppAbnormalLogSender::callServer_requestUpload(
    const AppAbnormalLog& log, const AppAbnormalLogLocalEnv& localEnv, plat::Error* error) {
  const plat::Value body = voucherBody(log, localEnv);
  abnormallog_console("cssession post :{}", body.description());
  const plat::Value answer = post("/oqxlog/cssession", body, error);
  if (answer.isNull()) return std::nullopt;
  auto voucher = AppAbnormalLogUploadVoucher::fields().fromJSON(answer);
  if (!voucher) plat::setError(error, senderError(kErrorBadAnswer, "the voucher answer cannot be read"));
  return voucher;
}

// The voucher's path and name say where the archive goes and its session authorises the transfer.
// The log itself is not consulted.
std::shared_ptr<CSDentry> AppAbnormalLogSender::callServer_upload(const AppAbnormalLog&,
                                                                  const AppAbnormalLogRemoteEnv& remoteEnv,
                                                                  const AppAbnormalLogRTEnv& runTimeEnv,
                                                                  plat::Error* error) {
  CSDentry entry;
  entry.path = remoteEnv.contentService_path;
  entry.name = remoteEnv.contentService_name;
  return entry.upload(runTimeEnv.logFilePath, nullptr, remoteEnv.contentService_session, error);
}

std::optional<AppAbnormalLogUploadFeedbackResult> AppAbnormalLogSender::callServer_feedbackUpload(
    AppAbnormalLog& log, bool success, const AppAbnormalLogRemoteEnv* remoteEnv,
    const std::optional<std::string>& desc, plat::Error* error) {
  if (log.str_msgId.empty()) {
    log.str_msgId.clear();
    abnormallog_console("before feedback msgId is invalid");
  }
  // A log without an id is still reported, with an empty "msg_id"; after a failed first voucher
  // request this is the normal case.
  const plat::Value body = feedbackBody(log, success, remoteEnv, desc);
  abnormallog_console("feedback post :{}", body.description());
  const plat::Value answer = post("/oqxlog/feedback", body, error);
  if (answer.isNull()) return std::nullopt;
  auto result = AppAbnormalLogUploadFeedbackResult::fields().fromJSON(answer);
  if (!result) plat::setError(error, senderError(kErrorBadAnswer, "the feedback answer cannot be read"));
  return result;
}
