#pragma once
// A container that makes or swaps a child page while it is itself on show tells the child that
// it appears (and the child it takes off that it disappears). The platform tells only the
// children already in place when the container appears: a page made later, or put back after
// another, would otherwise never hear it, and its list would keep the times and counts it
// first drew (QYVTableRedraw starts on the page's will-appear). Both calls do nothing while the
// container is not on show, and nothing to a child already in the state they bring.

namespace plat {
class ViewController;
}  // namespace plat

namespace qyv_child {

void appeared(const plat::ViewController& container, plat::ViewController& child);
void disappeared(const plat::ViewController& container, plat::ViewController& child);

}  // namespace qyv_child
