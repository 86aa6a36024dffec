#pragma once
// The base of every web controller decorator. A controller holds the head of a chain of
// decorators; each decorator holds the one behind it strongly (previousDecorator) and its
// controller weakly, so the chain lives as long as the controller holds the head. Every
// operation passes the call on to the decorator behind, or does nothing at the end of the chain;
// shouldStartLoadWithRequest answers the decorators' answer, or true (allow) when none is left.
// A derived decorator does its own work and then calls the base to pass the call on; ending an
// operation without calling the base keeps the call from the decorators behind (that is how a
// load is refused).
//
// Family is the family's base decorator class (KQPWebViewDecorator, QYVWebViewDecorator,
// QYVPluginDecorator) and Controller its controller class, so a chain never mixes families.
// The web-view calls keep the names of the platform's web-view delegate. Main thread only.

#include <memory>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/net/URLRequest.h"
#include "platform/web/WebView.h"

template <class Family, class Controller>
class WebDecoratorBase : public plat::Object {
 public:
  using ControllerType = Controller;
  using FamilyType = Family;

  std::shared_ptr<Family> previousDecorator() const { return previous_; }
  void setPreviousDecorator(std::shared_ptr<Family> decorator) { previous_ = std::move(decorator); }
  std::shared_ptr<Controller> controller() const { return controller_.lock(); }
  void setController(const std::shared_ptr<Controller>& controller) { controller_ = controller; }

  virtual void loadView() {
    if (previous_) previous_->loadView();
  }
  virtual void viewDidLoad() {
    if (previous_) previous_->viewDidLoad();
  }
  virtual void viewDidUnload() {
    if (previous_) previous_->viewDidUnload();
  }
  virtual void viewWillAppear(bool animated) {
    if (previous_) previous_->viewWillAppear(animated);
  }
  virtual void viewWillDisappear(bool animated) {
    if (previous_) previous_->viewWillDisappear(animated);
  }
  virtual void viewDidAppear(bool animated) {
    if (previous_) previous_->viewDidAppear(animated);
  }
  virtual void viewDidDisappear(bool animated) {
    if (previous_) previous_->viewDidDisappear(animated);
  }
  virtual void removeFromParentViewController() {
    if (previous_) previous_->removeFromParentViewController();
  }
  virtual void didReceiveMemoryWarning() {
    if (previous_) previous_->didReceiveMemoryWarning();
  }
  virtual void willAnimateRotationToInterfaceOrientation(long orientation, double duration) {
    if (previous_) previous_->willAnimateRotationToInterfaceOrientation(orientation, duration);
  }
  virtual bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                          long navigationType) {
    return previous_ ? previous_->shouldStartLoadWithRequest(webView, request, navigationType) : true;
  }
  virtual void webViewDidStartLoad(plat::WebView& webView) {
    if (previous_) previous_->webViewDidStartLoad(webView);
  }
  virtual void webViewDidFinishLoad(plat::WebView& webView) {
    if (previous_) previous_->webViewDidFinishLoad(webView);
  }
  virtual void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) {
    if (previous_) previous_->didFailLoadWithError(webView, error);
  }
  // Once, before any view exists: decorators set their defaults here.
  virtual void setup() {
    if (previous_) previous_->setup();
  }

 private:
  std::shared_ptr<Family> previous_;
  std::weak_ptr<Controller> controller_;
};

// Links decorators into a chain for a controller, in order of creation: each one's previous
// decorator is the one created before it; the last is the head the controller keeps.
template <class Family, class Controller>
std::shared_ptr<Family> kqp_linkDecorators(const std::shared_ptr<Controller>& controller,
                                           std::initializer_list<std::shared_ptr<Family>> created) {
  std::shared_ptr<Family> head;
  for (const auto& decorator : created) {
    if (!decorator) continue;
    decorator->setController(controller);
    decorator->setPreviousDecorator(head);
    head = decorator;
  }
  return head;
}
