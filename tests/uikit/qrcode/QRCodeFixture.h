/*
 * Registers two classes by name, writes declarations that route the component's answer events to
 * the listener, then initializes the container and looks both components up. A test triggers an
 * event on the container, and the answer reaches one of the listener's two handlers, which append
 * to one list guarded by a mutex. Tests read that list in order of arrival, whichever thread
 * delivered the answers. Classes, resources and declarations are put in place before the container
 * initializes, and the lookups wait until its queue has finished.
 */
#pragma once
// The QR-code component started by a fresh container from its declaration, the QR bundle's
// resources copied in, and a listener component that records the answer events.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "support/RunMainUntil.h"
#include "uikit/qrcode/QRCodeComponent.h"

// Records every "qrcode_processcontent" and "qrcode_processimage" it hears, on any thread.
class QRAnswerListener : public KQPComponentBase {
 public:
  // The event name comes from the handler that was called, not from the container, so it shows
  // which of the two routes the answer took.
  struct Answer {
    std::string event;
    plat::Value caller;
    plat::Value param;
  };
  // The selectors match the handler names "content" and "image" in the declaration below, with
  // ":param:" added. The table is built once and extends that of the base class.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<QRAnswerListener>(
        &KQPComponentBase::classSelectors(),
        {{"content:param:", &QRAnswerListener::content}, {"image:param:", &QRAnswerListener::image}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value content(const plat::Value& caller, const plat::Value& param) {
    return record(QRCodeComponent::kProcessContentEvent, caller, param);
  }
  plat::Value image(const plat::Value& caller, const plat::Value& param) {
    return record(QRCodeComponent::kProcessImageEvent, caller, param);
  }
  // Waits (bounded) until `count` answers arrived; answers them.
  std::vector<Answer> waitFor(std::size_t count) {
    // The condition is checked under the lock, so answers that came before the call count too. The
    // list is copied and never emptied: `count` is the total since the start, and after a timeout
    // fewer may come back, so callers check the size before indexing.
    std::unique_lock lock(mutex_);
    support::waitBounded(changed_, lock, std::chrono::seconds(10), [&] { return answers_.size() >= count; });
    return answers_;
  }
  std::vector<Answer> answers() {
    std::lock_guard lock(mutex_);
    return answers_;
  }

 private:
  plat::Value record(const char* event, const plat::Value& caller, const plat::Value& param) {
    {
      // The lock ends with this block, before the notification, so a woken waiter does not run
      // straight into a mutex that is still held.
      std::lock_guard lock(mutex_);
      answers_.push_back({event, caller, param});
    }
    changed_.notify_all();
    return {};
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Answer> answers_;
};

class QRCodeFixture : public ::testing::Test {
 protected:
  QRCodeFixture() {
    auto& factory = plat::ClassFactory::shared();
    // The names given here are the ones that the "ios" entries of the declaration refer to.
    factory.registerClass<QRCodeComponent>("QRCodeComponent");
    factory.registerClass<QRAnswerListener>("TestQRAnswerListener");
    const char* shipped = std::getenv("CAMPUS_RESOURCES");
    if (shipped)
      std::filesystem::copy(std::filesystem::path(shipped) / "QRCodeComponentBundle.bundle",
                            std::filesystem::path(f.resources()) / "QRCodeComponentBundle.bundle",
                            std::filesystem::copy_options::recursive);
    f.writeConfig(R"({"stage": "release", "env": 9})");
    f.writeDeclarations(
        R"([{"component": {"namespace": "rar.od.irodov", "name": "qr-code"}, "ios": "QRCodeComponent"},
            {"component": {"namespace": "t", "name": "listener"}, "ios": "TestQRAnswerListener"}])",
        R"([{"component": {"namespace": "rar.od.irodov", "name": "qr-code"}},
            {"component": {"namespace": "t", "name": "listener"},
             "event": [{"name": "qrcode_processcontent", "handlers": [
                          {"component": {"namespace": "t", "name": "listener"}, "handler": "content"}]},
                       {"name": "qrcode_processimage", "handlers": [
                          {"component": {"namespace": "t", "name": "listener"}, "handler": "image"}]}]}])");
    container = KQPWendel::instance();
    container->initialize();
    manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure
    // here is recorded and the lines below still run.
    EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    // A failed lookup or cast leaves a null pointer.
    qr = std::dynamic_pointer_cast<QRCodeComponent>(container->getComponent(QRCodeComponent::kComponentId));
    listener = std::dynamic_pointer_cast<QRAnswerListener>(container->getComponent("t.listener"));
  }

  // Declared first, so it is destroyed last, after the pointers below have been released.
  ContainerFixture f;
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<KQPComponentManager> manager;
  std::shared_ptr<QRCodeComponent> qr;
  std::shared_ptr<QRAnswerListener> listener;
};
