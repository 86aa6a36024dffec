#pragma once
// The longest texts a learner sends the e-learning servers, counted in UTF-16 units as every
// counter of the module counts: a note, and an answer or a reply, 2000; a question 100; a search
// 50. A text past its limit is never sent: the screens say so in the module's own words before
// sending, and the models that send refuse it too, whichever screen it came from, telling their
// observers (past the servers' limits a text would come back as a transport error or in the
// server's own words).

#include <cstddef>
#include <memory>
#include <string>

namespace appfw {
class MessageResponder;
}

namespace TextLimit {

enum class Kind { Note, Question, Answer, Search };

std::size_t limitOf(Kind kind);
bool exceeds(const std::string& text, Kind kind);

// What a screen shows for a text past the limit: an alert's title and message (a search shows
// only the message, as a tip; the catalogue's screens take it from their own table).
struct Words {
  std::string title;
  std::string message;
};
Words tooLong(Kind kind);

// What a model does with a text past its limit besides not sending it: a routine of the model's
// response class fails at once with the message of tooLong (ApiRoutine::kCodeRefused), so the
// model's observers hear of it as of any failed call instead of waiting for an answer.
void refuse(const std::shared_ptr<appfw::MessageResponder>& model, Kind kind,
            const std::string& responseClass);

// exceeds(text, kind), refusing it when it does.
bool refused(const std::shared_ptr<appfw::MessageResponder>& model, const std::string& text, Kind kind,
             const std::string& responseClass);

}  // namespace TextLimit
