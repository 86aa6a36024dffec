#pragma once
// Where the course models read the account's last study target: the shared study data
// (CommonData) unless a test installs another reader. Main thread only.

#include <cstdint>
#include <functional>

class LastStudyTargetSource {
 public:
  using Reader = std::function<std::int64_t()>;

  // The one reader (an empty function removes it).
  static void setReader(Reader reader);
  static std::int64_t getLastStudyTargetId();

 private:
  static void reset();
};
