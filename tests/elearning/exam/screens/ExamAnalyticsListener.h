/*
 * Puts a recording component behind the container's shared hub, so that an event raised by name
 * comes back to a test as a line of text in heardEvents. listenTo builds the chain from the hub
 * through a protocol manager and a component manager to the listener, and the selector table turns
 * the name "heard:param:" into a call of heard.
 */
#pragma once
// Hears the analytics events the exam screens raise through the container, as
// "<operate_name> <operate_param>".

#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "platform/base/SelectorTable.h"

class ExamAnalyticsListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<ExamAnalyticsListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &ExamAnalyticsListener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value heard(const plat::Value&, const plat::Value& param) {
    heardEvents.push_back(param["operate_name"].stringValue() + " " + param["operate_param"].stringValue());
    return {};
  }
  // Registers a listener for the event with the container's hub; undone by KQPWendel::resetInstance.
  static std::shared_ptr<ExamAnalyticsListener> listenTo(const std::string& event) {
    auto listener = std::make_shared<ExamAnalyticsListener>();
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(listener, "test.listener");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    // Comes before registerEvent and replaces the hub's protocol manager, so whatever a test needs
    // from the earlier components has to be read before listenTo.
    KQPWendel::instance()->setProtocolManager(protocols);
    KQPWendel::instance()->registerEvent(event, "test.listener", "heard:param:", true);
    return listener;
  }
  std::vector<std::string> heardEvents;
};
