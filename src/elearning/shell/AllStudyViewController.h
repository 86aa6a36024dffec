#pragma once
// The all-study page of the study home: a segment bar with one button per learning type of the
// project (server order, button 300 + i for position i) over a horizontal pager holding one page
// per type. The pages are the list screens of the training and catalogue modules ("recommend",
// "other", "train", "job"); a type the page does not know takes a button and a position but shows
// nothing. The types come from the cache at once, then from the job service; a failed answer
// leaves the bar as it was. A rebuild keeps the page screens made before.
//
// The embedded pages reach it by selector: "scrollToViewWithType:code:sort:" with
// {"type", "code", "sort"}, and "refleshSize:" with the layout mode.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/catalogue/model/LearningTypeModel.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class AllStudyViewController : public plat::ViewController,
                               public JWSegmentDelegate,
                               public plat::ScrollViewDelegate,
                               public appfw::MessageResponder {
 public:
  static constexpr long long kFirstButtonId = 300;
  static constexpr long long kFirstListTag = 100;
  static constexpr double kBarHeight = 38;
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kSameButtonText = "点击相同的按钮";

  std::string className() const override { return "AllStudyViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Reads the cached types, builds bar and pager from them and asks the server.
  void viewDidLoad() override;

  void reloadUI();
  void refleshData();
  // 1: full height (the home hid its bars); anything else: normal.
  void refleshSize(int mode);
  // Lays the bar and the pager out again in the page's current size (the host changed it).
  void layoutForSize();
  void scrollToViewWithType(const std::string& type, const plat::Value& code, const plat::Value& sort);

  long long curListTag() const { return curListTag_; }
  void setCurListTag(long long tag) { curListTag_ = tag; }
  int layoutMode() const { return layoutMode_; }

  void jwSegmentSelectBtn(long long bankId) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<LearningTypeModel>& modelLearningTypes() const { return modelLearningTypes_; }
  const std::shared_ptr<JWSegmentView>& segmentView() const { return segmentView_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  // The page screen of a known type ("recommend", "other", "train", "job"), once made.
  plat::ViewControllerPtr pageOfType(const std::string& type) const;
  // The learning types the bar shows, in order.
  std::vector<std::string> types() const;

  // The class and list-table key of each known type's page.
  struct PageKind {
    const char* type;
    const char* className;
    const char* tableKey;
  };
  static const std::vector<PageKind>& pageKinds();

 private:
  plat::Value scrollToViewSelector(const plat::Value& caller, const plat::Value& param);
  plat::Value refleshSizeSelector(const plat::Value& caller, const plat::Value& param);
  double pagerHeight() const;
  void layoutPages();

  std::shared_ptr<LearningTypeModel> modelLearningTypes_;
  std::shared_ptr<JWSegmentView> segmentView_;
  std::shared_ptr<plat::ImageView> separator_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::map<std::string, plat::ViewControllerPtr> pages_;
  long long curListTag_ = kFirstListTag;
  int layoutMode_ = 0;
};
