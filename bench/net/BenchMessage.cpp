/*
 * Supplies the net benchmarks with one message model and JSON text to match. The generators write
 * the same keys that the field table reads, so a key changed on one side has to change on the
 * other. Callers pass benchMessageClass to the REST manager or the JSON adapter and get
 * BenchMessage objects back.
 */
#include "net/BenchMessage.h"

#include "foundation/fields/ZXUFieldTable.h"

namespace {

const ZXUFieldTable<BenchMessage>& messageFields() {
  using M = BenchMessage;
  static const auto table = ZXUFieldTable<M>("BenchMessage")
                                .field("id", &M::id)
                                .field("conversationId", &M::conversationId)
                                .field("sender", &M::sender)
                                .field("senderName", &M::senderName)
                                .field("text", &M::text)
                                .field("time", &M::time)
                                .field("unread", &M::unread)
                                .field("type", &M::type)
                                .field("avatar", &M::avatar);
  return table;
}

}  // namespace

std::shared_ptr<BenchMessage> BenchMessage::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto message = std::make_shared<BenchMessage>();
  // Fields read before a failure are lost with the message: the caller gets null and the error,
  // not a partly filled row.
  if (!messageFields().read(json, *message)) {
    plat::setError(error, plat::Error::withDescription("BenchMessageErrorDomain", 1, "bad message row"));
    return nullptr;
  }
  return message;
}

AnswerDeclaration benchMessageClass() {
  static const auto modelClass = ModelClass::of<BenchMessage>("BenchMessage");
  return modelClass;
}

// The text depends on the index alone, so runs compare equal work. Index 7 gives id 1000007,
// conv-7, sender u9007, unread false and type 3. Inside the raw string the accented letter and the
// quotes stay as backslash escapes, which the parser has to decode.
std::string benchMessageJSON(int i) {
  const std::string n = std::to_string(i);
  return R"({"id":)" + std::to_string(1'000'000 + i) + R"(,"conversationId":"conv-)" +
         std::to_string(i % 37) + R"(","sender":"u)" + std::to_string(9000 + i % 211) +
         R"(","senderName":"Student )" + n + R"(","text":"See you at the library after the lecture, room )" +
         n + R"( \u00e9 \"quoted\"","time":)" + std::to_string(1'700'000'000'000LL + i * 1000LL) +
         R"(,"unread":)" + (i % 3 == 0 ? "true" : "false") + R"(,"type":)" + std::to_string(i % 4) +
         R"(,"avatar":"http://127.0.0.1/avatars/u)" + std::to_string(9000 + i % 211) + R"(.png"})";
}

std::string benchMessageListJSON(int rows) {
  std::string out = R"({"items":[)";
  for (int i = 0; i < rows; ++i) {
    // Zero rows give an empty array and a count of 0, still valid JSON.
    if (i > 0) out += ',';
    out += benchMessageJSON(i);
  }
  out += R"(],"count":)" + std::to_string(rows) + "}";
  return out;
}
