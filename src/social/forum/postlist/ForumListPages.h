#pragma once
// What the post-list handlers and pages ask of the pages around them, without knowing their
// classes: a page that hands the system navigation bar over to the page it pushes next, and a
// page made of tabs that a parent switches and refreshes.

class ForumNextNavPage {
 public:
  virtual ~ForumNextNavPage() = default;
  // Whether the page pushed next hides the system navigation bar itself.
  virtual bool isNextNavHidden() const = 0;
  virtual void setIsNextNavHidden(bool hidden) = 0;
};

class ForumIndexedPage {
 public:
  virtual ~ForumIndexedPage() = default;
  // Shows the tab or segment of that index.
  virtual void changeIndex(long index) = 0;
  // Refreshes the list that shows.
  virtual void refreshTableView() = 0;
};
