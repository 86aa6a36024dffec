#pragma once

// What the input area tells the layer that made it its delegate; every call is optional.
class ChatInputDecoratorDelegate {
 public:
  virtual ~ChatInputDecoratorDelegate() = default;
  virtual void inputViewTopChange(double /*difference*/) {}
};
