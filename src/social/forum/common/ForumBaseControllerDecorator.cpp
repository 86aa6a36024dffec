/*
 * Relays a page's lifecycle, set-up, loading, scrolling and header-button events down a linked
 * chain of decorators. Each base method does nothing but call the same method on the next link,
 * and the last link ends the relay silently. An override that leaves out the base call therefore
 * cuts every later decorator off from that event.
 */
#include "social/forum/common/ForumBaseControllerDecorator.h"

#include "social/forum/common/ForumBaseViewController.h"

// The next decorator can be set only here, so chains are built from the last link to the first.
// The page is kept weakly and the next link strongly.
ForumBaseControllerDecorator::ForumBaseControllerDecorator(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseControllerDecorator> nextDecorator)
    : controller_(controller), nextDecorator_(std::move(nextDecorator)) {}

// Where an override places its base call decides the order: called first, the later decorators run
// before its own work; called last, they run after it. The same holds for every method below.
void ForumBaseControllerDecorator::viewDidLoad() {
  if (nextDecorator_) nextDecorator_->viewDidLoad();
}
void ForumBaseControllerDecorator::viewWillAppear(bool animated) {
  if (nextDecorator_) nextDecorator_->viewWillAppear(animated);
}
void ForumBaseControllerDecorator::viewWillDisappear(bool animated) {
  if (nextDecorator_) nextDecorator_->viewWillDisappear(animated);
}
void ForumBaseControllerDecorator::viewDidAppear(bool animated) {
  if (nextDecorator_) nextDecorator_->viewDidAppear(animated);
}
void ForumBaseControllerDecorator::viewDidDisappear(bool animated) {
  if (nextDecorator_) nextDecorator_->viewDidDisappear(animated);
}
void ForumBaseControllerDecorator::didReceiveMemoryWarning() {
  if (nextDecorator_) nextDecorator_->didReceiveMemoryWarning();
}
// The set-up steps are relayed independently. Nothing here makes one trigger another or enforces
// an order between them; that rests with the caller.
void ForumBaseControllerDecorator::initData() {
  if (nextDecorator_) nextDecorator_->initData();
}
void ForumBaseControllerDecorator::initNavigationHeader() {
  if (nextDecorator_) nextDecorator_->initNavigationHeader();
}
void ForumBaseControllerDecorator::initContentView() {
  if (nextDecorator_) nextDecorator_->initContentView();
}
void ForumBaseControllerDecorator::initServiceData() {
  if (nextDecorator_) nextDecorator_->initServiceData();
}
// Returns nothing, so a link can't tell the caller or the links before it whether it loaded
// anything.
void ForumBaseControllerDecorator::loadData() {
  if (nextDecorator_) nextDecorator_->loadData();
}
void ForumBaseControllerDecorator::loadMoreData() {
  if (nextDecorator_) nextDecorator_->loadMoreData();
}
// The scroll events pass on the same scroll view by reference, so a change one link makes to it is
// seen by the links that run afterwards.
void ForumBaseControllerDecorator::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  if (nextDecorator_) nextDecorator_->scrollViewWillBeginDragging(scrollView);
}
void ForumBaseControllerDecorator::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (nextDecorator_) nextDecorator_->scrollViewDidScroll(scrollView);
}
void ForumBaseControllerDecorator::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (nextDecorator_) nextDecorator_->scrollViewDidEndDecelerating(scrollView);
}
void ForumBaseControllerDecorator::scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) {
  if (nextDecorator_) nextDecorator_->scrollViewDidEndDragging(scrollView, decelerate);
}
void ForumBaseControllerDecorator::scrollViewDidScrollToTop(plat::ScrollView& scrollView) {
  if (nextDecorator_) nextDecorator_->scrollViewDidScrollToTop(scrollView);
}
// No link can mark a tap as handled. To keep later decorators from reacting to it, an override has
// to leave out the base call.
void ForumBaseControllerDecorator::leftHeaderButtonClick(const plat::ViewPtr& sender) {
  if (nextDecorator_) nextDecorator_->leftHeaderButtonClick(sender);
}
void ForumBaseControllerDecorator::rightHeaderButtonClick(const plat::ViewPtr& sender) {
  if (nextDecorator_) nextDecorator_->rightHeaderButtonClick(sender);
}
