// View animations: the blocks run at once, the completions on the animation centre's time.
#include <algorithm>
#include <vector>

#include "platform/ui/AnimationCenter.h"

#include "platform/base/ResetRegistry.h"
#include "platform/ui/View.h"

namespace plat {

namespace {

bool animationsEnabled = true;
std::vector<double> durations;  // of the animation blocks being run, innermost last
// Points at the lists being filled by the animateKeyframes calls in progress, innermost last. Each
// list is a local of its call, so an entry is valid only until that call pops it.
std::vector<std::vector<std::pair<double, View::Animations>>*> keyframeLists;

// The duration is on the stack only while the block runs, so a nested block sees its own and the
// outer one comes back afterwards: 0.3, then 0.5 inside, then 0.3 again.
void runBlock(double duration, const View::Animations& animations) {
  if (!animations) return;
  durations.push_back(duration);
  animations();
  durations.pop_back();
}

// With animations disabled the completion still goes through the centre, with 0 seconds, and is
// not called from here. The flag is read now, so enabling animations later does not lengthen the
// wait.
void finishLater(double seconds, View::Completion completion) {
  if (!completion) return;
  AnimationCenter::shared().start(animationsEnabled ? seconds : 0,
                                  [completion = std::move(completion)] { completion(true); });
}

}  // namespace

void View::animate(double duration, Animations animations, Completion completion) {
  animate(duration, 0, 0, std::move(animations), std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, Animations animations,
                   Completion completion) {
  AnimationCenter::shared().record({duration, delay, options, "animate"});
  runBlock(duration, animations);
  finishLater(delay + duration, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double damping, double velocity, unsigned options,
                             Animations animations, Completion completion) {
  AnimationCenter::shared().record({duration, delay, options, "spring", damping, velocity});
  runBlock(duration, animations);
  finishLater(delay + duration, std::move(completion));
}

void View::animateKeyframes(double duration, double delay, unsigned options, Animations animations,
                            Completion completion) {
  AnimationCenter::shared().record({duration, delay, options, "keyframes"});
  std::vector<std::pair<double, Animations>> frames;
  keyframeLists.push_back(&frames);
  runBlock(duration, animations);
  // Popped before the frames run, so an addKeyframe inside a frame's block goes to an enclosing
  // keyframe call or runs at once, and frames does not change while it is iterated.
  keyframeLists.pop_back();
  // Equal starts keep the order they were added in: starts 0.5, 0, 0.5 run as second, first,
  // third.
  std::stable_sort(frames.begin(), frames.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [start, block] : frames)
    runBlock(duration, block);
  finishLater(delay + duration, std::move(completion));
}

void View::addKeyframe(double relativeStart, double /*relativeDuration*/, Animations animations) {
  // Outside animateKeyframes there is no list to collect into, so the block runs now under the
  // enclosing animation's duration, or 0 without one.
  if (keyframeLists.empty()) {
    runBlock(currentAnimationDuration(), animations);
    return;
  }
  keyframeLists.back()->emplace_back(relativeStart, std::move(animations));
}

void View::transition(const ViewPtr& /*view*/, double duration, unsigned options, Animations animations,
                      Completion completion) {
  AnimationCenter::shared().record({duration, 0, options, "transition"});
  runBlock(duration, animations);
  finishLater(duration, std::move(completion));
}

void View::transitionFromView(const ViewPtr& from, const ViewPtr& to, double duration, unsigned options,
                              Completion completion) {
  AnimationCenter::shared().record({duration, 0, options, "transition"});
  if (from && to) {
    if (auto parent = from->superview()) {
      // The new view goes in first because from marks its place among the siblings.
      parent->insertSubviewAbove(to, from);
      from->removeFromSuperview();
    }
  }
  finishLater(duration, std::move(completion));
}

void View::performWithoutAnimation(const Animations& animations) {
  // The old value is put back rather than true, so an inner call does not switch animations on
  // again for the rest of an outer one.
  const bool was = animationsEnabled;
  animationsEnabled = false;
  durations.push_back(0);
  if (animations) animations();
  durations.pop_back();
  animationsEnabled = was;
}

namespace {
void enableAnimations() {
  View::setAnimationsEnabled(true);
}
}  // namespace

bool View::areAnimationsEnabled() {
  return animationsEnabled;
}
void View::setAnimationsEnabled(bool enabled) {
  animationsEnabled = enabled;
  ResetRegistry::addOnce<&enableAnimations>();
}
double View::currentAnimationDuration() {
  return durations.empty() ? 0 : durations.back();
}

}  // namespace plat
