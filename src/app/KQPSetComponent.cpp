/*
 * Answers the settings address with a freshly built page on each call; a null or different address
 * goes to the base component.
 */
#include "app/KQPSetComponent.h"

#include "app/KQPSettingViewController.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"

std::shared_ptr<KQPPageWrapper> KQPSetComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (uri && uri->getPageUrl() == kSettingPageUrl)
    return std::make_shared<KQPPageWrapper>(std::make_shared<KQPSettingViewController>());
  return KQPComponentBase::getPage(uri);
}
