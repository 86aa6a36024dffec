/*
 * Decodes, checks, compares, hashes, prints and converts schema messages through protobuf
 * reflection, so no message type needs code of its own. Decoding goes through mergeFromData;
 * parseFromData clears the message first and adds the required-field check. Hashing, printing and
 * dictionary building each walk a message recursively and hand single values to a helper switching
 * on the C++ type. Those helpers take an element's position for a repeated field and -1, which is
 * never read, for a singular one. Apart from constant lookup tables nothing is kept between calls.
 */
#include "im/sdk/protocol/IMSchemaMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <unordered_set>

namespace pb = google::protobuf;

namespace {

// The text carries the type name and the caller's reason, never the input bytes, which could hold
// secret fields.
plat::Error invalidDataError(const pb::Message& message, const std::string& reason) {
  return plat::Error::withDescription(
      IMSchemaError::kDomain, IMSchemaError::InvalidData,
      "Message of type \"" + message.GetTypeName() + "\" could not be decoded: " + reason);
}

// Fields whose values must never reach a log or a screen.
bool isSecret(const pb::FieldDescriptor* field) {
  // The match is on the full name, package and message included, so a field with the same short
  // name elsewhere is still printed. Renaming one of these in the schema means changing it here
  // too.
  static const std::unordered_set<std::string> secrets = {"impb.CertInfo.certpass",
                                                          "impb.AuthRequest.authData"};
  return secrets.count(field->full_name()) > 0;
}

// Stable across runs, unlike std::hash, so logged hashes can be compared.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  // Reading each char as unsigned keeps a byte such as 0xff at 255; sign-extended, it would flip
  // the upper 56 bits of the hash as well.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// Multiplying before adding makes the order count: starting from 7, folding 1 then 2 gives 218 *
// 31 + 2 = 6760, and 2 then 1 gives 219 * 31 + 1 = 6790. Overflow simply wraps, as the type is
// unsigned.
std::uint64_t fold(std::uint64_t h, std::uint64_t part) {
  return h * 31 + part;
}

// Declared early because groups nest: hashUnknownField calls this for a group, and this calls
// hashUnknownField for each entry.
std::uint64_t hashUnknown(const pb::UnknownFieldSet& set);

// Unknown fields in the order equality compares them: by number and kind, arrival order within.
std::vector<int> canonicalOrder(const pb::UnknownFieldSet& set) {
  std::vector<int> order(static_cast<std::size_t>(set.field_count()));
  std::iota(order.begin(), order.end(), 0);
  // Sorts indexes, so the set itself stays untouched. The sort has to be stable to keep repeats of
  // one number and kind in arrival order: varints numbered 5, 3, 5 at positions 0, 1, 2 come out
  // as 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto& fa = set.field(a);
    const auto& fb = set.field(b);
    return std::pair(fa.number(), static_cast<int>(fa.type())) <
           std::pair(fb.number(), static_cast<int>(fb.type()));
  });
  return order;
}

// Number and kind seed the hash, so the same value under another number counts differently. Field
// 3 holding varint 5 gives 3 * 31 + 0 = 93, then 93 * 31 + 5 = 2888.
std::uint64_t hashUnknownField(const pb::UnknownField& field) {
  std::uint64_t h =
      fold(static_cast<std::uint64_t>(field.number()), static_cast<std::uint64_t>(field.type()));
  switch (field.type()) {
    case pb::UnknownField::TYPE_VARINT:
      return fold(h, field.varint());
    case pb::UnknownField::TYPE_FIXED32:
      return fold(h, field.fixed32());
    case pb::UnknownField::TYPE_FIXED64:
      return fold(h, field.fixed64());
    case pb::UnknownField::TYPE_LENGTH_DELIMITED:
      return fold(h, fnv1a(field.length_delimited()));
    case pb::UnknownField::TYPE_GROUP:
      return fold(h, hashUnknown(field.group()));
  }
  return h;
}

std::uint64_t hashUnknown(const pb::UnknownFieldSet& set) {
  if (set.empty()) return 0;
  std::uint64_t h = 7;
  for (int index : canonicalOrder(set))
    h = fold(h, hashUnknownField(set.field(index)));
  return h;
}

std::uint64_t hashMessage(const pb::Message& message);

