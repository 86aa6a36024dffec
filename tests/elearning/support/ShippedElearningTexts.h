#pragma once
// The e-learning component's string table as the app ships it (the Chinese one, the phone's
// language), for tests that read the words a learner reads.

#include <fstream>
#include <sstream>
#include <string>

#include "support/ShippedTexts.h"

namespace campus::test {

inline std::string shippedElearningTexts() {
  std::ifstream in(shippedResources() + "/elearning2Bundle.bundle/zh-Hans.lproj/elearning2.strings",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace campus::test
