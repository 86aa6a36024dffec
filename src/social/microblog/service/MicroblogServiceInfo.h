#pragma once
// The user's circles: the scopes a post can be published to. Both records are also kept on the
// device as keyed archives, under the archive keys only ("id", "scope_type", "scope_id",
// "scope_name"; the list "items", "count", "time").

#include <cstdint>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogBaseModel.h"

namespace plat {
class KeyedArchiver;
class KeyedUnarchiver;
}  // namespace plat

// One circle.
struct MicroblogServiceInfo : MicroblogRecord<MicroblogServiceInfo> {
  std::uint64_t serviceId = 0;  // "id"
  std::string serviceType;      // "scope_type" a post in the circle carries
  std::string serviceUUid;      // "scope_id" a post in the circle carries
  std::string serviceName;      // "scope_name" shown to the user

  static const ZXUFieldTable<MicroblogServiceInfo>& fields();

  void encodeWithCoder(plat::KeyedArchiver& coder) const;
  static MicroblogServiceInfo initWithCoder(const plat::KeyedUnarchiver& coder);
};

// The circles of the user.
struct MicroblogServiceInfoList : MicroblogRecord<MicroblogServiceInfoList> {
  std::int64_t count = 0;
  std::vector<MicroblogServiceInfo> items;
  std::string passTime;  // not in the JSON: the store's expiry stamp "yyyy-MM-dd HH:mm:ss"

  static const ZXUFieldTable<MicroblogServiceInfoList>& fields();

  void encodeWithCoder(plat::KeyedArchiver& coder) const;
  static MicroblogServiceInfoList initWithCoder(const plat::KeyedUnarchiver& coder);
  // The archive as one value (a property-list dictionary), and back; absent keys read empty.
  plat::Value archive() const;
  static MicroblogServiceInfoList unarchive(const plat::Value& archive);
};
