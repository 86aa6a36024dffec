/*
 * Once this has run, the shared class factory can create AutheViewController from its kClassName.
 */
#include "elearning/training/authe/AutheStartup.h"

#include "elearning/training/authe/AutheViewController.h"
#include "platform/base/ClassFactory.h"

void trainingAutheStartup() {
  plat::ClassFactory::shared().registerClass<AutheViewController>(AutheViewController::kClassName);
}
