#pragma once
// The identity of the machine's current boot. The clock since boot (Clock::sinceBoot) counts on
// through sleep and cannot be set by the person, but two of its readings compare only within one
// boot: a reading kept in a file is worth something in a later run only when the boot is still
// the same.

#include <optional>
#include <string>

namespace plat {

// Linux's boot identity (/proc/sys/kernel/random/boot_id), read once; empty when it cannot be
// read, which matches no boot. A test sets its own (a new one is a reboot).
std::string bootSession();
// Sets the identity bootSession answers (nothing: the machine's again, as after a reset of the
// process-wide state).
void setBootSession(std::optional<std::string> session);

}  // namespace plat
