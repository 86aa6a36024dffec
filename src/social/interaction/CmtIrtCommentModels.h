#pragma once
// The comment records of the interaction service. Texts stay unset until the service sends them
// (and go out as null while unset); numbers and flags that arrive as null read as 0 and false.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"

// A place; the longitude key is spelt "longtitude" on the wire.
struct CmtIrtGeography {
  std::optional<std::string> longtitude;
  std::optional<std::string> latitude;
  std::optional<std::string> city;
  std::optional<std::string> address;

  static const ZXUFieldTable<CmtIrtGeography>& fields();
  friend bool operator==(const CmtIrtGeography&, const CmtIrtGeography&) = default;
};

// A stored comment; `uuid` names it in delete and report requests, `commentID` is the cursor of
// comment lists.
struct CmtIrtComment {
  std::optional<std::string> uuid;
  std::uint64_t commentID = 0;
  std::uint64_t userID = 0;
  std::optional<std::string> operationTime;
  std::optional<std::string> commentContent;
  std::optional<std::string> businessType;
  std::optional<std::string> objectType;
  std::optional<std::string> objectID;
  std::uint64_t objectUserID = 0;
  std::optional<std::string> parentObjectType;
  std::optional<std::string> parentObjectId;
  std::uint64_t parentObjectUID = 0;
  std::optional<std::string> forumCategory;
  std::optional<std::string> forumID;
  std::optional<std::string> clientType;
  std::optional<CmtIrtGeography> geography;
  std::optional<std::string> addition;
  std::optional<std::string> scopeType;
  std::optional<std::string> scopeId;
  std::uint32_t status = 0;

  static const ZXUFieldTable<CmtIrtComment>& fields();
  friend bool operator==(const CmtIrtComment&, const CmtIrtComment&) = default;
};

// The body that creates a comment: every key is sent, unset texts as null, "geo" only when set.
struct CmtIrtPostComment {
  std::optional<std::string> bizType;
  std::optional<std::string> objectType;
  std::optional<std::string> objectId;
  std::uint64_t objectUID = 0;
  std::optional<std::string> parentObjectType;
  std::optional<std::string> parentObjectId;
  std::uint64_t parentObjectUID = 0;
  std::optional<std::string> forumID;
  std::optional<std::string> forumCategory;
  std::optional<std::string> commentContent;
  std::optional<std::string> clientType;
  std::optional<CmtIrtGeography> geography;
  std::optional<std::string> addition;
  std::optional<std::string> scopeType;
  std::optional<std::string> scopeId;

  static const ZXUFieldTable<CmtIrtPostComment>& fields();
  friend bool operator==(const CmtIrtPostComment&, const CmtIrtPostComment&) = default;
};

struct CmtIrtCommentList {
  std::uint64_t count = 0;
  std::vector<CmtIrtComment> commentList;

  static const ZXUFieldTable<CmtIrtCommentList>& fields();
  friend bool operator==(const CmtIrtCommentList&, const CmtIrtCommentList&) = default;
};

// A ready-made comment text of a business type.
struct CmtIrtQuickComment {
  std::uint64_t quickCommetnID = 0;
  std::optional<std::string> businessType;
  std::optional<std::string> content;
  std::optional<std::string> addTime;

  static const ZXUFieldTable<CmtIrtQuickComment>& fields();
  friend bool operator==(const CmtIrtQuickComment&, const CmtIrtQuickComment&) = default;
};

struct CmtIrtQuickCommentList {
  std::uint64_t count = 0;
  std::vector<CmtIrtQuickComment> quickCommentList;

  static const ZXUFieldTable<CmtIrtQuickCommentList>& fields();
  friend bool operator==(const CmtIrtQuickCommentList&, const CmtIrtQuickCommentList&) = default;
};

// The service's record of a report.
struct CmtIrtCommentReportInfo {
  std::uint64_t objectId = 0;
  std::uint32_t status = 0;
  std::optional<std::string> bizType;
  std::optional<CmtIrtComment> commentInfo;
  std::uint32_t count = 0;
  std::uint64_t uid = 0;
  std::optional<std::string> reportTime;
  std::optional<std::string> dealTime;

  static const ZXUFieldTable<CmtIrtCommentReportInfo>& fields();
  friend bool operator==(const CmtIrtCommentReportInfo&, const CmtIrtCommentReportInfo&) = default;
};
