#pragma once
// The rich text of a post or a comment: topics, mentions and web links become tappable buttons
// over their runs (a web link shows a short localised title in place of its address), smileys
// become image views. The layout lives in the document: its first measure fixes the width.
//
//   auto text = std::make_shared<MicroblogWeiboTextView>(listener);
//   double height = text->drawDocumentViewWithDocument(post->document, width);

#include <memory>

#include "platform/ui/View.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVDocumentView.h"
#include "uikit/richtext/QYVElement.h"

class MicroblogWeiboTextViewDelegate {
 public:
  virtual ~MicroblogWeiboTextViewDelegate() = default;
  virtual void onClickTopicLink(const std::shared_ptr<QYVTopicElement>& /*element*/) {}
  virtual void onClickAtFriendLink(const std::shared_ptr<QYVAtFriendElement>& /*element*/) {}
  virtual void onClickUrlLink(const std::shared_ptr<QYVLinkElement>& /*element*/) {}
};

class MicroblogWeiboTextView : public plat::View, public QYVDocumentViewDelegate {
 public:
  static constexpr double kMinHeight = 16;
  static constexpr double kLayoutHeight = 5000;
  static constexpr const char* kLinkTitleKey = "MicroBlogEditDecorator.linkElementTitle";

  explicit MicroblogWeiboTextView(std::weak_ptr<MicroblogWeiboTextViewDelegate> listener);
  ~MicroblogWeiboTextView() override;
  std::string className() const override { return "MicroblogWeiboTextView"; }

  // The laid-out size (no minimum); needs no view, so a row can be measured without drawing it.
  static plat::Size layoutSize(const std::shared_ptr<QYVDocument>& document, double width);
  plat::Size getDocumentViewHeightWithDocument(const std::shared_ptr<QYVDocument>& document, double width) {
    return layoutSize(document, width);
  }
  // Shows the document and answers its height, at least kMinHeight.
  double drawDocumentViewWithDocument(const std::shared_ptr<QYVDocument>& document, double width);
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;

  void topicPushed(const std::shared_ptr<QYVLinkElement>& element);
  void atFriendPushed(const std::shared_ptr<QYVLinkElement>& element);
  void linkPushed(const std::shared_ptr<QYVLinkElement>& element);

  std::weak_ptr<MicroblogWeiboTextViewDelegate> documentActionDelegate;
  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }

 private:
  static void prepare(QYVDocument& document, double width);

  std::shared_ptr<QYVDocumentView> documentView_;
};
