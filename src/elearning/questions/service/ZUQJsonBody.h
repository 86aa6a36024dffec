#pragma once
// The JSON bodies of the answer saves: a list of objects whose members keep the order they are
// added in (the servers read them as written).

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"

class ZUQJsonBody {
 public:
  // One object: members with a null value are left out.
  using Members = std::vector<std::pair<std::string, plat::Value>>;

  static std::string list(const std::vector<Members>& objects);
  // The "questionId" member of the first object of a body; "" when there is none.
  static std::string firstQuestionId(const std::string& body);
};
