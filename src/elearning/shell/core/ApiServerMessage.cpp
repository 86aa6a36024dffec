/*
 * Narrows a report to its routine, then that routine's response to ResponeErrorMsg; a miss at
 * either step yields nothing, not empty text.
 */
#include "elearning/shell/core/ApiServerMessage.h"

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/ResponeErrorMsg.h"

std::optional<std::string> apiServerMessage(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return std::nullopt;
  const auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine->respone());
  if (!error) return std::nullopt;
  return error->_m().stringValue();
}
