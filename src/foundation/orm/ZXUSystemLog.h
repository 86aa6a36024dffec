#pragma once
// The system log of the mapper's predicate translation (standard error), outside the leveled
// logging facade. Tests may catch its lines.

#include <functional>
#include <string>

namespace ZXUSystemLog {

void write(const std::string& line);
// Replaces where lines go; an empty function puts standard error back.
void setSinkForTesting(std::function<void(const std::string&)> sink);

}  // namespace ZXUSystemLog
