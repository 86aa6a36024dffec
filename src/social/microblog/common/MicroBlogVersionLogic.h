#pragma once
// The device's model name that the microblog sends as the client type of what the user
// publishes (posts, forwards, comments, replies, praises); the server shows it as the source of
// a post. The hardware model code (the machine field of the system's uname, a device fact here)
// is looked up in a fixed table of the maker's published identifiers; a code the table does not
// know, and the simulator, give the system's own model text ("iPhone", "iPad", ...).
// Any thread.

#include <map>
#include <string>

class MicroBlogVersionLogic {
 public:
  // The simulator's type: it has no name of its own.
  static constexpr int kSimulatorType = 1;
  // A code not in the table.
  static constexpr int kUnknownType = 0;

  // Hardware model code -> device type; built once, the same map on every call.
  static const std::map<std::string, int, std::less<>>& deviceNamesByCode();
  // The running device's type; kUnknownType for a code not in the table.
  static int deviceVersionType();
  // The running device's name: the table's name of its type, or the system's model text for
  // the simulator, an unknown code and a type without a name.
  static std::string deviceVersion();
  // The table's name of a type; empty for the simulator, 0 and numbers without a name.
  static std::string nameOfType(int type);
};
