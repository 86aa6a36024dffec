#pragma once
// Where commands and tasks run (see VXRCommand.h), and the page delegate that forwards to it.
//
// A task answers a result or an error. A result goes to the success block, an error (or an
// empty result) to the failure block, each on the main queue; a success never reaches the
// failure block nor the other way round.

#include <functional>
#include <memory>
#include <variant>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "rest/VXRCommand.h"

// What a task answers: a result (null counts as none) or an error.
struct VXRTaskOutcome {
  VXRTaskOutcome() = default;
  VXRTaskOutcome(plat::Value value) : result(std::move(value)) {}
  VXRTaskOutcome(plat::Error failed) : error(std::move(failed)) {}
  VXRTaskOutcome(const char* text) : result(text) {}
  plat::Value result;
  plat::Error error;
};

class VXRCommandHandler {
 public:
  using Task = std::function<VXRTaskOutcome()>;
  using Success = VXRBaseCommand::Success;
  using Failure = VXRBaseCommand::Failure;

  // Sets the command's params, flag and listener and runs it at once on the caller's thread.
  static void postCommand(const std::shared_ptr<VXRRetrieveDataCommand>& command,
                          const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                          bool isForced);
  // Stores the blocks in the command, then runs it where its kind runs.
  static void postCommand(const std::shared_ptr<VXRBaseCommand>& command, Success success, Failure failure);

  static void postTask(Task task, Success success, Failure failure);
  static void postHighPriorityTask(Task task, Success success, Failure failure);
  static void postLowPriorityTask(Task task, Success success, Failure failure);
  // Nothing happens without a task or a queue.
  static void postTask(Task task, const plat::DispatchQueuePtr& queue, Success success, Failure failure);

  // The report of an executed command on the main queue.
  static void report(const std::shared_ptr<VXRBaseCommand>& command, const plat::Value& result,
                     const plat::Error& error);
};

// Forwards commands of a page to the handler; the hooks are for subclasses.
class VXRPageDeleagate : public plat::Object {
 public:
  std::string className() const override { return "VXRPageDeleagate"; }
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onStop() {}
  void postCommand(const std::shared_ptr<VXRBaseCommand>& command, VXRCommandHandler::Success success,
                   VXRCommandHandler::Failure failure) {
    VXRCommandHandler::postCommand(command, std::move(success), std::move(failure));
  }
  void postCommand(const std::shared_ptr<VXRRetrieveDataCommand>& command,
                   const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params, bool isForced) {
    VXRCommandHandler::postCommand(command, listener, params, isForced);
  }
  const std::shared_ptr<plat::Object>& target() const { return target_; }
  void setTarget(std::shared_ptr<plat::Object> target) { target_ = std::move(target); }

 private:
  std::shared_ptr<plat::Object> target_;
};
