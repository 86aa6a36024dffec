#pragma once
// Holds one schema message under construction and hands it over, immutable and shared, on build.
// After the hand-over the builder holds nothing: a second build answers no message (and no
// error) until clear() gives it a fresh message again.
//
//   IMSchemaBuilder<impb::AuthRequest> builder;
//   builder->set_uid("42");
//   auto request = builder.build(&error);  // nullptr, with IMSchemaError::NotInitialized, while
//                                          // a required field is absent; the builder keeps it
//
// M is a generated message class; include its generated header before using the builder.

#include <memory>
#include <string_view>

#include "im/sdk/protocol/IMSchemaMessage.h"
#include "platform/base/Error.h"

template <class M>
class IMSchemaBuilder {
 public:
  IMSchemaBuilder() : held_(std::make_unique<M>()) {}
  // A builder into which `prototype` has been merged.
  explicit IMSchemaBuilder(const M& prototype) : IMSchemaBuilder() { held_->MergeFrom(prototype); }
  IMSchemaBuilder(IMSchemaBuilder&&) noexcept = default;
  IMSchemaBuilder& operator=(IMSchemaBuilder&&) noexcept = default;
  IMSchemaBuilder(const IMSchemaBuilder&) = delete;
  IMSchemaBuilder& operator=(const IMSchemaBuilder&) = delete;

  // The message under construction; nullptr once it has been handed over.
  M* message() { return held_.get(); }
  const M* message() const { return held_.get(); }
  bool holdsMessage() const { return held_ != nullptr; }
  // Field access on the message under construction. A spent builder answers a throwaway empty
  // message instead: it reads as all absent and what is written to it goes nowhere.
  M* operator->() {
    if (held_) return held_.get();
    discarded_ = std::make_unique<M>();
    return discarded_.get();
  }
  const M* operator->() const { return held_ ? held_.get() : &M::default_instance(); }

  // A fresh message with every field absent.
  IMSchemaBuilder& clear() {
    held_ = std::make_unique<M>();
    return *this;
  }
  // A new builder holding a copy of this one's message (a fresh one when this one holds none).
  IMSchemaBuilder clone() const { return held_ ? IMSchemaBuilder(*held_) : IMSchemaBuilder(); }

  // Present scalars of `other` replace, present nested messages merge, list elements append after
  // the held ones, unknown fields are added. Merging the default instance changes nothing.
  IMSchemaBuilder& mergeFrom(const M& other) {
    if (held_ && &other != &M::default_instance()) held_->MergeFrom(other);
    return *this;
  }
  // Decodes `bytes` on top of the held message, without the required-field check.
  bool mergeFromData(std::string_view bytes, plat::Error* error = nullptr) {
    return held_ ? IMSchemaMessage::mergeFromData(*held_, bytes, error) : true;
  }

  bool isInitialized() const { return held_ && held_->IsInitialized(); }

  // The message after the required-field check. On failure: nullptr with the NotInitialized
  // error, and the builder keeps its message so the caller can complete it.
  std::shared_ptr<const M> build(plat::Error* error = nullptr) {
    if (held_ && !held_->IsInitialized()) {
      plat::setError(error, IMSchemaMessage::notInitializedError(*held_));
      return nullptr;
    }
    return buildPartial();
  }
  // The message without any check.
  std::shared_ptr<const M> buildPartial() { return std::shared_ptr<const M>(std::move(held_)); }

 private:
  std::unique_ptr<M> held_;
  std::unique_ptr<M> discarded_;
};
