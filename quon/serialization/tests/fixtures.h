// Values shared by the serialisation tests: update structures whose strings live in a counting allocator.
#pragma once

#include <string>

#include "quon/serialization/updater.h"
#include "test_support/counting_allocator.h"

namespace serialization_test {

inline quon::abi_v1_allocator Handle(test_support::CountingAllocator& allocator) {
  return quon::abi_v1_allocator(&allocator);
}

// Long enough to leave the inline buffer, so the text has a block in `allocator`.
inline quon::types::string16_t HeapText(test_support::CountingAllocator& allocator, const char16_t* text) {
  quon::types::string16_t value(text, Handle(allocator));
  value.append(u" with a block of its own");
  return value;
}

inline updater::FileInfo SampleFile(test_support::CountingAllocator& allocator, const char16_t* name) {
  updater::FileInfo file;
  file.filename = HeapText(allocator, name);
  file.path = HeapText(allocator, u"/opt/updates");
  file.status = 3;
  file.apply_period = 86400;
  file.file_type = 2;
  return file;
}

inline updater::UpdateInfo SampleUpdate(test_support::CountingAllocator& allocator) {
  updater::UpdateInfo update;
  quon::types::vector_t<updater::FileInfo> files(Handle(allocator));
  update.files.swap(files);
  update.files.push_back(SampleFile(allocator, u"first"));
  update.files.push_back(SampleFile(allocator, u"second"));
  update.component = HeapText(allocator, u"scanner");
  update.release_date = 132000000000000000;
  return update;
}

}  // namespace serialization_test
