#pragma once
// The entry script of one module: a script class with one method per origin name, each
// forwarding to Bridge.invokeCallExec, and its instance stored as Bridge.entry[<entry name>].
// Every build names the class anew ("_" and a fresh upper-case UUID with "_" for "-").

#include <optional>
#include <string>
#include <vector>

class KQPJsEntryBuilder {
 public:
  static KQPJsEntryBuilder builderWithEntryName(std::string entryName, std::vector<std::string> methods);
  KQPJsEntryBuilder(std::string entryName, std::vector<std::string> methods);

  // The script; nothing when the entry name or the method list is empty. A second build
  // answers the kept script.
  std::optional<std::string> build();

  const std::string& entryName() const { return entryName_; }
  const std::vector<std::string>& methods() const { return methods_; }
  const std::optional<std::string>& entryString() const { return entryString_; }

  // "_" followed by a new UUID with every "-" replaced by "_" (37 characters).
  static std::string makeClassName();

 private:
  std::string entryName_;
  std::vector<std::string> methods_;
  std::optional<std::string> entryString_;
};
