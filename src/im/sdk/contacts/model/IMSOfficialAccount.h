#pragma once
// An official account (a public account; ids and error codes call them PSP): a service that
// users follow to get its messages, identified by its PSP id.
//
// The JSON form is the official-account service's: "type" and "status" travel as words, "uri"
// and "conv_id" as numbers that the model keeps as decimal text. The menu, the avatar address
// and the location fields are not part of the JSON form.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"

struct IMSOfficialAccount {
  // Values of `type`: the words "ENT" and "SUB", and any other word.
  static constexpr std::int64_t kTypeOther = 3;
  static constexpr std::int64_t kTypeEnterprise = 4;
  static constexpr std::int64_t kTypeSubscription = 5;
  // Values of `status`: "VERIFIED", "CANCELLED", "FORBIDDEN", and any other word.
  static constexpr std::int64_t kStatusOther = 5;
  static constexpr std::int64_t kStatusVerified = 6;
  static constexpr std::int64_t kStatusCancelled = 7;
  static constexpr std::int64_t kStatusForbidden = 8;

  std::uint64_t pspId = 0;
  std::string name;
  std::string uri;
  std::int64_t type = 0;
  bool isAuth = false;
  std::string content;
  std::int64_t status = 0;
  // Filled on first use from the uri (see the official-account operations).
  std::string avatarUrl;
  std::string spell;
  std::string spellIndex;
  std::string registerType;
  std::string authTips;
  std::string converId;
  std::string appId;
  bool isVisible = false;
  std::uint8_t star = 0;
  std::uint8_t subscribeWay = 0;
  double latitude = 0;
  double longitude = 0;
  // The chat menu as JSON text; empty until fetched.
  std::string menu;

  // The JSON keys and the officialAccounts columns (the menu is stored, not sent). A missing key
  // leaves its field; a member of the wrong type fails the record (false, nothing changed).
  static const ZXUFieldTable<IMSOfficialAccount>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSOfficialAccount> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  // Word <-> number of "type" and "status"; unknown numbers give "".
  static std::int64_t typeFromText(const plat::Value& word);
  static std::string textFromType(std::int64_t type);
  static std::int64_t statusFromText(const plat::Value& word);
  static std::string textFromStatus(std::int64_t status);

  friend bool operator==(const IMSOfficialAccount&, const IMSOfficialAccount&) = default;
};
