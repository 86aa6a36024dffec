#pragma once
// What the question-and-answer screens share: the analytics event they report user operations
// with, the notices they post and observe, the application frame, and the text measure their
// rows are sized by.

#include <optional>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/image/Image.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace qa {

inline constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
inline constexpr const char* kQAlistNeedToUpdate = "QAlistNeedToUpdate";
inline constexpr const char* kMyQAlistNeedToUpdate = "myQAlistNeedToUpdate";
inline constexpr const char* kReplyListNeedToUpdate = "ReplyListNeedToUpdate";
inline constexpr const char* kQADetailNeedToUpdate = "QADetailNeedToUpdate";
inline constexpr const char* kLetMeReplyButtonNeefToHide = "letMeReplyButtonNeefToHide";
inline constexpr const char* kSetlistNeedToUpdate = "setlistNeedToUpdate";
inline constexpr const char* kRemoveNoteAndQAView = "CourseMain_removeNoteAndQAView";
inline constexpr const char* kAskChooseThemePressed = "AskChooseThemePressed";
inline constexpr const char* kAskPlatformExpertPressed = "AskPlatformExpertPressed";
inline constexpr const char* kTargetChanged = "targetChanged";
// The study shell's drawer has the learner's trains from the server (a first start knows none before).
inline constexpr const char* kTrainListLoaded = "trainListLoaded";
inline constexpr const char* kAskExpertPressed = "AskExpertPressed";
inline constexpr const char* kAskSubmitSuccess = "AskSubmitSuccess";
inline constexpr const char* kAskSubmitFail = "AskSubmitFail";

// A delay in seconds as the queues take it.
plat::Duration seconds(double seconds);

// Reports {"operate_name": name, "operate_param": param} to the container, caller nil.
void sendAnalytics(const std::string& name, const std::string& param);
// The one of three names that belongs to the context number (1 open course, 2 training course,
// 3 job course); nothing for any other number.
std::optional<std::string> nameForParentType(long long parentType, const char* open, const char* train,
                                             const char* career);

// The main screen less the status bar.
plat::Rect applicationFrame();

// The text's height in `width` points, capped at `cap` (the rows' measure "within width x cap").
double cappedTextHeight(const std::string& text, const plat::Font& font, double width, double cap);

// The height of a question text as its page is sized: the text split at "<br/>", the first
// piece after `lead` and a blank, each piece measured in system font 15.5 at `width` and capped
// at 150, the heights summed.
double questionPiecesHeight(const std::string& text, const std::string& lead, double width);

// The picture's size, or `fallback` for a picture the bundle lacks (it keeps its controls
// reachable).
plat::Size imageSizeOr(const plat::Image& image, plat::Size fallback);

// The current study target as the decimal text the screens hand on.
std::string currentTargetText();

}  // namespace qa
