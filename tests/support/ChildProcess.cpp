/*
 * Starts a program with its standard output on a pipe, collects its lines on a reader thread and
 * ends it within a bounded wait. The constructor takes posix_spawn when no limit is asked and fork
 * with setrlimit otherwise; both paths leave a process id and the pipe's read end. The reader
 * fills lines_ and ended_ under mutex_ and wakes waitForLine through changed_. waitForExit and
 * stop reap the process, set pid_ to -1 and join the reader, so a later stop, the destructor's
 * included, finds nothing left to do.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// Blocks until the child has ended or `bound` ran out; the child stays unreaped.
bool waitForEnd(pid_t pid, std::chrono::milliseconds bound) {
  // A pidfd becomes readable when the process ends, which gives a wait with a time limit that
  // waitpid lacks. The process must not have been reaped yet. Without a descriptor the answer is
  // false, the same as when the time runs out.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  bool ended = false;
  for (;;) {
    // Worked out anew on each round, so a poll interrupted by a signal goes on with the time that
    // is left and not with the whole bound.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd watch{fd, POLLIN, 0};
    const int ready = poll(&watch, 1, static_cast<int>(left.count()));
    if (ready > 0) {
      ended = true;
      break;
    }
    if (ready < 0 && errno != EINTR) break;
  }
  close(fd);
  return ended;
}

// Forks and sets the limits in the child before it runs the program: only system calls between
// fork and exec, as the parent has other threads. Answers the child's id, or -1.
pid_t spawnLimited(const std::string& program, const std::vector<char*>& argv, const std::vector<char*>& envp,
                   int output, const std::string& errorLog, const ChildProcess::Limits& limits) {
  const int errorFd = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (errorFd < 0) return -1;
  const bool superuser = geteuid() == 0;
  const pid_t pid = fork();
  if (pid != 0) {
    close(errorFd);
    return pid;
  }
  const int input = open("/dev/null", O_RDONLY);
  // dup2 clears the close-on-exec flag on the copies, so these three survive execve while the
  // originals opened with O_CLOEXEC close by themselves. A failure from here on shows only as the
  // child's exit status: 127 for descriptors or execve, 126 for a limit, 125 for the change of
  // user.
  if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(errorFd, STDERR_FILENO) < 0)
    _exit(127);
  if (input != STDIN_FILENO) close(input);
  const auto limit = [](int resource, unsigned long value) {
    const rlimit both{value, value};
    if (setrlimit(resource, &both) != 0) _exit(126);
  };
  if (limits.threads) {
    // Groups go first and the user last: once the user id is given up, the process may no longer
    // change its groups.
    if (superuser && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                      setresuid(65534, 65534, 65534) != 0))
      _exit(125);
    // Counted in a namespace of its own, the program's threads are all the limit sees; where
    // the system allows none, the user's other processes count as well.
    (void)unshare(CLONE_NEWUSER);
    // The first thread counts as well, so 4 further threads need a limit of 5.
    limit(RLIMIT_NPROC, *limits.threads + 1);
  }
  if (limits.openFiles) limit(RLIMIT_NOFILE, *limits.openFiles);
  if (limits.addressSpace) limit(RLIMIT_AS, *limits.addressSpace);
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment, const std::string& errorLog,
                           const Limits& limits) {
  int pipeFds[2];
  // Close-on-exec keeps both ends out of other programs started meanwhile; a stray copy of the
  // write end would hold back the end of output.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  // argv points into these strings, so the store must be complete before the pointers are taken
  // and must outlive the start. envStore and envp follow the same rule.
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : argStore)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  // Later writes win: the inherited environment, then the parent's id, then the caller's entries.
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  merged[kParentVariable] = std::to_string(getpid());
  for (const auto& [key, value] : environment)
    merged[key] = value;
  std::vector<std::string> envStore;
  for (const auto& [key, value] : merged)
    envStore.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& e : envStore)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  if (!limits.openFiles && !limits.addressSpace && !limits.threads) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) pid = -1;
  } else {
    pid = spawnLimited(program, argv, envp, pipeFds[1], errorLog, limits);
  }
  // The parent's copy of the write end has to go, or the reader would never see the end of the
  // output.
  close(pipeFds[1]);
  if (pid <= 0) {
    close(pipeFds[0]);
    return;
  }
  pid_ = pid;
  reader_ = std::thread([this, fd = pipeFds[0]] { readOutput(fd); });
}

ChildProcess::~ChildProcess() {
  stop();
}

void ChildProcess::readOutput(int fd) {
  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      std::lock_guard lock(mutex_);
      lines_.push_back(pending.substr(0, newline));
      pending.erase(0, newline + 1);
      changed_.notify_all();
    }
  }
  close(fd);
  std::lock_guard lock(mutex_);
  // A last line without a newline still counts as a line.
  if (!pending.empty()) lines_.push_back(pending);
  ended_ = true;
  changed_.notify_all();
}

std::optional<std::string> ChildProcess::waitForLine(const std::string& text,
                                                     std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  std::optional<std::string> found;
  // Each wake searches from the first line, so a line that came before the call is found too, and
  // asking twice for one text gives the same line. Once the output has ended the wait stops early
  // with nothing found.
  changed_.wait_for(lock, bound, [&] {
    for (const auto& line : lines_) {
      if (line.find(text) != std::string::npos) {
        found = line;
        return true;
      }
    }
    return ended_;
  });
  return found;
}

std::vector<std::string> ChildProcess::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds bound) {
  if (pid_ <= 0 || !waitForEnd(pid_, bound)) {
    stop();
    return std::nullopt;
  }
  int status = 0;
  const bool reaped = waitpid(pid_, &status, 0) == pid_;
  // The id is forgotten once waited for, as the system may give it to another process that stop()
  // would then signal.
  pid_ = -1;
  // Joined before returning, so lines() holds the whole output afterwards.
  if (reader_.joinable()) reader_.join();
  if (reaped && WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

std::optional<int> ChildProcess::stop() {
  std::optional<int> exitStatus;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // A program under the sanitizers on a loaded machine may take a while to leave cleanly.
    const bool reaped = waitForEnd(pid_, std::chrono::seconds(20)) && waitpid(pid_, &status, 0) == pid_;
    if (!reaped) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    } else if (WIFEXITED(status)) {
      exitStatus = WEXITSTATUS(status);
    }
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
  return exitStatus;
}
