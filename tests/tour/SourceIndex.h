#pragma once
// What the app's sources say of where its texts come from, read from the source tree as it stands
// (no list kept by hand): the folder each class is written in, the folders whose code may read each
// bundle's strings tables, and every string literal the app's code writes.
//   - A class is written in the folder of its header ("QYVToastHud.h"), or of the file that returns
//     its name as its class's ("return \"SetCtrl\";", "kClassName = \"...\"").
//   - A bundle's tables are read by the code of the folders that name the bundle, and of every
//     folder whose sources include a header of a folder that reads them: im/ui/shell names
//     "IMSComponentBundle", and im/ui/chat, which includes its headers, reads the chat's table
//     (as does a folder that includes im/ui/chat's), while e-learning, which includes none, does not.
//   - A literal is a string literal of the app's code, comments aside, outside the development
//     backend, the tools and the stand-in platform: what the code itself writes.
// Folders are named from src/ on ("im/ui/chat").

#include <map>
#include <set>
#include <string>
#include <unordered_set>

class SourceIndex {
 public:
  SourceIndex() = default;
  explicit SourceIndex(const std::string& sources);

  bool empty() const { return classes_.empty(); }
  // The folders a class of that name is written in (more than one when two folders use the name).
  const std::set<std::string>& foldersOf(const std::string& className) const;
  // The folders whose code may read the bundle's tables ("IMSComponentBundle", with or without
  // ".bundle"); none when no code names it.
  std::set<std::string> readersOf(const std::string& bundle) const;
  bool isLiteral(const std::string& text) const { return literals_.contains(text); }

 private:
  std::map<std::string, std::set<std::string>> classes_;
  std::map<std::string, std::set<std::string>> namedIn_;     // a literal that may name a bundle: its files
  std::map<std::string, std::set<std::string>> includedBy_;  // a folder: those that include its headers
  std::set<std::string> files_;
  std::unordered_set<std::string> literals_;
};
