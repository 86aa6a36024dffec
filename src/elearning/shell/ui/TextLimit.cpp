/*
 * Keeps the length limits, their messages and the refusal path in one place, so that screens and
 * models judge a text alike.
 */
#include "elearning/shell/ui/TextLimit.h"

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Text.h"

namespace TextLimit {

// Note and Answer leave the switch for the shared 2000.
std::size_t limitOf(Kind kind) {
  switch (kind) {
    case Kind::Question:
      return 100;
    case Kind::Search:
      return 50;
    case Kind::Note:
    case Kind::Answer:
      break;
  }
  return 2000;
}

// A text exactly at the limit passes: 100 units are fine for a question, 101 are not. A character
// outside the basic plane, such as most emoji, counts as two.
bool exceeds(const std::string& text, Kind kind) {
  return plat::text::utf16Length(text) > limitOf(kind);
}

Words tooLong(Kind kind) {
  switch (kind) {
    case Kind::Note:
      return {localStringByKey("ls_note_number_is_limit"), localStringByKey("ls_note_limit_2000")};
    case Kind::Question:
      return {localStringByKey("ls_question_number_is_limit"), localStringByKey("ls_quesion_limit_100")};
    case Kind::Answer:
      return {localStringByKey("ls_question_answer_limit"), localStringByKey("ls_quesion_answer_2000")};
    case Kind::Search:
      break;
  }
  return {"", localStringByKey("ls_search_input_limit")};
}

void refuse(const std::shared_ptr<appfw::MessageResponder>& model, Kind kind,
            const std::string& responseClass) {
  auto routine = ::ApiRoutine::create(model);
  routine->refuse(tooLong(kind).message);
  routine->send_url("", responseClass);
}

// True means the refusal has already been reported through the model, so the caller should just
// stop; false means nothing was done.
bool refused(const std::shared_ptr<appfw::MessageResponder>& model, const std::string& text, Kind kind,
             const std::string& responseClass) {
  if (!exceeds(text, kind)) return false;
  refuse(model, kind, responseClass);
  return true;
}

}  // namespace TextLimit
