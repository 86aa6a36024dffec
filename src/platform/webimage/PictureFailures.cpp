#include "platform/webimage/PictureFailures.h"

#include "platform/net/URLError.h"
#include "platform/webimage/MissingPictures.h"

namespace plat {
namespace {

PictureFailures::Witness& witness() {
  static PictureFailures::Witness heard;
  return heard;
}

}  // namespace

void PictureFailures::setWitness(Witness heard) {
  witness() = std::move(heard);
}

bool PictureFailures::isFailure(const Error& error) {
  if (!error || MissingPictures::isNoPicture(error)) return false;
  const URLFailureKind kind = urlFailureKind(error);
  return kind != URLFailureKind::Cancelled && kind != URLFailureKind::NetworkGone;
}

void PictureFailures::answered(const std::string& url, const Error& error) {
  // A load with no address names no picture: its placeholder is the face the data gives.
  if (witness() && !url.empty() && isFailure(error)) witness()(url, error);
}

}  // namespace plat
