/*
 * Reads and writes a found group through one field table, so both directions use the same keys.
 */
#include "im/ui/groups/GroupListItem.h"

const ZXUFieldTable<GroupListItem>& GroupListItem::fields() {
  using zxu_field::Number;
  using zxu_field::Text;
  // Built on the first call and shared by all later ones. required() belongs to the field just
  // before it, so only "gid" must be present. Several keys differ from the member they fill:
  // "gname" goes to name, "owner_uri" to createUri and "request_policy" to joinPerm.
  static const auto table = ZXUFieldTable<GroupListItem>("GroupListItem")
                                .field("gid", &GroupListItem::gid, Number{})
                                .required()
                                .field("gno", &GroupListItem::gNo, Text{})
                                .field("gname", &GroupListItem::name, Text{})
                                .field("tag", &GroupListItem::tag, Number{})
                                .field("convid", &GroupListItem::convId, Text{})
                                .field("owner_uri", &GroupListItem::createUri, Text{})
                                .field("create_time", &GroupListItem::createTime, Text{})
                                .field("member_num", &GroupListItem::memberNum, Number{})
                                .field("request_policy", &GroupListItem::joinPerm, Number{})
                                .field("introduction", &GroupListItem::introduction, Text{});
  return table;
}

std::optional<GroupListItem> GroupListItem::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

std::vector<GroupListItem> GroupListItem::listFromJSON(const plat::Value& items) {
  // A failed read and an answer without rows both come out as an empty list; use
  // fields().fromJSONArray where the difference matters.
  return fields().fromJSONArray(items).value_or(std::vector<GroupListItem>{});
}

plat::Value GroupListItem::toJSON() const {
  return fields().write(*this);
}
