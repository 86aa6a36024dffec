#pragma once
// A mention of the user in a post ("OBJECT"), a reply ("THREAD") or a comment ("COMMENT"): the
// author's info row (with the post's section for a post) and the mentioning text on at most five
// lines. Row height: the text height + 85; 85 for any other kind, which shows no text and leaves
// the info row as it was.

#include <memory>

#include "social/forum/messagebox/MessageBoxMessageCell.h"
#include "social/forum/messagebox/UIMessageBoxInterAction.h"

class AtMessageCell : public MessageBoxMessageCell {
 public:
  static constexpr const char* kObject = "OBJECT";
  static constexpr const char* kThread = "THREAD";
  static constexpr const char* kComment = "COMMENT";

  // initWithStyle:reuseIdentifier:
  AtMessageCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "AtMessageCell"; }

  double calculateCellHeightWithMention(const UIMessageBoxInterAction& mention);
  void drawCellWithMention(const UIMessageBoxInterAction& mention);

  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }

  // The document of the mentioning item by the mention's object type; none for other types.
  static std::shared_ptr<QYVDocument> documentOf(const UIMessageBoxInterAction& mention);

 private:
  std::shared_ptr<QYVDocumentView> documentView_;
};
