#include "foundation/categories/ZXUViewGesture.h"

#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace {

// A recogniser that carries its view's callback and runs it when its state reaches `fireOn`.
template <class Base, plat::GestureRecognizer::State fireOn>
class BlockRecognizer : public Base {
 public:
  BlockRecognizer() {
    this->addTarget([](plat::GestureRecognizer& recognizer) {
      auto& self = static_cast<BlockRecognizer&>(recognizer);
      if (recognizer.state() != fireOn || !self.block) return;
      const auto block = self.block;  // the callback may replace itself
      block();
    });
  }
  std::function<void()> block;
};

using TapAction = BlockRecognizer<plat::TapGestureRecognizer, plat::GestureRecognizer::State::Ended>;
using LongPressAction =
    BlockRecognizer<plat::LongPressGestureRecognizer, plat::GestureRecognizer::State::Began>;

template <class Recognizer>
void setAction(plat::View& view, std::function<void()> block) {
  for (const auto& attached : view.gestureRecognizers()) {
    if (auto recognizer = std::dynamic_pointer_cast<Recognizer>(attached)) {
      recognizer->block = std::move(block);
      return;
    }
  }
  auto recognizer = std::make_shared<Recognizer>();
  recognizer->block = std::move(block);
  view.addGestureRecognizer(recognizer);
}

}  // namespace

void zxu_setTapActionWithBlock(plat::View& view, std::function<void()> block) {
  setAction<TapAction>(view, std::move(block));
}

void zxu_setLongPressActionWithBlock(plat::View& view, std::function<void()> block) {
  setAction<LongPressAction>(view, std::move(block));
}
