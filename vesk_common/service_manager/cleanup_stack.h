// Undo steps of a start routine: each step registers its undo as soon as it succeeded, and teardown
// runs them last registered first.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vesk {

class CleanupStack {
 public:
  using Step = std::function<void()>;

  CleanupStack() = default;
  CleanupStack(const CleanupStack&) = delete;
  CleanupStack& operator=(const CleanupStack&) = delete;
  // Teardown must not stop half-way, so a throwing step is skipped.
  ~CleanupStack() {
    while (!steps_.empty()) {
      Step step = std::move(steps_.back());
      steps_.pop_back();
      try {
        step();
      } catch (...) {
      }
    }
  }

  void Push(Step step) { steps_.push_back(std::move(step)); }

  // Each step runs once: it leaves the stack before it is called.
  void Run() {
    while (!steps_.empty()) {
      Step step = std::move(steps_.back());
      steps_.pop_back();
      step();
    }
  }

  // Moves the steps of `other`, in their order, behind ours.
  void Append(CleanupStack& other) {
    steps_.reserve(steps_.size() + other.steps_.size());
    for (Step& step : other.steps_) steps_.push_back(std::move(step));
    other.steps_.clear();
  }

  bool Empty() const { return steps_.empty(); }
  std::size_t Size() const { return steps_.size(); }

 private:
  std::vector<Step> steps_;
};

}  // namespace vesk
