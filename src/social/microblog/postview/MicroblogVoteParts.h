#pragma once
// What the vote card needs of the vote screens' own views: the summary header and the option
// grid. The card reaches them only through these interfaces; the vote screens install their
// views with MicroblogVoteParts::install, and until then a plain stand-in is used (a header
// that shows the title, a grid that shows nothing and takes no room).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

// The summary header of a vote.
class MicroblogVoteHeader {
 public:
  virtual ~MicroblogVoteHeader() = default;
  virtual plat::ViewPtr view() = 0;
  // Hides itself without a vote.
  virtual void reloadData(const std::optional<MicroblogVoteInfo>& vote) = 0;
  virtual void setDeleteButtonHidden(bool hidden) = 0;
  // Called when the header is tapped.
  virtual void setOnClick(std::function<void()> onClick) = 0;
};

// The option grid: choices, or the results once they are known. It ticks and unticks option ids
// in the selection list it is given (single choice unticks the others).
class MicroblogVoteOptionGrid {
 public:
  virtual ~MicroblogVoteOptionGrid() = default;
  virtual plat::ViewPtr view() = 0;
  virtual void setEdgeInsets(plat::EdgeInsets insets) = 0;
  virtual void setVote(const MicroblogVoteInfoAndResult& vote,
                       std::shared_ptr<std::vector<std::string>> selection) = 0;
};

struct MicroblogVoteParts {
  std::function<std::shared_ptr<MicroblogVoteHeader>()> makeHeader;
  // A grid of `perLine` options a line with `spacing` between them and result bars without
  // animation.
  std::function<std::shared_ptr<MicroblogVoteOptionGrid>(long perLine, double spacing)> makeGrid;
  // The grid's height for a vote at a width, without a view.
  std::function<double(const MicroblogVoteInfoAndResult& vote, long perLine, double spacing, double width)>
      gridHeight;

  static const MicroblogVoteParts& current();
  // Missing members keep the stand-in's.
  static void install(MicroblogVoteParts parts);
  static void reset();
};
