/*
 * Describes the FAQ search answer and converts its matches one at a time. The matches stay plain
 * dictionaries inside EntityFAQSearch2, and fromItem() makes a typed entry of one, including a
 * reply time that was sent as text.
 */
#include "elearning/qa/model/EntityFAQSearch1.h"

#include "platform/base/DateFormatter.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityFAQSearch3::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityFAQSearch3>("EntityFAQSearch3", &ActiveObject::activeClass(),
                                               {{"Id", PropertyKind::Number},
                                                {"Content", PropertyKind::Text},
                                                {"ReplyTime", PropertyKind::Date},
                                                {"ReplyType", PropertyKind::Number},
                                                {"RealName", PropertyKind::Text},
                                                {"TraineeLogo", PropertyKind::Text}});
  return cls;
}

// Returns null when the item cannot be made into an entry.
std::shared_ptr<EntityFAQSearch3> EntityFAQSearch3::fromItem(const plat::Value& item) {
  auto entry = ActiveObject::fromDictionaryAs<EntityFAQSearch3>(item);
  if (!entry) return nullptr;
  const std::string* text = item["ReplyTime"].asString();
  // Goes back to the raw item only if the conversion left no date, so a time that was already
  // understood is not overwritten.
  if (entry->ReplyTime().isNull() && text) {
    // The longer pattern is tried first; a text without seconds is left to the second one. If
    // neither fits, ReplyTime stays null and the entry is still returned.
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
      plat::DateFormatter formatter(pattern);
      // A fixed locale keeps the user's regional and 12-hour clock settings from changing how
      // these fixed patterns are read.
      formatter.setLocaleIdentifier("en_US_POSIX");
      if (const auto date = formatter.dateFromString(*text)) {
        entry->setValue("ReplyTime", plat::Value(*date));
        break;
      }
    }
  }
  return entry;
}

const appfw::ActiveClass& EntityFAQSearch2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityFAQSearch2>(
      "EntityFAQSearch2", &ActiveObject::activeClass(),
      {{"TotalCount", PropertyKind::Number}, {"Items", PropertyKind::List}});
  return cls;
}

const appfw::ActiveClass& EntityFAQSearch1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityFAQSearch1>(
      "EntityFAQSearch1", &ResponeActiveObject::activeClass(),
      {{"Detail", PropertyKind::Text}, {"Data", PropertyKind::Object, "EntityFAQSearch2"}});
  return cls;
}
