#pragma once
// One file exchanged in a person chat, with the texts of the file list, and the rule that turns
// its content-service fields into a place on the device.

#include <cstdint>
#include <optional>
#include <string>

struct IMContactFile {
  std::string dentryId;
  std::string name;
  // After the last dot of the name; empty when it has none.
  std::string ext;
  std::string md5;
  // The size text, four blanks, the date text.
  std::string descString;
  // Filled by the list only; empty when the record's fields cannot name a file (see below).
  std::string localPath;
  std::uint64_t ownUserId = 0;
  std::uint64_t size = 0;

  static std::string extensionOf(const std::string& name);
};

// The peer's upload chose md5, name and entry id, so they must not steer a path: a part that is
// used as (part of) one file name must be non-empty, not "." or "..", and hold no separator or
// NUL; the md5 must be 32 hexadecimal characters. Answers folder + "/" + file name, or nothing.
bool imcf_isSafeFileNamePart(const std::string& part);
bool imcf_isMd5Text(const std::string& md5);
// "<folder>/<md5>.<ext>" (the md5 alone without an extension).
std::optional<std::string> imcf_localPathFor(const std::string& folder, const std::string& md5,
                                             const std::string& ext);
// "<folder>/<dentryId><ext>" as the lookup of a copy kept under the entry id.
std::optional<std::string> imcf_dentryPathFor(const std::string& folder, const std::string& dentryId,
                                              const std::string& ext);
