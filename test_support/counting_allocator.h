// An IAllocator over the C heap that counts blocks and references and can be told to refuse.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "quon/base/interfaces.h"

namespace test_support {

class CountingAllocator : public quon::IAllocator {
 public:
  CountingAllocator() = default;
  CountingAllocator(const CountingAllocator&) = delete;
  CountingAllocator& operator=(const CountingAllocator&) = delete;
  ~CountingAllocator();

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  quon::result_t QueryInterface(quon::iid_t iid, void** object) override;

  void* Allocate(std::size_t size) override;
  void* Reallocate(void* block, std::size_t size) override;
  void Free(void* block) override;

  // Refuse the allocation that comes after `successes` more granted ones; -1 never refuses.
  void FailAfter(long successes) { failAfter_ = successes; }
  void FailAlways() { failAfter_ = 0; }

  long References() const { return references_; }
  long Allocations() const { return allocations_; }
  long Frees() const { return frees_; }
  long LiveBlocks() const { return allocations_ - frees_; }
  std::size_t LiveBytes() const;
  // Size of a live block of ours, 0 when the block is not ours.
  std::size_t BlockSize(const void* block) const;
  bool Owns(const void* block) const { return BlockSize(block) != 0; }

 private:
  std::atomic<long> references_{0};
  std::atomic<long> allocations_{0};
  std::atomic<long> frees_{0};
  std::atomic<long> failAfter_{-1};
  mutable std::mutex mutex_;
  std::unordered_map<const void*, std::size_t> blocks_;
};

}  // namespace test_support
