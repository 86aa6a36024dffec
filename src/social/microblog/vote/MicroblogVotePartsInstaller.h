#pragma once
// Puts the vote screens' own views into the post's vote card: the vote summary card as its
// header and the option and result grid as its options. Called once at start by whoever links
// both (the post detail parts do it in their installer); tests call it on a fresh state.

class MicroblogVotePartsInstaller {
 public:
  static void install();
};
