// The stand-in service's blob manager over its stored document.
#include "platform/service/mdr_blob_manager.h"

#include "quon/result/codes.h"

namespace service {
namespace {

// Keeps one blob in the document store and has no state of its own: being loaded means that the
// document exists, so State follows Install and Remove at once.
constexpr const char* kSection = "mdr-blob";
constexpr const char* kKey = "blob";
constexpr std::uint32_t kNotLoaded = 0;
constexpr std::uint32_t kValid = 1;

}  // namespace

result_t MdrBlobManager::Install(const vesk::MdrBlobBytes& blob, vesk::MdrBlobStatus& status) {
  if (blob.empty()) return quon::errInvalidArgument;
  documents_.Put(kSection, kKey, store::Bytes(blob.begin(), blob.end()));
  status.state = kValid;
  return quon::sOk;
}

// The status says not loaded even when nothing was stored and errNotFound is returned, since both
// outcomes leave no blob behind.
result_t MdrBlobManager::Remove(vesk::MdrBlobStatus& status) {
  status.state = kNotLoaded;
  return documents_.Remove(kSection, kKey) ? quon::sOk : quon::errNotFound;
}

std::uint32_t MdrBlobManager::State() const { return documents_.Get(kSection, kKey) ? kValid : kNotLoaded; }

}  // namespace service
