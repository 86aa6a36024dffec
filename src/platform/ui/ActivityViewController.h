#pragma once
// The platform's activity (share) sheet: it is given the items to share and the app's own
// activities, offers the app activities that say they can act on the items (in the order given),
// and when one is chosen lets it prepare with the items, perform and report its finish. The
// system's own activity types can be excluded by type; a "subject" travels with the items; on a
// tablet the sheet's popover is anchored at a bar item. It shows as a panel that slides up over
// the presenting screen, a button for each offered activity (its picture, its title under it)
// and a cancel button; a tap on the veil above the panel cancels too. An address among the items
// is handed on as it may leave the app (plat::shareableLink). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ViewController.h"

namespace plat {

// The system's own activity types.
inline constexpr const char* kActivityTypePostToFacebook = "activity.PostToFacebook";
inline constexpr const char* kActivityTypeMessage = "activity.Message";
inline constexpr const char* kActivityTypeMail = "activity.Mail";
inline constexpr const char* kActivityTypePrint = "activity.Print";
inline constexpr const char* kActivityTypeCopyToPasteboard = "activity.CopyToPasteboard";
inline constexpr const char* kActivityTypeAssignToContact = "activity.AssignToContact";
inline constexpr const char* kActivityTypeSaveToCameraRoll = "activity.SaveToCameraRoll";
inline constexpr const char* kActivityTypePostToFlickr = "activity.PostToFlickr";

class Activity : public Object {
 public:
  enum class Category { Action = 0, Share = 1 };
  std::string className() const override { return "Activity"; }

  virtual std::string activityType() const { return ""; }
  virtual std::string activityTitle() const { return ""; }
  virtual Image activityImage() const { return {}; }
  virtual Category activityCategory() const { return Category::Action; }
  virtual bool canPerformWithActivityItems(const std::vector<Value>& /*items*/) { return false; }
  virtual void prepareWithActivityItems(const std::vector<Value>& /*items*/) {}
  // Does the work and calls activityDidFinish; the base finishes at once, not completed.
  virtual void performActivity() { activityDidFinish(false); }

  // Reports the end of the work to the sheet that started it.
  void activityDidFinish(bool completed);
  // Whether and how the last performance finished (nothing while none has).
  const std::optional<bool>& lastFinish() const { return lastFinish_; }
  void setFinishHandler(std::function<void(bool)> handler) { finish_ = std::move(handler); }

 private:
  std::function<void(bool)> finish_;
  std::optional<bool> lastFinish_;
};
using ActivityPtr = std::shared_ptr<Activity>;

class ActivityViewController : public ViewController {
 public:
  // (activity type, completed): after the chosen activity finished, or on cancel ("", false).
  using CompletionHandler = std::function<void(const std::string& activityType, bool completed)>;

  ActivityViewController(std::vector<Value> activityItems, std::vector<ActivityPtr> applicationActivities);
  std::string className() const override { return "ActivityViewController"; }

  const std::vector<Value>& activityItems() const { return items_; }
  const std::vector<ActivityPtr>& applicationActivities() const { return activities_; }
  const std::vector<std::string>& excludedActivityTypes() const { return excluded_; }
  void setExcludedActivityTypes(std::vector<std::string> types) { excluded_ = std::move(types); }
  // The "subject" value (mail subject and the like).
  const std::optional<std::string>& subject() const { return subject_; }
  void setSubject(std::optional<std::string> subject) { subject_ = std::move(subject); }
  // The tablet popover's anchor.
  BarButtonItemPtr popoverBarButtonItem() const { return anchor_.lock(); }
  void setPopoverBarButtonItem(const BarButtonItemPtr& item) { anchor_ = item; }
  void setCompletionHandler(CompletionHandler handler) { completion_ = std::move(handler); }

  // The application activities that can act on the items, in order (what the sheet offers);
  // asked anew on every call.
  std::vector<ActivityPtr> availableActivities();
  // Chooses an offered activity by type: it prepares with the items, the sheet dismisses itself
  // and the activity performs. False when no offered activity has that type.
  bool chooseActivity(const std::string& activityType);
  void cancel();

  void loadView() override;
  bool hidesPresenter() const override { return false; }

 private:
  // A text item that is an address ("scheme://...", no blanks), as the sheet cleans it.
  static bool isAddress(std::string_view text);

  std::vector<Value> items_;
  std::vector<ActivityPtr> activities_;
  std::vector<std::string> excluded_;
  std::optional<std::string> subject_;
  std::weak_ptr<BarButtonItem> anchor_;
  CompletionHandler completion_;
};

}  // namespace plat
