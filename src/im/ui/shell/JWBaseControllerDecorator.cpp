/*
 * Passes screen events down a linked list of decorators, with one macro writing the same
 * null-checked body for each method. A call enters at the head and runs link by link until there
 * is no successor or an override does not call the base.
 */
#include "im/ui/shell/JWBaseControllerDecorator.h"

// Takes ownership of the rest of the chain, so a chain is built from its tail, whose successor is
// null. The screen stays a weak reference because it owns the chain; a strong one would form a
// cycle.
JWBaseControllerDecorator::JWBaseControllerDecorator(const std::shared_ptr<plat::ViewController>& controller,
                                                     std::unique_ptr<JWBaseControllerDecorator> nextDecorator)
    : controller_(controller), next_(std::move(nextDecorator)) {}

// Both arguments must use the same parameter names, since the call is pasted into the body of the
// signature.
#define JW_FORWARD(signature, call)           \
  void JWBaseControllerDecorator::signature { \
    if (next_) next_->call;                   \
  }

JW_FORWARD(viewDidLoad(), viewDidLoad())
JW_FORWARD(viewWillAppear(bool animated), viewWillAppear(animated))
JW_FORWARD(viewWillDisappear(bool animated), viewWillDisappear(animated))
JW_FORWARD(viewDidAppear(bool animated), viewDidAppear(animated))
JW_FORWARD(viewDidDisappear(bool animated), viewDidDisappear(animated))
JW_FORWARD(didReceiveMemoryWarning(), didReceiveMemoryWarning())
JW_FORWARD(initData(), initData())
JW_FORWARD(initNavigationHeader(), initNavigationHeader())
JW_FORWARD(initContentView(), initContentView())
JW_FORWARD(initServiceData(), initServiceData())
JW_FORWARD(loadData(), loadData())
JW_FORWARD(loadMoreData(), loadMoreData())
JW_FORWARD(scrollViewWillBeginDragging(plat::ScrollView& s), scrollViewWillBeginDragging(s))
JW_FORWARD(leftHeaderButtonClick(plat::Control& sender), leftHeaderButtonClick(sender))
JW_FORWARD(scrollViewDidScroll(plat::ScrollView& s), scrollViewDidScroll(s))
JW_FORWARD(scrollViewDidEndDecelerating(plat::ScrollView& s), scrollViewDidEndDecelerating(s))
JW_FORWARD(scrollViewDidEndDragging(plat::ScrollView& s, bool willDecelerate),
           scrollViewDidEndDragging(s, willDecelerate))
JW_FORWARD(scrollViewDidScrollToTop(plat::ScrollView& s), scrollViewDidScrollToTop(s))
JW_FORWARD(rightHeaderButtonClick(plat::Control& sender), rightHeaderButtonClick(sender))

#undef JW_FORWARD
