/*
 * Runs commands and tasks on the queue their kind calls for and brings the outcome of all but
 * retrievals back to the main queue. A command carries its own inputs and blocks, so both
 * postCommand forms store them first and execute afterwards. Tasks have no such object: their
 * blocks travel inside the closures, and the priority forms differ only in the queue they give the
 * common postTask.
 */
#include "rest/VXRCommandHandler.h"

void VXRCommandHandler::postCommand(const std::shared_ptr<VXRRetrieveDataCommand>& command,
                                    const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                                    bool isForced) {
  if (!command) return;
  command->setParams(params);
  command->setIsForced(isForced);
  command->setListener(listener);
  command->executeWithError(nullptr);
}

void VXRCommandHandler::report(const std::shared_ptr<VXRBaseCommand>& command, const plat::Value& result,
                               const plat::Error& error) {
  // The capture keeps the command alive until delivery. Its blocks are read only then, so a report
  // calls those set last.
  plat::DispatchQueue::main()->async([command, result, error] {
    if (error) {
      // A failed command reports its failure only, also when it has no failure block.
      if (const auto failure = command->failure()) failure(error);
      return;
    }
    if (const auto success = command->success()) success(result);
  });
}

void VXRCommandHandler::postCommand(const std::shared_ptr<VXRBaseCommand>& command, Success success,
                                    Failure failure) {
  if (!command) return;
  command->setSuccess(std::move(success));
  command->setFailure(std::move(failure));
  // Tested before getOperation(), so a retrieval passed as a base command still runs on this
  // thread; its stored blocks are not called.
  if (const auto retrieval = std::dynamic_pointer_cast<VXRRetrieveDataCommand>(command)) {
    retrieval->executeWithError(nullptr);
    return;
  }
  // Only a command that answers an operation goes to the command queue; the null of the base
  // getOperation() leads on to the global queue.
  if (const auto operation = command->getOperation()) {
    VXRCommandOperationManager::sharedInstance().addOperation(operation);
    return;
  }
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)->async([command] {
    plat::Error error;
    const plat::Value result = command->executeWithError(&error);
    report(command, result, error);
  });
}

void VXRCommandHandler::postTask(Task task, Success success, Failure failure) {
  postTask(std::move(task), plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default),
           std::move(success), std::move(failure));
}

void VXRCommandHandler::postHighPriorityTask(Task task, Success success, Failure failure) {
  postTask(std::move(task), plat::DispatchQueue::global(plat::DispatchQueue::Priority::High),
           std::move(success), std::move(failure));
}

void VXRCommandHandler::postLowPriorityTask(Task task, Success success, Failure failure) {
  postTask(std::move(task), plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low),
           std::move(success), std::move(failure));
}

void VXRCommandHandler::postTask(Task task, const plat::DispatchQueuePtr& queue, Success success,
                                 Failure failure) {
  if (!task || !queue) return;
  queue->async([task = std::move(task), success = std::move(success), failure = std::move(failure)] {
    VXRTaskOutcome outcome = task();
    // A task that answers a default VXRTaskOutcome has no error but a null result, so it counts as
    // failed and the failure block receives an empty error.
    const bool succeeded = !outcome.error && !outcome.result.isNull();
    plat::DispatchQueue::main()->async([outcome = std::move(outcome), succeeded, success, failure] {
      if (succeeded) {
        if (success) success(outcome.result);
      } else if (failure) {
        failure(outcome.error);
      }
    });
  });
}
