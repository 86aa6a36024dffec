#pragma once
// Uploads one queued log archive in three calls: a voucher from the log-collection service
// ("cssession"), the archive to the content service with that voucher, and the outcome back to
// the service ("feedback"). The log is in transit (isSending) from the voucher request until the
// feedback call has ended; every sequence ends with a feedback call, so every path clears it.
//
// Server calls are synchronous and run on queueOfNetOp; every result is handed to queueOfCtrlOp
// with a synchronous dispatch, so the success, failure, update and completion blocks all run on
// the control queue (the manager's serial queue), in order, while the network queue waits.
// Without a base address nothing is sent: each call fails at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/appsetting/abnormallog/AppAbnormalLogModels.h"

class CSDentry;

class AppAbnormalLogSender : public std::enable_shared_from_this<AppAbnormalLogSender> {
 public:
  using UpdateBlock = std::function<void(const AppAbnormalLog& log)>;
  using CompleteBlock = std::function<void(const AppAbnormalLog& log, bool success)>;

  static constexpr const char* kErrorDomain = "AppAbnormalLogSenderErrorDomain";
  static constexpr long long kErrorNoService = 1;
  static constexpr long long kErrorBadAnswer = 2;
  static constexpr const char* kVoucherFailure = "“获取上传CS服务认证”接口（cssession）失败";
  static constexpr const char* kMissingArchive = "log文件丢失";

  static std::shared_ptr<AppAbnormalLogSender> sharedInstance();
  static void resetShared();

  plat::DispatchQueuePtr queueOfNetOp() const { return state_.get(&State::net); }
  void setQueueOfNetOp(plat::DispatchQueuePtr queue) { state_.set(&State::net, std::move(queue)); }
  plat::DispatchQueuePtr queueOfCtrlOp() const { return state_.get(&State::ctrl); }
  void setQueueOfCtrlOp(plat::DispatchQueuePtr queue) { state_.set(&State::ctrl, std::move(queue)); }
  std::string baseURLOfServerInterface() const { return state_.get(&State::baseURL); }
  void setBaseURLOfServerInterface(std::string url) { state_.set(&State::baseURL, std::move(url)); }
  // The same, with a console warning for a trailing "/".
  void setBaseURLOfNetOp(std::string url);

  bool isSending() const { return state_.get(&State::logForSend).has_value(); }
  std::optional<AppAbnormalLog> sendingLog() const { return state_.get(&State::logForSend); }

  // The whole sequence; called on the control queue.
  void sendAbnormalLog(const AppAbnormalLog& log, const AppAbnormalLogLocalEnv& localEnv,
                       const AppAbnormalLogRTEnv& runTimeEnv, UpdateBlock update, CompleteBlock complete);

  // The steps, each answering on the control queue.
  void requestUpload(const AppAbnormalLog& log, const AppAbnormalLogLocalEnv& localEnv,
                     std::function<void(const AppAbnormalLogRemoteEnv&)> success, std::function<void()> fail);
  void upload(const AppAbnormalLog& log, std::shared_ptr<AppAbnormalLogRemoteEnv> remoteEnv,
              const AppAbnormalLogRTEnv& runTimeEnv, std::function<void()> success,
              std::function<void(const std::string&)> fail);
  void feedbackUpload(const AppAbnormalLog& log, bool success,
                      std::shared_ptr<AppAbnormalLogRemoteEnv> remoteEnv, std::optional<std::string> desc,
                      std::function<void(const std::string&)> succeeded, std::function<void()> fail);

  // The synchronous calls (never on the main thread).
  std::optional<AppAbnormalLogUploadVoucher> callServer_requestUpload(const AppAbnormalLog& log,
                                                                      const AppAbnormalLogLocalEnv& localEnv,
                                                                      plat::Error* error = nullptr);
  std::shared_ptr<CSDentry> callServer_upload(const AppAbnormalLog& log,
                                              const AppAbnormalLogRemoteEnv& remoteEnv,
                                              const AppAbnormalLogRTEnv& runTimeEnv,
                                              plat::Error* error = nullptr);
  std::optional<AppAbnormalLogUploadFeedbackResult> callServer_feedbackUpload(
      AppAbnormalLog& log, bool success, const AppAbnormalLogRemoteEnv* remoteEnv,
      const std::optional<std::string>& desc, plat::Error* error = nullptr);

  // The request bodies as sent.
  static plat::Value voucherBody(const AppAbnormalLog& log, const AppAbnormalLogLocalEnv& localEnv);
  static plat::Value feedbackBody(const AppAbnormalLog& log, bool success,
                                  const AppAbnormalLogRemoteEnv* remoteEnv,
                                  const std::optional<std::string>& desc);

 private:
  struct State {
    plat::DispatchQueuePtr net;
    plat::DispatchQueuePtr ctrl;
    std::string baseURL;
    std::optional<AppAbnormalLog> logForSend;
  };
  // Runs `work` on the network queue, holding the sender weakly.
  void onNet(std::function<void(AppAbnormalLogSender&)> work);
  // Hands `result` to the control queue and waits for it (directly when already there).
  void toCtrl(const std::function<void()>& result) const;
  plat::Value post(const char* path, const plat::Value& body, plat::Error* error) const;

  plat::Guarded<State> state_;
};
