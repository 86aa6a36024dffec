// The shared base of the keyboard-following input panels, over the least bar, host and main
// panel it needs: the choices a panel makes through the base that no panel's own screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "InputScreenTest.h"
#include "platform/app/Device.h"
#include "uikit/input/QYVInputPanelBase.h"

namespace {

// Records each move it hears of with the container's top at that moment.
class Host {
 public:
  virtual ~Host() = default;
  // Reads the top during the call, which shows whether the container had already moved when the
  // host was told.
  void chatInputViewTopChange(double d) { moves.push_back({d, top()}); }

  // Must be set before a move is reported, as calling an empty std::function throws. makePanel()
  // sets it before it hands over the host.
  std::function<double()> top;
  std::vector<std::pair<double, double>> moves;
};

// Empty, as the base needs a type for the bar's second delegate but these tests call nothing on
// it.
class Holder {
 public:
  virtual ~Holder() = default;
};

class Bar : public plat::View {
 public:
  using plat::View::View;
  void setDelegate(std::weak_ptr<Host> d) { delegate_ = std::move(d); }
  const std::weak_ptr<Host>& weakDelegate() const { return delegate_; }
  void setInputToolPanelDelegate(std::weak_ptr<Holder> d) { holder_ = std::move(d); }

 private:
  std::weak_ptr<Host> delegate_;
  std::weak_ptr<Holder> holder_;
};

// The using lines make the base's inner types and functions public here, so tests can start a
// slide or compute a keyboard's travel directly.
class Panel : public QYVInputPanelBase<Bar, Host, Holder, plat::View> {
 public:
  using QYVInputPanelBase::KeyboardChange;
  using QYVInputPanelBase::keyboardTravel;
  using QYVInputPanelBase::putMainPanel;
  using QYVInputPanelBase::SlideReport;

  Panel(plat::Rect frame, SlideReport report) : QYVInputPanelBase(frame, 0.3, report) {}

 private:
  bool hidesToolPanelAtRest() const override { return false; }
  // Ignores the keyboard, so the moves recorded here come from main panels alone.
  void keyboardWillChangeFrame(const plat::Notification&) override {}
};

class InputPanelBaseTest : public InputScreenTest {
 protected:
  std::shared_ptr<Panel> makePanel(Panel::SlideReport report) {
    const double w = window->bounds().width();
    auto panel =
        std::make_shared<Panel>(plat::Rect{0, hostView()->bounds().height() - 44, w, 44 + 216}, report);
    panel->setToolPanel(std::make_shared<Bar>(plat::Rect{0, 0, w, 44}));
    hostView()->addSubview(panel);
    // Holds the panel weakly so that the host does not keep it alive. The panel must still exist
    // when a move is reported, because the lock is not checked.
    host->top = [weak = std::weak_ptr<Panel>(panel)] { return weak.lock()->frame().y(); };
    panel->setDelegate(host);
    return panel;
  }
  static plat::ViewPtr mainPanel() { return std::make_shared<plat::View>(plat::Rect{0, 0, 320, 216}); }

  std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(InputPanelBaseTest, TheHostHearsOfASlideBeforeOrAfterTheMoveAsThePanelChose) {
  for (const auto report : {Panel::SlideReport::BeforeMoving, Panel::SlideReport::AfterMoving}) {
    SCOPED_TRACE(static_cast<int>(report));
    host->moves.clear();
    // The reporting order is fixed in the constructor, so each round needs a new panel.
    auto panel = makePanel(report);
    const double rest = panel->frame().y();
    panel->putMainPanel(mainPanel(), 0);
    ui.runAnimations();
    // Told before the move, the host still sees the resting top; told after it, a top 216 points
    // higher. The reported distance is -216 both times.
    const double seen = report == Panel::SlideReport::BeforeMoving ? rest : rest - 216;
    EXPECT_EQ(host->moves, (std::vector<std::pair<double, double>>{{-216, seen}}));
    panel->removeFromSuperview();
  }
}

// When the slide down ends, its clean-up may take away the panel it began with but not one put in
// place meanwhile.
TEST_F(InputPanelBaseTest, APanelPutInPlaceDuringTheSlideDownStays) {
  auto panel = makePanel(Panel::SlideReport::BeforeMoving);
  const auto first = mainPanel();
  panel->putMainPanel(first, 0);
  ui.runAnimations();
  panel->hideMainPanel();
  const auto second = mainPanel();
  panel->putMainPanel(second, 0);  // before the slide down has ended
  ui.runAnimations();
  EXPECT_EQ(panel->mainPanel(), second);
  EXPECT_EQ(second->superviewPtr(), panel.get());
  EXPECT_EQ(first->superviewPtr(), nullptr);
}

// The top goes from 451 to 409, which is -42. The centre goes from 451 + 108 = 559 to 409 + 129 =
// 538, which is -21. Versions 7 and 7.1 use the centre; the later ones and an empty version use
// the top.
TEST_F(InputPanelBaseTest, OnSystemSevenTheKeyboardTravelsAsItsCentreDoes) {
  // A keyboard that grows by 42 points as it rises: its top moves 42, its centre 21.
  const Panel::KeyboardChange change{0.25, 7, {0, 451, 375, 216}, {0, 409, 375, 258}};
  const std::vector<std::pair<std::string, double>> cases = {
      {"7", -21}, {"7.1", -21}, {"8.0", -42}, {"17.2", -42}, {"", -42}};
  for (const auto& [version, travel] : cases) {
    SCOPED_TRACE(version);
    auto facts = plat::Device::current();
    facts.systemVersion = version;
    plat::Device::set(facts);
    EXPECT_EQ(Panel::keyboardTravel(change), travel);
  }
}

}  // namespace
