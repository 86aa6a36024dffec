#pragma once
// The content-service session of an entity group's conversation: where its pictures, voice,
// video and files go, and the session that grants access. The session is a bearer credential:
// it is never logged.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"

struct IMSEntityGroupSession {
  std::string imagePath;
  std::string audioPath;
  std::string videoPath;
  std::string filePath;
  std::string session;
  std::uint32_t expires = 0;  // seconds of validity counted from the answer
  std::uint64_t expiredTimeSince1970 = 0;

  // A member of the wrong type fails the record. The description text would show the session:
  // never log it.
  static const ZXUFieldTable<IMSEntityGroupSession>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSEntityGroupSession> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSEntityGroupSession&, const IMSEntityGroupSession&) = default;
};
