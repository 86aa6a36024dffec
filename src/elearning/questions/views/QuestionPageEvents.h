#pragma once
// How the question engine's events ("jwuizModelEvent") show on the question page, for every
// screen that answers questions on it: the reloads, the explanations, the marks of selected and
// right options, the verdicts and the wait message. What an event asks of the screen itself (the
// answer to keep on "updateAnswer") stays the screen's.

#include <functional>
#include <string>

#include "platform/base/Value.h"

class JWQuestionModel;
class JWQuestionScrollView;

namespace question_page {

// An event's name (empty when it has none) and its first two parameters.
struct EngineEvent {
  std::string name;
  plat::Value first;
  plat::Value second;
};
EngineEvent readEngineEvent(const plat::Value& userInfo);

// Shows the event on the page; "showWaitView" goes to `showMessage`. The current answer's marks
// are handed back to the engine as they are set. Events the page does not show change nothing.
void showEngineEvent(const EngineEvent& event, JWQuestionModel& engine, JWQuestionScrollView& page,
                     const std::function<void(const std::string&)>& showMessage);

}  // namespace question_page
