// Assignments of the update structures: copies build before they replace, moves leave sources reusable.
#include "quon/serialization/updater.h"

#include <utility>

namespace updater {

namespace {

using quon::types::string16_t;

// The target takes the characters and the source's allocator; the source stays on its own allocator.
void MoveString(string16_t& target, string16_t& source) noexcept {
  quon::abi_v1_allocator kept = source.get_allocator();
  target = std::move(source);
  source = string16_t(nullptr, std::move(kept));
}

}  // namespace

FileInfo& FileInfo::operator=(FileInfo&& other) noexcept {
  if (this == &other) return *this;
  MoveString(filename, other.filename);
  MoveString(path, other.path);
  status = other.status;
  MoveString(apply_reaction, other.apply_reaction);
  apply_period = other.apply_period;
  file_type = other.file_type;
  MoveString(fix_name, other.fix_name);
  return *this;
}

UpdateInfo& UpdateInfo::operator=(const UpdateInfo& other) {
  if (this == &other) return *this;
  quon::types::vector_t<FileInfo, quon::abi_v1_allocator> copy(other.files);
  files.swap(copy);
  component = other.component;
  release_date = other.release_date;
  return *this;
}

UpdateInfo& UpdateInfo::operator=(UpdateInfo&& other) noexcept {
  if (this == &other) return *this;
  files.clear();
  files.swap(other.files);
  MoveString(component, other.component);
  release_date = other.release_date;
  return *this;
}

}  // namespace updater
