/*
 * Holds plain value types for sending and receiving interactions. A record starts with its texts
 * and nested records unset, its numbers at 0 and its list empty; the static fields() of its type
 * then describes how JSON maps onto it. The service checks a body's type against the constants
 * here and uses the same constants in its queries.
 */
#pragma once
// The interaction records: the body that praises or favours an object, one interaction as the
// service returns it, and a page of them. Interaction types are "PRAISE", "FAVOR" and "AT".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "social/interaction/CmtIrtCommentModels.h"
#include "social/interaction/CmtIrtCounterModels.h"

// These are C strings, so compare them through std::string as the service does; == between two
// pointers compares addresses, not letters.
inline constexpr const char* kCmtIrtPraise = "PRAISE";
inline constexpr const char* kCmtIrtFavor = "FAVOR";
inline constexpr const char* kCmtIrtAt = "AT";

// Every key is sent, unset texts as null.
struct CmtIrtPostInterAction {
  std::optional<std::string> interactionType;
  std::optional<std::string> businessType;
  std::optional<std::string> objectType;
  std::optional<std::string> objectID;
  // Unlike the texts, a number has no unset state: an id left alone cannot be told from an
  // explicit 0.
  std::uint64_t objectUID = 0;
  std::optional<std::string> parentObjectType;
  std::optional<std::string> parentObjectID;
  std::uint64_t parentObjectUID = 0;
  std::optional<std::string> forumCategory;
  std::optional<std::string> clientType;
  std::optional<std::string> addition;
  std::optional<std::string> scopeType;
  std::optional<std::string> scopeId;

  static const ZXUFieldTable<CmtIrtPostInterAction>& fields();
  // Compares member by member, where an unset text differs from an empty one. A body with an unset
  // scope no longer equals an earlier copy once the service has filled in "0".
  friend bool operator==(const CmtIrtPostInterAction&, const CmtIrtPostInterAction&) = default;
};

struct CmtIrtInterAction {
  std::optional<std::string> uuid;
  std::uint64_t interactionID = 0;
  std::uint64_t userID = 0;
  std::optional<std::string> businessType;
  std::optional<std::string> objectType;
  std::optional<std::string> objectID;
  std::uint64_t objectUserID = 0;
  std::optional<std::string> parentObjectType;
  std::optional<std::string> parentObjectID;
  std::uint64_t parentObjectUID = 0;
  std::uint64_t atUserID = 0;
  std::optional<std::string> forumCategory;
  std::optional<std::string> interactionType;
  std::optional<std::string> operationTime;
  std::optional<CmtIrtGeography> geography;
  std::optional<std::string> clientType;
  std::optional<std::string> addition;
  std::optional<CmtIrtComment> comment;
  std::optional<std::string> scopeType;
  std::optional<std::string> scopeId;

  static const ZXUFieldTable<CmtIrtInterAction>& fields();
  friend bool operator==(const CmtIrtInterAction&, const CmtIrtInterAction&) = default;
};

struct CmtIrtInterActionList {
  std::optional<CmtIrtObjectCounter> objectCounter;
  // Read from its own key, independently of interactionList.size(); nothing here makes the two
  // agree.
  std::uint64_t count = 0;
  std::vector<CmtIrtInterAction> interactionList;

  static const ZXUFieldTable<CmtIrtInterActionList>& fields();
  friend bool operator==(const CmtIrtInterActionList&, const CmtIrtInterActionList&) = default;
};
