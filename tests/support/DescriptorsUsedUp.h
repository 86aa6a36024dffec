#pragma once
// A process out of descriptors, for as long as the object lives: the limit of open files is
// lowered to those open now and every free number below it is taken, so nothing more can be
// opened until release() (or the end) gives them back and puts the limit back.
//
//   { DescriptorsUsedUp full; startSomething(); }   // its socket, pipe or epoll is refused

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Under the sanitizers every check of an object's type not seen before probes memory through a
// pipe of its own, which a process out of descriptors cannot make, and the check then fails the
// process: what runs out of descriptors runs in the build without them (the release tree's tests).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kDescriptorShortageRunsHere = false;
#else
inline constexpr bool kDescriptorShortageRunsHere = true;
#endif

class DescriptorsUsedUp {
 public:
  DescriptorsUsedUp() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 1;
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
      taken_.push_back(fd);
  }
  ~DescriptorsUsedUp() { release(); }
  DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
  DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

  void release() {
    for (const int fd : taken_)
      close(fd);
    taken_.clear();
    setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};
