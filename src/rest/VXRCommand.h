#pragma once
// Commands: work a screen or a service hands off, with its inputs and its result blocks. The
// command handler decides where each kind runs:
//   - retrieval commands wrap a cache access object and run at once on the caller's thread,
//     reporting through their list listener (never through success or failure);
//   - instant commands run as operations on the shared command operation queue;
//   - every other command (request commands) runs on the default-priority global queue.
// Instant and request commands report on the main queue: the failure block gets the error of a
// failed execution (and the success block is then never called), the success block the result
// of one that succeeded.

#include <functional>
#include <memory>
#include <mutex>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/OperationQueue.h"
#include "rest/VXRListDataRetrieveListener.h"

class VXRCommandOperation;

class VXRICommand {
 public:
  virtual ~VXRICommand() = default;
  // The work; a failure fills the error out-parameter (when one is passed).
  virtual plat::Value executeWithError(plat::Error* error) = 0;
  // The operation that runs the command on the command queue, for commands that have one.
  virtual std::shared_ptr<VXRCommandOperation> getOperation() { return nullptr; }
};

class VXRBaseCommand : public plat::Object, public VXRICommand {
 public:
  using Success = std::function<void(const plat::Value& result)>;
  using Failure = std::function<void(const plat::Error& error)>;

  std::string className() const override { return "VXRBaseCommand"; }
  // Every subclass overrides it; the base raises VXRInternalInconsistencyException.
  plat::Value executeWithError(plat::Error* error) override;

  Success success() const;
  void setSuccess(Success success);
  Failure failure() const;
  void setFailure(Failure failure);

 private:
  struct Fields {
    Success success;
    Failure failure;
  };
  plat::Guarded<Fields> fields_;
};

class VXRRetrieveDataCommand : public VXRBaseCommand {
 public:
  std::string className() const override { return "VXRRetrieveDataCommand"; }
  // The work itself, typically the cache access object's retrieveListDataWithListener with the
  // same three values; the base raises VXRInternalInconsistencyException.
  virtual void retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener,
                                        const plat::Value& params, bool isForced);
  // The next page, for subclasses whose access object pages; the base does nothing.
  virtual void nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener);
  // Runs retrieveDataWithListener with the command's own listener, params and flag; answers null.
  plat::Value executeWithError(plat::Error* error) override;
  // VXRCommandHandler::postCommand with this command.
  void postWithListener(const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                        bool isForced);

  const plat::Value& params() const { return params_; }
  void setParams(plat::Value params) { params_ = std::move(params); }
  bool isForced() const { return isForced_; }
  void setIsForced(bool forced) { isForced_ = forced; }
  const VXRListDataRetrieveListenerPtr& listener() const { return listener_; }
  void setListener(VXRListDataRetrieveListenerPtr listener) { listener_ = std::move(listener); }

 private:
  plat::Value params_;
  bool isForced_ = false;
  VXRListDataRetrieveListenerPtr listener_;
};

class VXRInstantCommand : public VXRBaseCommand {
 public:
  std::string className() const override { return "VXRInstantCommand"; }
  // The operation for the next post: the one made before while it lives and has not been
  // queued, else a new one, so a command can be posted again after it ran. The operation keeps
  // the command until it has run; the command keeps its operation only weakly.
  std::shared_ptr<VXRCommandOperation> getOperation() override;
  void postWithSuccess(Success success, Failure failure);

 private:
  std::mutex operationMutex_;
  std::weak_ptr<VXRCommandOperation> operation_;
};

class VXRRequestCommand : public VXRBaseCommand {
 public:
  std::string className() const override { return "VXRRequestCommand"; }
  void postWithSuccess(Success success, Failure failure);
};

// Runs one command on the command queue and reports its outcome on the main queue.
class VXRCommandOperation : public plat::Operation {
 public:
  explicit VXRCommandOperation(std::shared_ptr<VXRBaseCommand> command);
  const std::shared_ptr<VXRBaseCommand>& command() const { return command_; }
  // What the queue runs: the command's execution, then its report.
  void main();
  bool wasQueued() const { return queued_; }
  void markQueued() { queued_ = true; }

 private:
  std::shared_ptr<VXRBaseCommand> command_;
  std::atomic<bool> queued_{false};
};

class VXRCommandOperationManager {
 public:
  static VXRCommandOperationManager& sharedInstance();
  plat::OperationQueue& operationQueue() { return queue_; }
  // Queues the operation; one that was queued before is not queued again (answers false).
  bool addOperation(const std::shared_ptr<VXRCommandOperation>& operation);

 private:
  VXRCommandOperationManager() = default;
  plat::OperationQueue queue_{"VXRCommandOperationManager"};
};

// A plain result holder some commands answer.
struct VXRRequestResult {
  std::int64_t code = 0;
  std::string msg;
};
