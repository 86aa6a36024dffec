#pragma once
// Every schema file of the IM wire protocol, linked in: reflection by message name (descriptor
// pool lookups, fuzzing every parser) only sees files whose code the program links.

#include <vector>

namespace google::protobuf {
class FileDescriptor;
}  // namespace google::protobuf

class IMSchemaFiles {
 public:
  // Package, Common, User_access_server_client_methods, Statistics, Persistence, Roam,
  // Conversation_server_methods, Instant_messaging_server_methods, Apns_provider_server_methods,
  // Config and Pstapns, in that order.
  static const std::vector<const google::protobuf::FileDescriptor*>& all();
};
