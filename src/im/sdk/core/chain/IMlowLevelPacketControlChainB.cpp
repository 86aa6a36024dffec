/*
 * Takes the sign-in data out of a successful authentication answer and hands it to the service
 * manager, the server clock and the packet factory. Other packets, refused sign-ins and answers
 * without an AuthResponse body change nothing here.
 */
#include "im/sdk/core/chain/IMlowLevelPacketControlChainB.h"

#include "im/sdk/core/manager/IMCoreServiceManager.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

void IMlowLevelPacketControlChainB::handleReceivedPacket(
    const std::shared_ptr<IMProtobufReceivedPacket>& packet) {
  if (packet->methodID != IMProtocolMethods::kAuth ||
      packet->header.op != IMPacketHeaderProtobuf::kOpResponse || packet->err_code != 0)
    return;
  const auto* response = dynamic_cast<const IMPacketCommonResponse*>(packet.get());
  const auto* auth = response ? response->response<impb::AuthResponse>() : nullptr;
  if (!auth) return;
  // Without a live service manager just this step is skipped. An authTime() of 0 counts as not yet
  // set, so a later sign-in does not overwrite the first time.
  if (auto serviceManager = serviceManager_.lock(); serviceManager && serviceManager->authTime() == 0)
    serviceManager->setAuthTime(auth->servertime());
  ServerTime::setServerTime(auth->servertime());
  context()->factory()->setPointID(auth->pointid());
  IM_CORE_LOG_INFO("signed in as point {} at server time {}", auth->pointid(), auth->servertime());
}
