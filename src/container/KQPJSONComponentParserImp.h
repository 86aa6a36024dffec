#pragma once
// Reads the component declarations: "announce.json" (component id -> entry class) and
// "build.json" (components with their properties and event handlers), both in the language
// folder's "components". A missing or unreadable file, or one of the wrong shape, is logged and
// gives nothing; elements that are not usable declarations are logged and skipped.

#include <map>
#include <string>
#include <vector>

#include "container/KQPComponentEntry.h"
#include "platform/base/Value.h"

class KQPComponentParser {
 public:
  virtual ~KQPComponentParser() = default;
  virtual void parse() = 0;
  virtual const std::vector<KQPComponentEntry>& getComponentEntries() const = 0;
};

class KQPJSONComponentParserImp : public KQPComponentParser {
 public:
  std::string buildName = "build.json";
  std::string announceName = "announce.json";

  void parse() override;
  const std::vector<KQPComponentEntry>& getComponentEntries() const override { return componentEntries_; }

  // The steps of parse().
  std::map<std::string, std::string> parseAnnounceJson();
  void parseJson(const std::map<std::string, std::string>& announce);
  // Name -> value of the property items; nothing (null) when there are none.
  static plat::Value parseProperty(const plat::Value& properties);
  static std::vector<KQPHandlerEventInfo> parseEventHandler(const plat::Value& events);

 private:
  // The file's top-level array, or null (logged) when it is missing, unreadable or not an array.
  plat::Value readDeclarationArray(const std::string& fileName) const;
  std::vector<KQPComponentEntry> componentEntries_;
};
