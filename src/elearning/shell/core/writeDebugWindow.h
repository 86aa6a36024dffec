#pragma once
// The e-learning module's development trace: one line on standard error per call, prefixed with
// the local time "HH:mm:ss.SSS ". It is always on and meant for development consoles, so callers
// never hand it credentials (tokens, the "Authorization" value, passwords, client secrets).
// Lines go through the system log (ZXUSystemLog), whose test sink catches them. Any thread.

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

// Writes `format` filled with `arguments` (plat::formatText: "%@", "%d" and the like, each filled
// by the next argument's text). The level is accepted and ignored. A null format writes nothing.
// The filled text is written as it is: a "%" in an argument stays a "%".
void writeDebugWindow(int level, const char* format, const std::vector<std::string>& arguments = {});

// The module's calling convention: level 1 and "[%@ %d]\t%@ " with the caller's file name (last
// path component), its line and the message.
void writeDebugTrace(std::string_view message, std::source_location where = std::source_location::current());

// A class with a shared instance and no behaviour, kept because hosts may ask for it.
class ZuqLog {
 public:
  static ZuqLog& sharedInstance();
};
