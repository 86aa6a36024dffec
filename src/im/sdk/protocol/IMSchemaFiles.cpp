/*
 * Builds the list of schema file descriptors on the first call and returns the same vector by
 * reference from then on. The language guards the initialisation of a local static, so concurrent
 * first calls build it once. The raw pointers own nothing, since generated descriptors belong to
 * protobuf.
 */
#include "im/sdk/protocol/IMSchemaFiles.h"

#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/Config.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/Persistence.pb.h"
#include "im/sdk/protocol/Pstapns.pb.h"
#include "im/sdk/protocol/Roam.pb.h"
#include "im/sdk/protocol/Statistics.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

// Any message of a schema file will do as its entry, because only file() is kept. The order
// follows the list in the header.
const std::vector<const google::protobuf::FileDescriptor*>& IMSchemaFiles::all() {
  // One message of each file: naming it is what makes the linker keep the file.
  static const std::vector<const google::protobuf::FileDescriptor*> files = {
      impb::Body::descriptor()->file(),
      impb::ComNO_RETURN::descriptor()->file(),
      impb::UASCMNO_RETURN::descriptor()->file(),
      impb::STATNO_RETURN::descriptor()->file(),
      impb::PSTNO_RETURN::descriptor()->file(),
      impb::RoamMsgResponse::descriptor()->file(),
      impb::CSMNO_RETURN::descriptor()->file(),
      impb::IMSMNO_RETURN::descriptor()->file(),
      impb::DeleteUserConfigRequest::descriptor()->file(),
      impb::CFGNO_RETURN::descriptor()->file(),
      impb::PSTSetApnsUserResponse::descriptor()->file(),
  };
  return files;
}