std::uint64_t hashValue(const pb::Message& m, const pb::FieldDescriptor* f, int index) {
  const pb::Reflection* r = m.GetReflection();
  const bool repeated = f->is_repeated();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      // Widening through int64 sign-extends, so -1 becomes all one bits, the same as it would from
      // an int64 field.
      return static_cast<std::uint64_t>(
          static_cast<std::int64_t>(repeated ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)));
    case pb::FieldDescriptor::CPPTYPE_INT64:
      return static_cast<std::uint64_t>(repeated ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      return repeated ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f);
    case pb::FieldDescriptor::CPPTYPE_UINT64:
      return repeated ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f);
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      return (repeated ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? 1 : 0;
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      return static_cast<std::uint64_t>(
          static_cast<std::int64_t>(repeated ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f)));
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
      // Floats are widened to double, which is exact, so both types share the 64-bit path below.
      const double d = f->cpp_type() == pb::FieldDescriptor::CPPTYPE_FLOAT
                           ? (repeated ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f))
                           : (repeated ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
      std::uint64_t bits = 0;
      static_assert(sizeof bits == sizeof d);
      // Copies the bit pattern; a plain cast to an integer would drop the fraction and make 1.25
      // and 1.5 hash alike.
      std::memcpy(&bits, &d, sizeof bits);
      return bits;
    }
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      // Reflection may build the string in scratch and return a reference to it, so scratch has to
      // outlive s.
      std::string scratch;
      const std::string& s = repeated ? r->GetRepeatedStringReference(m, f, index, &scratch)
                                      : r->GetStringReference(m, f, &scratch);
      return fnv1a(s);
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
      return hashMessage(repeated ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f));
  }
  return 0;
}

// Known fields contribute their values but not their numbers, so equal hashes do not prove equal
// messages; equals has to decide. Absent fields and empty lists contribute nothing, as ListFields
// leaves them out.
std::uint64_t hashMessage(const pb::Message& message) {
  const pb::Reflection* r = message.GetReflection();
  std::vector<const pb::FieldDescriptor*> fields;
  r->ListFields(message, &fields);  // present fields, in ascending field number
  std::uint64_t h = 7;
  for (const pb::FieldDescriptor* f : fields) {
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(message, f); ++i)
        h = fold(h, hashValue(message, f, i));
    } else {
      h = fold(h, hashValue(message, f, -1));
    }
  }
  // Folded in even when there are no unknown fields, so an empty message hashes to 7 * 31 + 0 =
  // 217.
  return fold(h, hashUnknown(r->GetUnknownFields(message)));
}

// Writes two hex digits a byte with a space after every fourth: the bytes 01 02 03 04 ff become
// "<01020304 ff>", and empty input becomes "<>".
std::string bytesText(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out = "<";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    // Where char is signed, a byte from 0x80 up would be negative and index outside digits without
    // this cast.
    const auto c = static_cast<unsigned char>(bytes[i]);
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  out += '>';
  return out;
}

