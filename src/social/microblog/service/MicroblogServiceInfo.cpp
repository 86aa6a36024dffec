/*
 * Maps the user's circles in two independent ways: field tables for the JSON and keyed archives
 * for the copy kept on the device. The list's archive holds one nested archive per circle, and
 * reading unpacks them in the same order. A new member has to be added to the table, to
 * encodeWithCoder and to initWithCoder to survive both ways.
 */
#include "social/microblog/service/MicroblogServiceInfo.h"

#include "platform/files/KeyedArchive.h"
#include "social/microblog/service/MicroblogModelFields.h"

template struct MicroblogRecord<MicroblogServiceInfo>;
template struct MicroblogRecord<MicroblogServiceInfoList>;

const ZXUFieldTable<MicroblogServiceInfo>& MicroblogServiceInfo::fields() {
  using S = MicroblogServiceInfo;
  static const auto table = ZXUFieldTable<S>("MicroblogServiceInfo")
                                .field("id", &S::serviceId, zxu_field::Number{})
                                .required()
                                .field("scope_type", &S::serviceType)
                                .field("scope_id", &S::serviceUUid)
                                .field("scope_name", &S::serviceName);
  return table;
}

const ZXUFieldTable<MicroblogServiceInfoList>& MicroblogServiceInfoList::fields() {
  using L = MicroblogServiceInfoList;
  // passTime has no JSON member: it is only archived.
  static const auto table = ZXUFieldTable<L>("MicroblogServiceInfoList")
                                .field("count", &L::count, zxu_field::Number{})
                                .field("items", &L::items, mb_field::RecordList<MicroblogServiceInfo>{})
                                .required()
                                .field("", &L::passTime);
  return table;
}

void MicroblogServiceInfo::encodeWithCoder(plat::KeyedArchiver& coder) const {
  // The archive call takes a signed number, so an id above the signed range is stored as negative:
  // 18446744073709551615 becomes -1. The opposite cast in initWithCoder restores the same id.
  coder.encodeInt64(static_cast<std::int64_t>(serviceId), "id");
  coder.encodeObject(serviceType, "scope_type");
  coder.encodeObject(serviceUUid, "scope_id");
  coder.encodeObject(serviceName, "scope_name");
}

MicroblogServiceInfo MicroblogServiceInfo::initWithCoder(const plat::KeyedUnarchiver& coder) {
  MicroblogServiceInfo circle;
  circle.serviceId = static_cast<std::uint64_t>(coder.decodeInt64ForKey("id"));
  // A missing text and one saved as empty both read back as "", so callers cannot tell them apart.
  circle.serviceType = coder.decodeStringForKey("scope_type").value_or("");
  circle.serviceUUid = coder.decodeStringForKey("scope_id").value_or("");
  circle.serviceName = coder.decodeStringForKey("scope_name").value_or("");
  return circle;
}

void MicroblogServiceInfoList::encodeWithCoder(plat::KeyedArchiver& coder) const {
  plat::Value circles = plat::Value::array();
  for (const auto& circle : items) {
    // Each circle gets an archiver of its own, because all circles use the same keys; in a shared
    // one "id" of the second circle would collide with that of the first.
    plat::KeyedArchiver item;
    circle.encodeWithCoder(item);
    circles.push_back(item.archive());
  }
  coder.encodeObject(circles, "items");
  coder.encodeInt64(count, "count");
  // The key is "time", not the member's name; initWithCoder must read the same key or the expiry
  // stamp comes back empty.
  coder.encodeObject(passTime, "time");
}

MicroblogServiceInfoList MicroblogServiceInfoList::initWithCoder(const plat::KeyedUnarchiver& coder) {
  MicroblogServiceInfoList list;
  for (const auto& item : coder.decodeObjectForKey("items").arrayItems())
    list.items.push_back(MicroblogServiceInfo::initWithCoder(plat::KeyedUnarchiver(item)));
  // This is the saved number, not items.size(); nothing here makes the two agree.
  list.count = coder.decodeInt64ForKey("count");
  list.passTime = coder.decodeStringForKey("time").value_or("");
  return list;
}

// Unlike the JSON form, this one carries passTime, so the expiry stamp survives a round trip
// through unarchive.
plat::Value MicroblogServiceInfoList::archive() const {
  plat::KeyedArchiver coder;
  encodeWithCoder(coder);
  return coder.archive();
}

MicroblogServiceInfoList MicroblogServiceInfoList::unarchive(const plat::Value& archive) {
  return initWithCoder(plat::KeyedUnarchiver(archive));
}
