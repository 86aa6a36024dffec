/*
 * Takes the place of a chat page behind the input bar and stores what it is told in public lists
 * for tests to read. Calls without data go by name into one shared list, which keeps their order;
 * calls with data go into lists of their own. Two flags set how it answers the bar.
 */
#pragma once
// A host screen for the input bar and its container that writes down every call it gets.

#include <string>
#include <vector>

#include "uikit/input/QYVChatInputViewDelegate.h"

struct InputHost : QYVChatInputViewDelegate {
  // Written to both lists: the distance for its value, the name to show where the move fell among
  // the other events.
  void chatInputViewTopChange(double d) override {
    moves.push_back(d);
    events.push_back("move");
  }
  void chatInputViewSendMsg(const std::string& message) override { sent.push_back(message); }
  // True tells the bar that the host has dealt with the too-long text; on false the bar shows its
  // own notice.
  bool chatInputViewSendMsgLength(long length, long limit) override {
    refused.push_back({length, limit});
    return handlesLength;
  }
  void chatInputMessageDidChanged(const std::string& text) override { changes.push_back(text); }
  // Refuses nothing but the return key, and that only while refuseReturn is set.
  bool chatInputShouldChangeTextInRange(plat::Range, const std::string& replacement) override {
    return !(refuseReturn && replacement == "\n");
  }
  void onClickHideButton(plat::Button&) override { events.push_back("hide"); }
  bool onClickMoreFunctionButtonWithIndex(long index) override {
    items.push_back(index);
    return true;
  }
  void onClickMoreFunctionButtonExtraAction() override { events.push_back("more panel"); }
  void onClickAudioButtonExtraAction() override { events.push_back("voice"); }
  void onClickSmileyButtonExtraAction() override { events.push_back("smiley panel"); }
  void chatInputViewBeginRecordAudio() override { events.push_back("record begin"); }
  void chatInputViewDragOutsideRecordAudio() override { events.push_back("record outside"); }
  void chatInputViewDragInsideRecordAudio() override { events.push_back("record inside"); }
  void chatInputViewUpOutsideRecordAudio() override { events.push_back("record up outside"); }
  void chatInputViewEndRecordAudio() override { events.push_back("record end"); }

  // Distances in points, negative when the container rises.
  std::vector<double> moves;
  std::vector<std::string> events;
  std::vector<std::string> sent;
  std::vector<std::pair<long, long>> refused;
  std::vector<std::string> changes;
  std::vector<long> items;
  bool handlesLength = true;
  bool refuseReturn = false;
};
