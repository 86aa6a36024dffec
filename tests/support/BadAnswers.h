#pragma once
// Answers a broken or hostile server may give, which no client may take for success. Each
// client's suite serves them from its loopback server and expects the call to fail with the
// client's own error: the bodies of no shape any client maps (every client), the bodies that are
// no list (clients that map a list) and those that are no record (clients that map one), plus
// the client's own record with one member broken (a number past 64 bits, a member of another
// type), which only the suite of that record can write.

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

// One client's table: answersOfNoShape and the client's good answer with its scalars, its
// containers and its root swapped (each where that changes the answer). A client that maps a list or a record
// adds the matching table's own cases (answersThatAreNoList, answersThatAreNoRecord) where its answers have
// them.
std::vector<BadAnswer> answersUnlike(const std::string& goodJson);

// A number that fits no 64-bit field, signed or unsigned (ten times 2^64 and then some).
inline constexpr const char* kNumberPast64Bits = "184467440737095516160000";

}  // namespace support
