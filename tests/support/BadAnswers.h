#pragma once
// Answers a broken or hostile server may give, which no client may take for success. Each
// client's suite serves them from its loopback server and expects the call to fail with the
// client's own error: the bodies of no shape any client maps (every client), the bodies that are
// no list (clients that map a list) and those that are no record (clients that map one), plus
// the client's own record with one member broken (a number past 64 bits, a member of another
// type), which only the suite of that record can write.

#include <functional>
#include <string>
#include <vector>

namespace support {

struct BadAnswer {
  std::string name;
  std::string body;
  // False for a body the JSON reader itself refuses (nesting past its limit): the call fails
  // with the reader's error before the client's mapping sees anything.
  bool reachesTheMapping = true;
};

// "", "null", scalars, an array of numbers and a 1,000-deep array.
const std::vector<BadAnswer>& answersOfNoShape();
// answersOfNoShape and the objects that hold no list: "{}" and "items" that is null, an
// object or an array of numbers.
const std::vector<BadAnswer>& answersThatAreNoList();
// answersOfNoShape and the empty array.
const std::vector<BadAnswer>& answersThatAreNoRecord();

// A good answer with every scalar's type swapped (a number becomes a text that is no number, a
// text a number, a boolean a text), at every depth.
std::string withScalarsSwapped(const std::string& json);
// A good answer whose every member that is an object becomes an empty array and whose every
// member that is an array becomes an empty object (the root keeps its kind).
std::string withContainersSwapped(const std::string& json);

// A good answer whose root changed kind: an object becomes the array of its members' values, an
// array the object of its elements keyed "0", "1", ...
std::string withRootSwapped(const std::string& json);

// A good answer whose own containers (an object's members that are objects or arrays, a list's
// elements that are) are null.
std::string withContainersNull(const std::string& json);

// One client's table: answersOfNoShape, the cases of the good answer's root (an object: the
// empty list; an object with "items": answersThatAreNoList's own cases too; a list: the empty
// object) and the good answer with its scalars, its containers and its root swapped and its
// containers null (each where that changes the answer).
std::vector<BadAnswer> answersUnlike(const std::string& goodJson);

// The bodies a write whose answer no caller reads may get and still be done (no body, an
// object), and the ones it may not (null, a list, scalars, a body too deep to read).
const std::vector<BadAnswer>& answersToAWriteThatAreDone();
const std::vector<BadAnswer>& answersToAWriteThatAreNot();

// The one run every client family makes of its table. `serve` makes the client's server answer
// every request with the body, `succeeds` makes the call once and says whether the client took
// the answer for a success. The good answer (each of them, for a write) must pass and every bad
// one (`answersUnlike(good)` and the client's own `more`) fail.
void expectOnlyGoodAnswersPass(const std::string& good, const std::vector<BadAnswer>& more,
                               const std::function<void(const std::string& body)>& serve,
                               const std::function<bool()>& succeeds);
// The same for a write whose answer no caller reads.
void expectAWriteDoneOnlyOnGoodAnswers(const std::function<void(const std::string& body)>& serve,
                                       const std::function<bool()>& succeeds);

// A number that fits no 64-bit field, signed or unsigned (ten times 2^64 and then some).
inline constexpr const char* kNumberPast64Bits = "184467440737095516160000";

}  // namespace support