// Gives one value as text, with enums as their numbers and booleans as 1 or 0. Nested messages are
// not handled here: describe prints them as blocks and does not call this for them.
std::string scalarText(const pb::Message& m, const pb::FieldDescriptor* f, int index) {
  const pb::Reflection* r = m.GetReflection();
  const bool repeated = f->is_repeated();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      return std::to_string(repeated ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
    case pb::FieldDescriptor::CPPTYPE_INT64:
      return std::to_string(repeated ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      return std::to_string(repeated ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f));
    case pb::FieldDescriptor::CPPTYPE_UINT64:
      return std::to_string(repeated ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f));
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      return (repeated ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? "1" : "0";
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      return std::to_string(repeated ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f));
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      return std::to_string(repeated ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      return std::to_string(repeated ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& s = repeated ? r->GetRepeatedStringReference(m, f, index, &scratch)
                                      : r->GetStringReference(m, f, &scratch);
      // Strings and bytes share one C++ type, so only the schema type tells them apart; bytes go
      // out as hex because they need not be printable.
      return f->type() == pb::FieldDescriptor::TYPE_BYTES ? bytesText(s) : s;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
      break;
  }
  return {};
}

// Without a schema only number and wire kind are known, so the number stands in for the name.
// Fields appear in arrival order, not in the sorted order used for hashing. A fixed32 of 255 under
// number 7 prints as "7: 0x000000ff".
void describeUnknown(const pb::UnknownFieldSet& set, const std::string& indent, std::string& out) {
  for (int i = 0; i < set.field_count(); ++i) {
    const pb::UnknownField& field = set.field(i);
    const std::string head = indent + std::to_string(field.number());
    // The longest text is "0x", 16 digits and the terminator, 19 characters in all.
    std::array<char, 24> hex{};
    switch (field.type()) {
      case pb::UnknownField::TYPE_VARINT:
        out += head + ": " + std::to_string(field.varint()) + "\n";
        break;
      case pb::UnknownField::TYPE_FIXED32:
        std::snprintf(hex.data(), hex.size(), "0x%08" PRIx32, field.fixed32());
        out += head + ": " + hex.data() + "\n";
        break;
      case pb::UnknownField::TYPE_FIXED64:
        std::snprintf(hex.data(), hex.size(), "0x%016" PRIx64, field.fixed64());
        out += head + ": " + hex.data() + "\n";
        break;
      case pb::UnknownField::TYPE_LENGTH_DELIMITED:
        out += head + ": " + bytesText(field.length_delimited()) + "\n";
        break;
      case pb::UnknownField::TYPE_GROUP:
        out += head + " {\n";
        describeUnknown(field.group(), indent + "  ", out);
        out += indent + "}\n";
        break;
    }
  }
}

// Appends to out, one line for each value and a braced block for each nested message, two spaces
// deeper. A list repeats its name: ids holding 4 and 5 gives the lines "ids: 4" and "ids: 5".
void describe(const pb::Message& message, const std::string& indent, std::string& out) {
  const pb::Reflection* r = message.GetReflection();
  std::vector<const pb::FieldDescriptor*> fields;
  r->ListFields(message, &fields);
  for (const pb::FieldDescriptor* f : fields) {
    // The whole field is skipped, not masked, so the text does not even show that it was set.
    if (isSecret(f)) continue;
    const std::string name = IMSchemaMessage::keyForFieldName(f->name());
    const int count = f->is_repeated() ? r->FieldSize(message, f) : 1;
    for (int i = 0; i < count; ++i) {
      const int index = f->is_repeated() ? i : -1;
      if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        out += indent + name + " {\n";
        describe(f->is_repeated() ? r->GetRepeatedMessage(message, f, index) : r->GetMessage(message, f),
                 indent + "  ", out);
        out += indent + "}\n";
      } else {
        out += indent + name + ": " + scalarText(message, f, index) + "\n";
      }
    }
  }
  describeUnknown(r->GetUnknownFields(message), indent, out);
}

// Converts one value for dictionary, which calls back here for the fields of nested messages, so
// the recursion follows the message's own nesting.
plat::Value scalarValue(const pb::Message& m, const pb::FieldDescriptor* f, int index) {
  const pb::Reflection* r = m.GetReflection();
  const bool repeated = f->is_repeated();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      return repeated ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f);
    case pb::FieldDescriptor::CPPTYPE_INT64:
      // int64_t is long on some platforms and long long on others; the cast hands plat::Value the
      // same type on all of them.
      return static_cast<long long>(repeated ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      // Widened as unsigned, so 4294967295 stays positive instead of turning into -1.
      return static_cast<unsigned long long>(repeated ? r->GetRepeatedUInt32(m, f, index)
                                                      : r->GetUInt32(m, f));
    case pb::FieldDescriptor::CPPTYPE_UINT64:
      return static_cast<unsigned long long>(repeated ? r->GetRepeatedUInt64(m, f, index)
                                                      : r->GetUInt64(m, f));
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      return repeated ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f);
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      return repeated ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f);
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      return static_cast<double>(repeated ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      return repeated ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f);
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      std::string s = repeated ? r->GetRepeatedString(m, f, index) : r->GetString(m, f);
      if (f->type() == pb::FieldDescriptor::TYPE_BYTES) return plat::Data(s.begin(), s.end());
      return s;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
      return IMSchemaMessage::dictionary(repeated ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f));
  }
  return {};
}

// Returns every declared field, present or not, because dictionary also has to see empty lists,
// which ListFields leaves out. A descriptor lists its fields in the order of declaration, hence
// the sort.
std::vector<const pb::FieldDescriptor*> fieldsByNumber(const pb::Descriptor* d) {
  std::vector<const pb::FieldDescriptor*> fields;
  for (int i = 0; i < d->field_count(); ++i)
    fields.push_back(d->field(i));
  std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->number() < b->number(); });
  return fields;
}

}  // namespace

