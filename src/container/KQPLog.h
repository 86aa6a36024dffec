#pragma once
// The container's one funnel to the leveled log: each line goes to ZXULog with its flag and call
// site (when the flag is in the current mask), or, while a KQPLogCapture lives, to the capture
// only. Tests read the container's lines through KQPLogCapture.

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

namespace kqplog {

// The flags of the leveled log (one bit each).
enum Flag : std::uint64_t { Error = 1, Warning = 2, Info = 4, Debug = 8, Verbose = 16 };

using Where = std::source_location;
void write(Flag flag, const std::string& message, const Where& where = Where::current());
inline void error(const std::string& message, const Where& where = Where::current()) {
  write(Error, message, where);
}
inline void info(const std::string& message, const Where& where = Where::current()) {
  write(Info, message, where);
}
inline void debug(const std::string& message, const Where& where = Where::current()) {
  write(Debug, message, where);
}
// The system console (standard error), outside the leveled log.
void console(const std::string& message);

}  // namespace kqplog

// Records every line the container logs while it lives (one capture at a time; the newest wins).
class KQPLogCapture {
 public:
  struct Line {
    kqplog::Flag flag;
    std::string message;
  };
  KQPLogCapture();
  ~KQPLogCapture();
  KQPLogCapture(const KQPLogCapture&) = delete;
  KQPLogCapture& operator=(const KQPLogCapture&) = delete;

  std::vector<Line> lines() const;
  std::vector<std::string> messages(kqplog::Flag flag) const;
  std::vector<std::string> errors() const { return messages(kqplog::Error); }
  std::vector<std::string> consoleLines() const;
  // Whether a line of the flag holds the text.
  bool contains(kqplog::Flag flag, const std::string& text) const;
  void clear();
  // What the funnel calls for each line while the capture lives.
  void add(kqplog::Flag flag, const std::string& message, bool console);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
