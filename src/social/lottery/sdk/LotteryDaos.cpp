/*
 * Puts the current base in place of the first "%@"; an empty base turns "%@/c/plogs" into
 * "/c/plogs".
 */
#include "social/lottery/sdk/LotteryDaos.h"

#include "social/lottery/sdk/LotteryEnvironment.h"

std::string LTRestDao::resourceURI() const {
  std::string uri = template_;
  const auto at = uri.find("%@");
  if (at != std::string::npos) uri.replace(at, 2, LotteryEnvironment::currentBaseAddress());
  return uri;
}
