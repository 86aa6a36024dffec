#pragma once
// The records of the people-album service, each read from the service's JSON by its field table
// (keys equal the field names). A member of the wrong kind fails the whole record.

#include <cstdint>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

// The content-service session the album hands out for uploads, deletes and non-public downloads.
struct PEASession {
  std::uint64_t uid = 0;
  std::string session;

  static const ZXUFieldTable<PEASession>& fields();
};

struct PEAAlbum {
  std::string name;
  std::string path;  // the album's folder in the content service; new photos go under it
  plat::Value info;  // free attributes; "default" = 1 marks the owner's default album
  std::uint32_t scope = 0;
  std::uint64_t uid = 0;
  std::string dentry_id;

  // Whether info holds "default" with the whole number 1.
  bool isDefault() const;

  static const ZXUFieldTable<PEAAlbum>& fields();
};

struct PEAPhoto {
  static constexpr std::uint32_t kPublicScope = 1;  // downloadable without a session

  std::string name;
  std::string path;
  plat::Value info;
  std::uint32_t scope = 0;
  std::uint64_t uid = 0;
  std::uint64_t create_at = 0;  // the paging cursor
  std::string dentry_id;

  static const ZXUFieldTable<PEAPhoto>& fields();
};

struct PEAMissionSelfie {
  static constexpr std::int64_t kStatusCompleted = 2;

  std::int64_t status = 0;  // a number, or its decimal text
  std::string msg;

  static const ZXUFieldTable<PEAMissionSelfie>& fields();
};
