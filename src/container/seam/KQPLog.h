#pragma once
// The container's one funnel to the leveled log. Until the foundation's ZXULog is available to
// this module, lines go to the terminal (errors and warnings) and to an installed capture; when it
// is, the funnel hands each line to ZXULog with the same flag. Tests read the lines through
// KQPLogCapture.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kqplog {

// The flags of the leveled log (one bit each).
enum Flag : std::uint64_t { Error = 1, Warning = 2, Info = 4, Debug = 8, Verbose = 16 };

void write(Flag flag, const std::string& message);
inline void error(const std::string& message) {
  write(Error, message);
}
inline void info(const std::string& message) {
  write(Info, message);
}
inline void debug(const std::string& message) {
  write(Debug, message);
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

 private:
  friend void kqplog::write(kqplog::Flag, const std::string&);
  friend void kqplog::console(const std::string&);
  void add(kqplog::Flag flag, const std::string& message, bool console);
  struct State;
  std::shared_ptr<State> state_;
};
