#pragma once
// One case of this test program run as a child of its own: the program again, with a filter that
// names the case and an environment variable that lets it run (a case that runs only as a child
// skips itself without it). The child is waited for, line by line, as a person reads a log; the
// bound here is the child's own, as its waits last while this one waits (support::boundedByParent).
//
//   const auto run = support::runChildCase("MyChild.*", "MY_CHILD", {"told: ", "then: "});
//   EXPECT_EQ(run.line(0), "told: …") << run.log;

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempSandbox.h"

namespace support {

struct ChildCaseRun {
  bool started = false;
  std::vector<std::optional<std::string>> awaited;  // the first line holding each text, in order
  std::optional<int> status;                        // nothing when ended by a signal or stopped
  std::string said;                                 // its standard output
  std::string log;                                  // its standard error
  std::string line(std::size_t i) const { return i < awaited.size() ? awaited[i].value_or("") : ""; }
};

inline ChildCaseRun runChildCase(const std::string& filter, const std::string& variable,
                                 const std::vector<std::string>& awaited,
                                 std::chrono::milliseconds bound = std::chrono::seconds(90)) {
  TempSandbox sandbox;
  const std::string logPath = sandbox.path("child-case.log");
  ChildProcess child("/proc/self/exe", {"--gtest_filter=" + filter}, {{variable, "1"}}, logPath);
  ChildCaseRun run;
  run.started = child.started();
  for (const auto& text : awaited)
    run.awaited.push_back(child.waitForLine(text, bound));
  run.status = child.waitForExit(bound);
  for (const auto& line : child.lines())
    run.said += line + "\n";
  std::ifstream in(logPath);
  std::stringstream errors;
  errors << in.rdbuf();
  run.log = errors.str();
  return run;
}

}  // namespace support
