#include "platform/ui/GraphicsContext.h"

namespace plat {

namespace {

GraphicsContext& nullContext() {
  static GraphicsContext context;
  return context;
}

// Drawing happens on the main thread; each thread still keeps its own.
thread_local GraphicsContext* currentContext = nullptr;

}  // namespace

GraphicsContext& GraphicsContext::current() {
  return currentContext ? *currentContext : nullContext();
}

GraphicsContext::Scope::Scope(GraphicsContext& context) : previous_(currentContext) {
  currentContext = &context;
}

GraphicsContext::Scope::~Scope() {
  currentContext = previous_;
}

}  // namespace plat
