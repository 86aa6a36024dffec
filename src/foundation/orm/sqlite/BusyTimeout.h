#pragma once
// How long a statement of any connection opened from now on waits for another connection's lock
// on the same file before it fails with SQLITE_BUSY. Two connections to one file (two stores, two
// processes) then take turns instead of losing a write. Every connection the app opens waits,
// 60 seconds unless set otherwise (the message database's retry).

#include <chrono>

namespace sqlite {

inline constexpr std::chrono::milliseconds kDefaultBusyTimeout{60000};

// The setting (0: fail at once); the process-wide resets put the default back.
void setBusyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds busyTimeout();

}  // namespace sqlite
