#pragma once
// Keeps a report model alive until its call has ended. The player sends its last watched span and
// the course-progress report as it closes, the quiz saves a final answer as its overlay goes, and a
// document reader reports what was read as it is left; a model released with its screen would
// cancel the call it just started, and a failure that arrives after the screen is gone would find
// nobody to keep the report for later. The model is let go on
// the main queue after its call reached a final state (or left the queue unreported), never
// inside the report that ended it. Main thread only.

#include <cstddef>
#include <memory>

#include "appframework/Message.h"
#include "appframework/Model.h"

class StudyReportKeeper {
 public:
  static void keep(std::shared_ptr<appfw::Model> model, const std::shared_ptr<appfw::Message>& call);
  // Lets go, at the next turn of the main queue, of the models whose calls have ended.
  static void releaseFinishedLater();
  // Models still held.
  static std::size_t count();

 private:
  static void releaseFinished();
  static void reset();
};
