/*
 * Defines how each backpack record is mapped to and from JSON. Each fields() builds its table
 * once, on the first call, and returns the same one afterwards; bp_json and the services read
 * answers through these tables. Two converters cover values the service writes in its own way, the
 * button flags and the thank messages. A converter's read returns null when the value was
 * accepted, or a text saying what was expected, which ends up in the error for the answer.
 */
#include "social/backpack/sdk/BackpackModels.h"

#include "platform/base/Error.h"

namespace {

// 2 hides, anything else (null included) shows; written back as 1 or 2.
struct ButtonFlag {
  // Reading does not fail. The number 2 gives false; 1, 5, true and the text "2" give true. The
  // other numbers are not kept: 5 is read as true and written back as 1.
  const char* read(const plat::Value& member, bool& out) const {
    out = !(member.isNumber() && !member.isBool() && member.doubleValue() == 2);
    return nullptr;
  }
  void readNull(bool& out) const { out = true; }
  plat::Value write(bool value) const { return plat::Value(value ? 1 : 2); }
};

// An array of texts, or a text holding one in JSON; a text that is not such JSON gives none.
struct ThankMessages {
  // The text "[\"a\",\"b\"]" gives two messages and the text "hello" gives none without an error.
  // The text "[1]" is an array, so it passes the first check and then fails on its item.
  const char* read(const plat::Value& member, std::vector<std::string>& out) const {
    // The value is copied because a text is replaced by the array parsed from it; from there on
    // both forms take the same path.
    plat::Value list = member;
    if (const std::string* text = member.asString()) {
      plat::Error error;
      list = plat::Value::fromJSON(*text, &error);
      if (!error.empty() || !list.isArray()) {
        out.clear();
        return nullptr;
      }
    }
    if (!list.isArray()) return "an array of texts or its JSON text";
    // Messages are gathered apart and moved to out only at the end, so a bad item halfway leaves
    // out as it was.
    std::vector<std::string> messages;
    for (const plat::Value& item : list.arrayItems()) {
      const std::string* text = item.asString();
      if (!text) return "an array of texts";
      messages.push_back(*text);
    }
    out = std::move(messages);
    return nullptr;
  }
  plat::Value write(const std::vector<std::string>& messages) const {
    plat::Value array = plat::Value::array();
    for (const auto& message : messages)
      array.push_back(message);
    return array;
  }
};

// The item-log members, declared once for the record and for its "produce" subclass.
template <class M>
ZXUFieldTable<M> itemLogFields(const char* name) {
  using L = BPItemLog;
  using zxu_field::Number;
  // The members belong to BPItemLog, so &L::itemId has the type of a pointer to a BPItemLog
  // member. The casts turn it into a pointer to a member of M, which lets one list serve the table
  // of the subclass too. A key added here appears in both records.
  return ZXUFieldTable<M>(name)
      .field("item_id", static_cast<std::uint64_t M::*>(&L::itemId), Number{})
      .required()
      .field("item_type_id", static_cast<std::uint64_t M::*>(&L::itemTypeId), Number{})
      .required()
      .field("text_message", static_cast<std::string M::*>(&L::textMessage))
      .field("voice_message", static_cast<std::string M::*>(&L::voiceMessaage))
      .field("source_sys_id", static_cast<std::string M::*>(&L::sourceSysId), zxu_field::IntegerText{})
      .field("source_uid", static_cast<std::string M::*>(&L::sourceUserId), zxu_field::IntegerText{})
      .field("target_uid", static_cast<std::string M::*>(&L::targetUserId), zxu_field::IntegerText{})
      .field("log_time", static_cast<std::uint64_t M::*>(&L::logTime), Number{})
      .field("amount", static_cast<std::int64_t M::*>(&L::itemNum), Number{})
      .field("note", static_cast<std::string M::*>(&L::note));
}

}  // namespace

// Here expireTime comes from "expire_seconds" and is a length of time, whereas BPItem has a member
// of the same name that is a moment in milliseconds; the two can't be compared directly. Only the
// type id is required, and it is the key under which BPItemTypeService remembers the type.
const ZXUFieldTable<BPItemType>& BPItemType::fields() {
  using T = BPItemType;
  using zxu_field::Number;
  static const auto table = ZXUFieldTable<T>("BPItemType")
                                .field("item_type_id", &T::itemTypeId, Number{})
                                .required()
                                .field("item_group_id", &T::itemGroupId, Number{})
                                .field("title", &T::title)
                                .field("note", &T::note)
                                .field("icon_path", &T::imageFileId, zxu_field::IntegerText{})
                                .field("need_join", &T::isNeedJoin, zxu_field::NumberFlag{})
                                .field("expire_seconds", &T::expireTime, Number{})
                                .field("expire_enable", &T::expireEnable, zxu_field::NumberFlag{})
                                .field("receive_msg", &T::thankMessages, ThankMessages{})
                                .field("send_msg", &T::sendMessage)
                                .field("use_action_url", &T::useActionURL)
                                .field("usebtn_show_flag", &T::isShowForUseButton, ButtonFlag{})
                                .field("sendbtn_show_flag", &T::isShowForSendButton, ButtonFlag{});
  return table;
}

// Only "item_id" is required, so a list row without it fails the whole list. The "amount" key
// fills itemNum. bpItemType has no entry, so it is neither read from nor written to JSON.
const ZXUFieldTable<BPItem>& BPItem::fields() {
  using I = BPItem;
  using zxu_field::Number;
  static const auto table = ZXUFieldTable<I>("BPItem")
                                .field("item_id", &I::itemId, Number{})
                                .required()
                                .field("code", &I::code, zxu_field::IntegerText{})
                                .field("item_type_id", &I::itemTypeId, Number{})
                                .field("item_group_id", &I::itemGroupId, Number{})
                                .field("uid", &I::uid, zxu_field::IntegerText{})
                                .field("amount", &I::itemNum, Number{})
                                .field("begin_time", &I::beginTime, Number{})
                                .field("expire_time", &I::expireTime, Number{})
                                .field("expire_enable", &I::expireEnable, zxu_field::NumberFlag{});
  return table;
}

const ZXUFieldTable<BPItemLog>& BPItemLog::fields() {
  static const auto table = itemLogFields<BPItemLog>("BPItemLog");
  return table;
}

// Extends the shared members with "log_type". It needs a table of its own because a table is bound
// to the record type it builds. When the key is missing logType keeps its default of 0, which is
// none of the three listed ways.
const ZXUFieldTable<BPAddItemLog>& BPAddItemLog::fields() {
  static const auto table = itemLogFields<BPAddItemLog>("BPAddItemLog")
                                .field("log_type", &BPAddItemLog::logType, zxu_field::Number{});
  return table;
}

// The required id is also the key BPBusinessSystemService remembers a system by, and the one
// everyRow compares between pages.
const ZXUFieldTable<BPBusinessSystem>& BPBusinessSystem::fields() {
  using S = BPBusinessSystem;
  using zxu_field::Number;
  static const auto table = ZXUFieldTable<S>("BPBusinessSystem")
                                .field("sys_business_id", &S::sysId, Number{})
                                .required()
                                .field("business_name", &S::name)
                                .field("updatetime", &S::updateTime, Number{});
  return table;
}

// Without a session there is nothing to upload with, so uploadVoice stops when this key is
// missing. A missing path is accepted and leaves the member empty.
const ZXUFieldTable<BPFileSession>& BPFileSession::fields() {
  static const auto table = ZXUFieldTable<BPFileSession>("BPFileSession")
                                .field("session", &BPFileSession::session)
                                .required()
                                .field("path", &BPFileSession::path);
  return table;
}
