// The detection-and-response configuration blob of the stand-in service. Its bytes are one stored
// document (section "mdr-blob", key "blob"), so that a restart of the service keeps the blob. The
// service does not look into the bytes; it refuses only an empty blob. A stored blob is valid.
#pragma once

#include <cstdint>

#include "platform/service/store/document_store.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/mdr_blob_manager.h"

namespace service {

class MdrBlobManager final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IMdrBlobManager> {
 public:
  // `documents` must outlive this object.
  explicit MdrBlobManager(store::DocumentStore& documents) : documents_(documents) {}

  // Replaces a blob loaded before. errInvalidArgument for an empty blob.
  result_t Install(const vesk::MdrBlobBytes& blob, vesk::MdrBlobStatus& status) override;
  // errNotFound when no blob is loaded.
  result_t Remove(vesk::MdrBlobStatus& status) override;

  // The state the application information shows: 1 (valid) while a blob is stored, else 0 (not
  // loaded).
  std::uint32_t State() const;

 private:
  store::DocumentStore& documents_;
};

}  // namespace service
