#include "app/KQPAppStartup.h"

#include "app/KQPSetComponent.h"
#include "platform/base/ClassFactory.h"
#include "uikit/qrcode/QRCodeComponent.h"

void KQPAppStartup::registerClasses() {
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass<KQPSetComponent>("KQPSetComponent");
  factory.registerClass<QRCodeComponent>("QRCodeComponent");
}
