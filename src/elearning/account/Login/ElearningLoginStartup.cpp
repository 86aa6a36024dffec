#include "elearning/account/Login/ElearningLoginStartup.h"

#include "appframework/NibRegistry.h"
#include "elearning/account/Login/LoginAuthCodeViewController.h"
#include "elearning/account/Login/LoginController.h"
#include "platform/base/ClassFactory.h"

void elearningLoginStartup() {
  plat::ClassFactory::shared().registerClass<LoginController>("LoginController");
  auto& nibs = appfw::NibRegistry::shared();
  nibs.registerNib(LoginController::kNibName, &LoginController::buildNib);
  nibs.registerNib(LoginAuthCodeViewController::kNibName, &LoginAuthCodeViewController::buildNib);
}
