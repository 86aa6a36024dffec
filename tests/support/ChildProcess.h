#pragma once
// A program run by a test: started with its arguments and extra environment, its standard
// output read line by line as it comes (standard error goes to a log file beside it), and
// stopped when the object ends (SIGTERM, then SIGKILL if it has not ended within twenty seconds).
// The program is told who started it (kParentVariable): a test program's waits then last as long
// as this one waits for it (support::boundedByParent).
//
//   ChildProcess app(binary, {"--screen", "127.0.0.1:0"}, {{"CAMPUS_PASSWORD", "alice-pass"}}, log);
//   const auto line = app.waitForLine("open http://", 30s);   // the first line holding the text
//   ChildProcess::Limits limits;
//   limits.openFiles = 16;
//   ChildProcess crowded(binary, {}, {}, log, limits);         // under a limit of descriptors

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
 public:
  // The environment variable that names the starting process (its id) to the program.
  static constexpr const char* kParentVariable = "CAMPUS_TEST_PARENT";

  // Limits of a crowded machine the program starts under (setrlimit before it runs).
  struct Limits {
    std::optional<unsigned long> openFiles;     // descriptors (RLIMIT_NOFILE)
    std::optional<unsigned long> addressSpace;  // bytes of address space (RLIMIT_AS)
    // Threads the program may start beyond its first (RLIMIT_NPROC). The limit counts every
    // process of a user and binds no superuser, so the program runs in a user namespace of its
    // own when the system allows one, and a superuser's program runs as "nobody" (65534).
    std::optional<unsigned long> threads;
  };

  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& errorLog,
               const Limits& limits = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The first output line containing `text`, waiting at most `bound`; nothing when the program
  // ended or the time ran out first.
  std::optional<std::string> waitForLine(const std::string& text, std::chrono::milliseconds bound);
  // What the program wrote to standard output so far.
  std::vector<std::string> lines() const;
  // Waits at most `bound` for the program to end by itself (then stops it as stop() does);
  // answers its exit status, or nothing when it was ended by a signal or had to be stopped.
  std::optional<int> waitForExit(std::chrono::milliseconds bound);
  // Asks the program to end (SIGTERM) and waits; answers its exit status, or nothing when it had
  // to be killed, was ended by a signal or had already been stopped.
  std::optional<int> stop();

 private:
  void readOutput(int fd);

  pid_t pid_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  bool ended_ = false;
};
