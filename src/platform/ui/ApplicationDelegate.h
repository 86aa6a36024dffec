#pragma once
// The application's delegate as the rest of the UI reaches it: code that needs the app's window
// (to install a root controller, say) asks the current delegate, and falls back to the key
// window when there is none or it has no window. The application object registers its
// delegate; the registration is weak, so a delegate that goes away unregisters itself.

#include <memory>

namespace plat {

class Window;

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  // The app's main window (null when the delegate keeps none).
  virtual std::shared_ptr<Window> window() const { return nullptr; }

  // The registered delegate (null when none, or when it has gone). Thread-safe.
  static std::shared_ptr<ApplicationDelegate> current();
  // Registers the delegate (an empty pointer clears the registration).
  static void setCurrent(std::weak_ptr<ApplicationDelegate> delegate);
};

}  // namespace plat
