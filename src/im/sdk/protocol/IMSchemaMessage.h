#pragma once
// What every schema message offers beyond libprotobuf's generated classes: parsing that tells
// malformed bytes from a message that lacks a required field, encoding of incomplete messages,
// presence-aware equality and a matching hash, the text description and the dictionary form.
//
// Encoding writes the present fields in ascending field number (a field set to its default is
// present and written), then the unknown fields kept from parsing, in the order they arrived.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "im/sdk/protocol/IMSchemaError.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace google::protobuf {
class Message;
class MessageLite;
}  // namespace google::protobuf

class IMSchemaMessage {
 public:
  // Input larger than this is refused before any of it is read.
  static constexpr std::size_t kMaxInputSize = 64 * 1024 * 1024;
  // Messages (and unknown groups) nested deeper than this are refused: libprotobuf's limit, which
  // the server's runtime shares.
  static constexpr int kMaxNestingDepth = 100;

  // Decodes `bytes` into `message`, on top of what it holds: scalars replace, nested messages
  // merge, list elements append, everything else goes to the unknown fields. No required-field
  // check. On malformed bytes: false with IMSchemaError::InvalidData; what was read stays.
  static bool mergeFromData(google::protobuf::Message& message, std::string_view bytes,
                            plat::Error* error = nullptr);
  // Clears `message`, decodes `bytes` and checks the required fields (InvalidData or
  // NotInitialized on failure).
  static bool parseFromData(google::protobuf::Message& message, std::string_view bytes,
                            plat::Error* error = nullptr);
  template <class M>
  static std::shared_ptr<const M> parseFromData(std::string_view bytes, plat::Error* error = nullptr) {
    auto message = std::make_shared<M>();
    if (!parseFromData(static_cast<google::protobuf::Message&>(*message), bytes, error)) return nullptr;
    return message;
  }

  // The encoding, also of a message that lacks required fields.
  static std::string serialize(const google::protobuf::MessageLite& message);

  // Every required field present, in every present nested message and every list element.
  static bool isInitialized(const google::protobuf::MessageLite& message);
  // The paths of the absent required fields, such as "conv.convid" or "cursors[1].cursor".
  static std::vector<std::string> missingFields(const google::protobuf::Message& message);
  // The NotInitialized error for `message`, naming its missing fields.
  static plat::Error notInitializedError(const google::protobuf::Message& message);

  // Same type, the same fields present with equal values (nested messages by this equality),
  // lists equal element by element, and unknown fields of equal content.
  static bool equals(const google::protobuf::Message& a, const google::protobuf::Message& b);
  // Equal messages hash equally. Starts at 7 and folds hash = hash * 31 + part (unsigned,
  // wrapping) over the present fields in ascending field number, every list element in order,
  // and the unknown fields last. A number or flag is its own part, a signed one sign-extended.
  static std::uint64_t hash(const google::protobuf::Message& message);

  // One line "<indent><name>: <value>\n" per present scalar field and list element; a nested
  // message as "<indent><name> {\n", its own description indented two more blanks, "<indent>}\n";
  // the unknown fields last as "<indent><number>: <value>\n". Numbers are decimal (unsigned ones
  // never negative), flags 1 or 0, texts unchanged, bytes as "<hex>". Fields that hold secrets
  // (a certificate's pass phrase, the sign-in credentials) are never written.
  static std::string description(const google::protobuf::Message& message, const std::string& indent = "");

  // The present fields under their names: texts, numbers (unsigned ones never negative), flags,
  // bytes as data, nested messages as dictionaries. A list of texts or numbers is always there,
  // empty when it has no elements; a list of messages only when it has some. A field whose name
  // the platform's objects already use ("description") is keyed with the prefix "pb_".
  static plat::Value dictionary(const google::protobuf::Message& message);

  // The key and description label of a field name.
  static std::string keyForFieldName(const std::string& name);
};
