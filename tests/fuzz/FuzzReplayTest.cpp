// The regression pass runs each fuzz target's corpus through the replay driver: a fault in any
// input must fail the run and name that input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempSandbox.h"

namespace {

// The status stays at -1 when the command could not be started at all, which no finished run
// reports.
struct Replayed {
  int status = -1;
  std::string output;
};

// Error output is merged into the captured text, because sanitizer reports are written there. The
// arguments go through the shell, so a space separates two paths.
Replayed replay(const std::string& arguments) {
  Replayed run;
  const std::string command = std::string(CAMPUS_PLANTED_REPLAY) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> block{};
  // Everything is read before pclose, so the child can neither block on a full pipe nor be cut off
  // while writing.
  while (const std::size_t got = std::fread(block.data(), 1, block.size(), pipe))
    run.output.append(block.data(), got);
  const int status = ::pclose(pipe);
  // A run ended by a signal is reported as 128 plus the signal number, as shells do, so it never
  // looks like success.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

void write(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // replay starts.
  std::ofstream(path, std::ios::binary) << bytes;
}

class FuzzReplay : public TempSandboxTest {};

TEST_F(FuzzReplay, APlantedFaultFailsTheRunAndNamesItsInput) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the planted overflow is found by AddressSanitizer, which this build leaves out";
#endif
  write(sandbox.path("a-harmless"), "PLAN");
  write(sandbox.path("b-planted"), "PLANTED");
  write(sandbox.path("c-empty"), "");
  const Replayed run = replay(sandbox.root());
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("b-planted"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("heap-buffer-overflow"), std::string::npos) << run.output;
  // The closing summary must be absent: the run stops at the fault and does not count its inputs
  // as done.
  EXPECT_EQ(run.output.find("inputs ran"), std::string::npos) << run.output;
}

TEST_F(FuzzReplay, HarmlessInputsPassAndAMissingOrEmptyCorpusIsAnError) {
  write(sandbox.path("one"), "PLAN");
  write(sandbox.path("two"), "");
  const Replayed good = replay(sandbox.path("one") + " " + sandbox.path("two"));
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_NE(good.output.find("2 inputs ran"), std::string::npos) << good.output;
  // Status 2 sets a corpus that is missing or holds no files apart from a clean run, which would
  // otherwise pass without testing anything.
  EXPECT_EQ(replay(sandbox.path("missing")).status, 2);
  std::filesystem::create_directories(sandbox.path("empty"));
  EXPECT_EQ(replay(sandbox.path("empty")).status, 2);
}

}  // namespace
