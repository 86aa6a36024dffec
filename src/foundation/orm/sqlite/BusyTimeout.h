#pragma once
// How long a statement of any connection opened from now on waits for another connection's lock
// on the same file before it fails with SQLITE_BUSY. Two connections to one file (two stores, two
// processes) then take turns instead of losing a write. Off unless set: with a wait, the data
// layer's cached loads were seen to stall behind a lock one of their connections keeps, which
// has to be found before every connection may wait.

#include <chrono>

namespace sqlite {

inline constexpr std::chrono::milliseconds kDefaultBusyTimeout{0};

void setBusyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds busyTimeout();

}  // namespace sqlite
