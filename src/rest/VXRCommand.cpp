/*
 * Gives commands their default behaviour and takes instant commands through the operation queue.
 * Posting hands the command to VXRCommandHandler, which stores the blocks or the listener in it
 * and asks getOperation() whether it runs as an operation. When the queue runs that operation,
 * main() executes the command and passes result and error to VXRCommandHandler::report, which
 * reads the blocks back from the command.
 */
#include "rest/VXRCommand.h"

#include "rest/VXRCommandHandler.h"
#include "rest/VXRInternalInconsistencyException.h"

plat::Value VXRBaseCommand::executeWithError(plat::Error*) {
  throw VXRInternalInconsistencyException("executeWithError:");
}

VXRBaseCommand::Success VXRBaseCommand::success() const {
  return fields_.get(&Fields::success);
}

void VXRBaseCommand::setSuccess(Success success) {
  fields_.set(&Fields::success, std::move(success));
}

VXRBaseCommand::Failure VXRBaseCommand::failure() const {
  return fields_.get(&Fields::failure);
}

void VXRBaseCommand::setFailure(Failure failure) {
  fields_.set(&Fields::failure, std::move(failure));
}

void VXRRetrieveDataCommand::retrieveDataWithListener(const VXRListDataRetrieveListenerPtr&,
                                                      const plat::Value&, bool) {
  throw VXRInternalInconsistencyException("retrieveDataWithListener:params:isForced:");
}

void VXRRetrieveDataCommand::nextPageWithListener(const VXRListDataRetrieveListenerPtr&) {}

plat::Value VXRRetrieveDataCommand::executeWithError(plat::Error*) {
  // The error parameter stays untouched, so neither it nor the null answer tells whether the
  // retrieval worked.
  retrieveDataWithListener(listener_, params_, isForced_);
  return {};
}

void VXRRetrieveDataCommand::postWithListener(const VXRListDataRetrieveListenerPtr& listener,
                                              const plat::Value& params, bool isForced) {
  // The cast picks the retrieval overload of postCommand; shared_from_this() needs a command that
  // a shared_ptr already owns.
  VXRCommandHandler::postCommand(std::static_pointer_cast<VXRRetrieveDataCommand>(shared_from_this()),
                                 listener, params, isForced);
}

std::shared_ptr<VXRCommandOperation> VXRInstantCommand::getOperation() {
  std::lock_guard lock(operationMutex_);
  auto operation = operation_.lock();
  // An operation that was queued cannot serve again, because addOperation refuses it.
  if (!operation || operation->wasQueued()) {
    operation =
        std::make_shared<VXRCommandOperation>(std::static_pointer_cast<VXRBaseCommand>(shared_from_this()));
    // Held weakly because the operation owns the command; a strong pointer here would keep both
    // alive for good.
    operation_ = operation;
  }
  return operation;
}

void VXRInstantCommand::postWithSuccess(Success success, Failure failure) {
  VXRCommandHandler::postCommand(std::static_pointer_cast<VXRBaseCommand>(shared_from_this()),
                                 std::move(success), std::move(failure));
}

void VXRRequestCommand::postWithSuccess(Success success, Failure failure) {
  VXRCommandHandler::postCommand(std::static_pointer_cast<VXRBaseCommand>(shared_from_this()),
                                 std::move(success), std::move(failure));
}

// The base is built before command_, so the block captures only this and reads command_ when the
// queue runs it.
VXRCommandOperation::VXRCommandOperation(std::shared_ptr<VXRBaseCommand> command)
    : plat::Operation([this] { main(); }), command_(std::move(command)) {}

void VXRCommandOperation::main() {
  if (!command_) return;
  plat::Error error;
  const plat::Value result = command_->executeWithError(&error);
  VXRCommandHandler::report(command_, result, error);
}

VXRCommandOperationManager& VXRCommandOperationManager::sharedInstance() {
  static VXRCommandOperationManager manager;
  return manager;
}

bool VXRCommandOperationManager::addOperation(const std::shared_ptr<VXRCommandOperation>& operation) {
  if (!operation || operation->wasQueued()) return false;
  // Marked before queueing, so a post that arrives while this one waits or runs gets a fresh
  // operation from getOperation().
  operation->markQueued();
  queue_.addOperation(operation);
  return true;
}
