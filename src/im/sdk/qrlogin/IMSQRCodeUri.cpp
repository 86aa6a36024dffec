/*
 * Keeps three service addresses behind one mutex: setup() copies them from the environment, the
 * getters return copies, and reset() empties them.
 */
#include "im/sdk/qrlogin/IMSQRCodeUri.h"

#include <mutex>

#include "im/sdk/core/connection/IMEnvironment.h"

namespace {

struct Bases {
  std::mutex mutex;
  std::string qr;
  std::string group;
  std::string userCenter;
};

Bases& bases() {
  // Made at the first use, which the language guards against two threads arriving at once.
  static Bases instance;
  return instance;
}

std::string read(std::string Bases::*field) {
  std::lock_guard lock(bases().mutex);
  return bases().*field;
}

}  // namespace

void IMSQRCodeUri::setup() {
  // The environment is read before locking, so the mutex covers just the three moves.
  std::string qr = IMEnvironment::imQRCodeServiceHost();
  std::string group = IMEnvironment::myGroupHost();
  std::string userCenter = IMEnvironment::uccenterHost();
  std::lock_guard lock(bases().mutex);
  bases().qr = std::move(qr);
  bases().group = std::move(group);
  bases().userCenter = std::move(userCenter);
}

std::string IMSQRCodeUri::qrBase() {
  return read(&Bases::qr);
}
std::string IMSQRCodeUri::groupBase() {
  return read(&Bases::group);
}
std::string IMSQRCodeUri::userCenterBase() {
  return read(&Bases::userCenter);
}

void IMSQRCodeUri::reset() {
  std::lock_guard lock(bases().mutex);
  bases().qr.clear();
  bases().group.clear();
  bases().userCenter.clear();
}
