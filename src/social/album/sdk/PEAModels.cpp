/*
 * Describes how each album record maps to and from JSON, one field table per type, plus the test
 * for the default album. The tables pair a key with a member and, where needed, a reader that
 * decides which kinds of value are accepted. The mission status has a reader of its own, because
 * it may arrive as a number or as text.
 */
#include "social/album/sdk/PEAModels.h"

#include <charconv>

namespace {

// A signed whole number, or decimal text holding one (servers send the mission status either
// way).
struct IntegerOrDecimalText {
  // Returns null on success, or a phrase naming what was expected; text that fails leaves out
  // untouched.
  const char* read(const plat::Value& member, std::int64_t& out) const {
    if (const std::string* text = member.asString()) {
      const char* first = text->data();
      const char* last = first + text->size();
      std::int64_t value = 0;
      const auto [end, failed] = std::from_chars(first, last, value);
      // The whole text has to be the number: "2" and "-1" pass, while "", " 2", "2.0" and a value
      // too big for 64 bits fail.
      if (failed != std::errc() || end != last || text->empty()) return "a whole number or its decimal text";
      out = value;
      return nullptr;
    }
    return zxu_field::Integer{}.read(member, out);
  }
  // Writes a number in either case, so a status read from "2" goes back out as 2.
  plat::Value write(std::int64_t value) const { return plat::Value(static_cast<long long>(value)); }
};

}  // namespace

const ZXUFieldTable<PEASession>& PEASession::fields() {
  using T = PEASession;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The language makes this first initialization thread-safe.
  static const auto table =
      ZXUFieldTable<T>("PEASession").field("uid", &T::uid, zxu_field::Number{}).field("session", &T::session);
  return table;
}

bool PEAAlbum::isDefault() const {
  // An album without attributes is simply not the default one; the kind is tested before the key
  // is looked up.
  if (!info.isDictionary() || !info.contains("default")) return false;
  const plat::Value& mark = info["default"];
  // The mark must be an integer as well as equal to 1, so 0 or 2 does not count.
  return mark.isInteger() && mark.longLongValue() == 1;
}

const ZXUFieldTable<PEAAlbum>& PEAAlbum::fields() {
  using T = PEAAlbum;
  static const auto table = ZXUFieldTable<T>("PEAAlbum")
                                .field("name", &T::name)
                                .field("path", &T::path)
                                .field("info", &T::info, zxu_field::Dictionary{})
                                .field("scope", &T::scope, zxu_field::Number{})
                                .field("uid", &T::uid, zxu_field::Number{})
                                .field("dentry_id", &T::dentry_id);
  return table;
}

const ZXUFieldTable<PEAPhoto>& PEAPhoto::fields() {
  using T = PEAPhoto;
  static const auto table = ZXUFieldTable<T>("PEAPhoto")
                                .field("name", &T::name)
                                .field("path", &T::path)
                                .field("info", &T::info, zxu_field::Dictionary{})
                                .field("scope", &T::scope, zxu_field::Number{})
                                .field("uid", &T::uid, zxu_field::Number{})
                                .field("create_at", &T::create_at, zxu_field::Number{})
                                .field("dentry_id", &T::dentry_id);
  return table;
}

const ZXUFieldTable<PEAMissionSelfie>& PEAMissionSelfie::fields() {
  using T = PEAMissionSelfie;
  static const auto table = ZXUFieldTable<T>("PEAMissionSelfie")
                                .field("status", &T::status, IntegerOrDecimalText{})
                                .field("msg", &T::msg);
  return table;
}
