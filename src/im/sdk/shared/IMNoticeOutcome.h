#pragma once
// What applying a system notice came to: the message to keep (with its notice dictionary), or
// nothing when the notice is fully handled, and whether every change it makes to the stores was
// written. A notice whose change was not written is not acknowledged: the server gives it again.

#include <memory>

class IMSMessage;

struct IMNoticeOutcome {
  IMNoticeOutcome(std::shared_ptr<IMSMessage> kept = nullptr, bool allWritten = true)
      : message(std::move(kept)), written(allWritten) {}

  std::shared_ptr<IMSMessage> message;
  bool written = true;
};
