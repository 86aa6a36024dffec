#pragma once
// The few pieces of the platform's UI that the container and its app target need: view
// controllers with their life cycle, navigation stacks, alerts and action sheets, a window, a
// table view and the status bar. They stand in until the headless UI of the stand-in platform is
// available to this module; their names follow the platform's so that the switch is a matter of
// aliases.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"

namespace kqpui {

// The platform's orientation values and masks.
enum InterfaceOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4
};
enum InterfaceOrientationMask : unsigned {
  MaskPortrait = 1u << 1,
  MaskPortraitUpsideDown = 1u << 2,
  MaskLandscapeRight = 1u << 3,
  MaskLandscapeLeft = 1u << 4,
  MaskLandscape = MaskLandscapeLeft | MaskLandscapeRight,
  MaskAll = MaskPortrait | MaskPortraitUpsideDown | MaskLandscape,
  MaskAllButUpsideDown = MaskPortrait | MaskLandscape,
};
enum AutoresizingMask : unsigned { FlexibleWidth = 1u << 1, FlexibleHeight = 1u << 4 };

// A colour with components 0..1, remembering the key or text it came from.
struct Color {
  double red = 0, green = 0, blue = 0, alpha = 1;
  std::string key;
  static Color clear() { return {0, 0, 0, 0, "clear"}; }
  friend bool operator==(const Color&, const Color&) = default;
};

// The system font of a point size, remembering the key it came from.
struct Font {
  double pointSize = 0;
  std::string key;
  friend bool operator==(const Font&, const Font&) = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The main screen in points.
Rect mainScreenBounds();

class Window;
class NavigationController;

class View : public plat::Object {
 public:
  Rect frame;
  unsigned autoresizingMask = 0;
  std::optional<Color> backgroundColor;
  void addSubview(const std::shared_ptr<View>& view);
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<View> superview() const { return superview_.lock(); }

 private:
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
};

class ViewController : public plat::Object {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // The root view, made (and viewDidLoad called) on first use.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  virtual void viewDidLoad() {}
  virtual void didReceiveMemoryWarning() {}

  // Rotation answers; the platform's defaults.
  virtual bool shouldAutorotate() const { return true; }
  virtual unsigned supportedInterfaceOrientations() const { return MaskAllButUpsideDown; }
  virtual int preferredInterfaceOrientationForPresentation() const { return Portrait; }

  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

  // The navigation controller whose stack holds this controller (or whose root it is).
  std::shared_ptr<NavigationController> navigationController() const { return navigationController_.lock(); }
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = nullptr);
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);

  // The window that shows this controller: the window it is the root of, else that of its
  // navigation controller or of the controller presenting it.
  std::shared_ptr<Window> window() const;

 private:
  friend class NavigationController;
  friend class Window;
  std::string title_;
  std::shared_ptr<View> view_;
  bool hidesBottomBarWhenPushed_ = false;
  std::weak_ptr<NavigationController> navigationController_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  std::weak_ptr<Window> window_;
};

class NavigationController : public ViewController {
 public:
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<ViewController> topViewController() const;
  virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // Answers the popped controller; nothing when only the root is left.
  virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& controller, bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);

 private:
  std::vector<std::shared_ptr<ViewController>> stack_;
};

// An alert or action sheet with buttons; presenting it records it on the window of the
// presenting controller, where a test reads and presses it.
class AlertController : public ViewController {
 public:
  enum class Style { Alert, ActionSheet };
  enum class ActionStyle { Default, Cancel, Destructive };
  struct Action {
    std::string title;
    ActionStyle style = ActionStyle::Default;
    std::function<void()> handler;
  };
  AlertController(std::string title, std::string message, Style style)
      : alertTitle(std::move(title)), message(std::move(message)), style(style) {}
  std::string alertTitle;
  std::string message;
  Style style;
  std::vector<Action> actions;
  // Runs the button's action and dismisses the alert; false when there is no such button.
  bool pressButton(const std::string& title);
};

class Window : public plat::Object {
 public:
  explicit Window(Rect frame = mainScreenBounds()) : frame(frame) {}
  Rect frame;
  std::optional<Color> backgroundColor;

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  void setRootViewController(const std::shared_ptr<ViewController>& controller);
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  bool isVisible() const { return visible_; }

  static std::shared_ptr<Window> keyWindow();
  static void resetKeyWindow();  // tests

  // Alerts shown in this window, oldest first, until dismissed.
  std::vector<std::shared_ptr<AlertController>> presentedAlerts() const;

  // The controller stack shown in the window, one line per controller:
  //   window: KQPBaseNavigationController
  //     [0] KQPSettingViewController "设置"
  std::string describeControllerStack() const;

 private:
  friend class ViewController;
  friend class AlertController;
  std::shared_ptr<ViewController> root_;
  bool visible_ = false;
  std::vector<std::shared_ptr<AlertController>> alerts_;
};

// A table of rows in sections, asking its data source for counts and cells and telling its
// delegate about taps.
class TableView;
struct TableViewCell {
  enum class Style { Default, Value1, Value2, Subtitle };
  std::string reuseIdentifier;
  Style style = Style::Default;
  std::string text;
};
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual long numberOfSectionsInTableView(TableView&) { return 1; }
  virtual long tableViewNumberOfRowsInSection(TableView& table, long section) = 0;
  virtual TableViewCell tableViewCellForRowAtIndexPath(TableView& table, long section, long row) = 0;
};
class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void tableViewDidSelectRowAtIndexPath(TableView&, long /*section*/, long /*row*/) {}
};
class TableView : public View {
 public:
  enum class Style { Plain, Grouped };
  explicit TableView(Rect frame, Style style) : style(style) { this->frame = frame; }
  const Style style;
  std::weak_ptr<TableViewDataSource> dataSource;
  std::weak_ptr<TableViewDelegate> delegate;
  // The cells the data source gives now, by section.
  std::vector<std::vector<TableViewCell>> visibleCells();
  // A tap on the row: the delegate is told (nothing for a row outside the table).
  void selectRow(long section, long row);
};

// The application's delegate as the UI reaches it (the container reads its window).
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual std::shared_ptr<Window> window() const = 0;
};
struct UIApplication {
  static std::shared_ptr<ApplicationDelegate> delegate();
  static void setDelegate(std::weak_ptr<ApplicationDelegate> delegate);
};

// Process-wide application chrome: the status bar and the user-notification settings asked for.
struct StatusBar {
  static bool hidden();
  static void setHidden(bool hidden);
  static int orientation();
  static void setOrientation(int orientation);
  static void reset();  // tests
};

}  // namespace kqpui
