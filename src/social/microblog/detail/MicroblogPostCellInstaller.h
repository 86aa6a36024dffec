#pragma once
// Gives every post cell its real parts: the author row (MicroblogPersonInfoView), the post body
// (MicroblogWeiboContentView) and, in the body's vote card, the vote screens' grid. Taps inside
// the parts reach the cell's delegate, which is a cell handler. Called once at start; tests
// call it on a fresh state (the reset registry forgets it).

class MicroblogPostCellInstaller {
 public:
  static void install();
};