// Adds to what the message already holds and does not check required fields. After a failed decode
// the fields read before the bad part may remain in the message, so a caller that needs the
// earlier contents must keep a copy.
bool IMSchemaMessage::mergeFromData(pb::Message& message, std::string_view bytes, plat::Error* error) {
  // Has to come before the size is narrowed to int for the stream.
  if (bytes.size() > kMaxInputSize) {
    plat::setError(error, invalidDataError(message, "the input is larger than " +
                                                        std::to_string(kMaxInputSize) + " bytes"));
    return false;
  }
  // A bounded stream lets the parser weigh every length against the bytes there are, before it
  // reserves memory for them.
  pb::io::ArrayInputStream input(bytes.data(), static_cast<int>(bytes.size()));
  if (!message.MergePartialFromBoundedZeroCopyStream(&input, static_cast<int>(bytes.size()))) {
    plat::setError(error, invalidDataError(message, "the bytes are no valid encoding"));
    return false;
  }
  return true;
}

// Replaces the old contents, even when decoding then fails. When only required fields are missing
// the result is false too, but the message keeps everything that was decoded.
bool IMSchemaMessage::parseFromData(pb::Message& message, std::string_view bytes, plat::Error* error) {
  message.Clear();
  if (!mergeFromData(message, bytes, error)) return false;
  if (!message.IsInitialized()) {
    plat::setError(error, notInitializedError(message));
    return false;
  }
  return true;
}

std::string IMSchemaMessage::serialize(const pb::MessageLite& message) {
  // The partial form writes the message even while required fields are absent; a caller that cares
  // asks isInitialized first.
  return message.SerializePartialAsString();
}

bool IMSchemaMessage::isInitialized(const pb::MessageLite& message) {
  return message.IsInitialized();
}

// Each entry is a path from this message down, with positions for list elements, such as
// "items[2].name". The result is empty when nothing is missing.
std::vector<std::string> IMSchemaMessage::missingFields(const pb::Message& message) {
  std::vector<std::string> missing;
  message.FindInitializationErrors(&missing);
  return missing;
}

// Meant for a message that has failed the check: on a complete one the text would end with an
// empty list.
plat::Error IMSchemaMessage::notInitializedError(const pb::Message& message) {
  std::string fields;
  for (const std::string& path : missingFields(message))
    fields += (fields.empty() ? "" : ", ") + path;
  return plat::Error::withDescription(
      IMSchemaError::kDomain, IMSchemaError::NotInitialized,
      "Message of type \"" + message.GetTypeName() + "\" is missing required fields: " + fields);
}

bool IMSchemaMessage::equals(const pb::Message& a, const pb::Message& b) {
  // Besides saving the walk, this makes a message holding NaN equal to itself, which comparing
  // field by field would not.
  if (&a == &b) return true;
  // MessageDifferencer expects two messages of one type, so different types are answered here as
  // unequal.
  if (a.GetDescriptor() != b.GetDescriptor()) return false;
  return pb::util::MessageDifferencer::Equals(a, b);
}

std::uint64_t IMSchemaMessage::hash(const pb::Message& message) {
  return hashMessage(message);
}

// The indent goes before every line, and every line ends with a newline; a message with nothing to
// print gives an empty string.
std::string IMSchemaMessage::description(const pb::Message& message, const std::string& indent) {
  std::string out;
  describe(message, indent, out);
  return out;
}

// Takes known fields only; unknown ones do not appear in the result.
plat::Value IMSchemaMessage::dictionary(const pb::Message& message) {
  plat::Value out = plat::Value::dictionary();
  const pb::Reflection* r = message.GetReflection();
  for (const pb::FieldDescriptor* f : fieldsByNumber(message.GetDescriptor())) {
    const std::string key = keyForFieldName(f->name());
    if (f->is_repeated()) {
      const int count = r->FieldSize(message, f);
      // An empty list of messages gets no key at all, while an empty list of scalars falls through
      // and is stored as an empty array. Readers of the dictionary see that difference.
      if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE && count == 0) continue;
      plat::Value list = plat::Value::array();
      for (int i = 0; i < count; ++i)
        list.push_back(scalarValue(message, f, i));
      out.set(key, std::move(list));
    } else if (r->HasField(message, f)) {
      // Presence decides, not the value: a field explicitly set to 0 gets a key, an absent one
      // does not show its default.
      out.set(key, scalarValue(message, f, -1));
    }
  }
  return out;
}

// Both describe and dictionary name fields through this, so their keys agree: "hash" becomes
// "pb_hash", while "uid" stays as it is.
std::string IMSchemaMessage::keyForFieldName(const std::string& name) {
  static const std::unordered_set<std::string> taken = {"description", "debugDescription", "hash", "class",
                                                        "superclass"};
  return taken.count(name) ? "pb_" + name : name;
}
