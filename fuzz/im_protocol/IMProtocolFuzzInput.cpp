/*
 * Feeds one byte string to the envelope's request and response readers and to every generated
 * message type, and puts each message that comes out through the same set of checks. The list of
 * prototypes and the table of pending requests are built on first use and then shared by all
 * inputs, so only the messages themselves are made anew for each run. A check that fails prints
 * the type's name and aborts, which the fuzzer sees as a crash.
 */
#include "IMProtocolFuzzInput.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "im/sdk/protocol/IMEnvelope.h"
#include "im/sdk/protocol/IMPendingRequests.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaFiles.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Package.pb.h"

namespace {

namespace pb = google::protobuf;

// Adds the type first and then, by recursion, the types declared inside it at any depth. The
// prototypes belong to the generated factory, so the list holds plain pointers that nobody
// deletes.
void addMessageTypes(const pb::Descriptor* type, std::vector<const pb::Message*>& out) {
  out.push_back(pb::MessageFactory::generated_factory()->GetPrototype(type));
  for (int i = 0; i < type->nested_type_count(); ++i)
    addMessageTypes(type->nested_type(i), out);
}

// The default instance of every message of every schema file.
const std::vector<const pb::Message*>& schemaPrototypes() {
  // Walking the descriptors once is enough, since the generated schema does not change while the
  // process runs.
  static const std::vector<const pb::Message*> prototypes = [] {
    std::vector<const pb::Message*> out;
    for (const pb::FileDescriptor* file : IMSchemaFiles::all()) {
      for (int i = 0; i < file->message_type_count(); ++i)
        addMessageTypes(file->message_type(i), out);
    }
    return out;
  }();
  return prototypes;
}

// Every method open under a seq of its own, so that answers reach every decoder.
const IMPendingRequests& everyMethodPending() {
  static IMPendingRequests pending;
  // The initializer of this static runs once, which keeps later inputs from adding the same
  // requests again.
  static const bool filled = [] {
    const std::int32_t methods[] = {IMProtocolMethods::kAuth,
                                    IMProtocolMethods::kGetInboxMsg,
                                    IMProtocolMethods::kAckInboxMsg,
                                    IMProtocolMethods::kSyncUnreadTotal,
                                    IMProtocolMethods::kQueryOnlineInfo,
                                    IMProtocolMethods::kSendConvMsg,
                                    IMProtocolMethods::kMarkReadConvMsg,
                                    IMProtocolMethods::kGetMaxReadConvMsgId,
                                    IMProtocolMethods::kGetConvMsg,
                                    IMProtocolMethods::kGetConvReadCursorBatch,
                                    IMProtocolMethods::kRecallMsg,
                                    IMProtocolMethods::kSetUserConfig,
                                    IMProtocolMethods::kDeleteUserConfig};
    // Seqs follow the order of the list: kAuth is 0, kGetInboxMsg is 1 and kDeleteUserConfig is
    // 12. Saved inputs carry these numbers, so a new method belongs at the end, where it shifts
    // none of them.
    std::uint32_t seq = 0;
    for (std::int32_t method : methods)
      pending.add(seq++, method);
    return true;
  }();
  (void)filled;
  return pending;
}

void check(bool promise, const pb::Message& message, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "%s broken for %s\n", what, message.GetTypeName().c_str());
  std::abort();
}

void exercise(const pb::Message& message) {
  const std::string bytes = IMSchemaMessage::serialize(message);
  // The size computed from the fields has to match the bytes really written.
  check(bytes.size() == message.ByteSizeLong(), message, "size");
  (void)IMSchemaMessage::description(message);
  (void)IMSchemaMessage::dictionary(message);
  // New() gives an empty message of the same concrete type, owned by the caller. Being empty
  // matters, because merging adds to what is already there.
  std::unique_ptr<pb::Message> again(message.New());
  check(IMSchemaMessage::mergeFromData(*again, bytes), message, "re-parse");
  check(IMSchemaMessage::equals(*again, message), message, "round trip");
  // Comes after the equality check, because only equal messages owe each other the same hash.
  check(IMSchemaMessage::hash(*again) == IMSchemaMessage::hash(message), message, "hash");
}

}  // namespace

void IMProtocolFuzzOne(const std::uint8_t* data, std::size_t size) {
  // Strings that are no valid UTF-8 are kept as they came, and libprotobuf says so on every one.
  static const bool quiet = [] {
    // The handler holds for the whole process, so setting it once covers every later parse.
    pb::SetLogHandler([](pb::LogLevel, const char*, int, const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Both readings are made before the loop starts, and one that yields nothing is skipped without
  // affecting the other.
  for (const auto& body :
       {IMEnvelope::unwrapRequests(bytes), IMEnvelope::unwrapResponses(bytes, everyMethodPending())}) {
    if (!body) continue;
    exercise(*body->body);
    for (const IMReceivedCall& call : body->calls) {
      // A call may come without a decoded message.
      if (call.message) exercise(*call.message);
    }
  }
  for (const pb::Message* prototype : schemaPrototypes()) {
    // A fresh message for each type, tried on the raw input without any envelope around it.
    std::unique_ptr<pb::Message> message(prototype->New());
    // Parsing is decoding and the required-field check; an incomplete message still has to
    // encode, describe and compare.
    if (IMSchemaMessage::mergeFromData(*message, bytes)) {
      (void)IMSchemaMessage::isInitialized(*message);
      exercise(*message);
    }
  }
}
