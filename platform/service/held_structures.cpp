// Writing held structures into stored bytes and reading them back.
#include "platform/service/held_structures.h"

#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "quon/storage/memory_io.h"
#include "quon/storage/serializer.h"
#include "quon/storage/storage.h"

namespace service {

// Carries a settings structure into a byte vector and back through an in-memory stream.
// StructureToBytes creates a tree on the stream and has the serializer fill it; StructureFromBytes
// opens such a tree and has it read. Both get the storage factory and the serializer from the
// caller's locator, and both keep one running result, so the first failing step skips the later
// ones and its code is what the caller sees.
result_t StructureToBytes(quon::IServiceLocator* tools, const quon::any_struct_t& held,
                          std::vector<std::uint8_t>& bytes) {
  if (!tools || !held.object()) return quon::errInvalidArgument;
  quon::types::string8_t text;
  quon::objptr_t<quon::IIO> stream;
  result_t result = quon::memory_io::CreateMemoryIO(&text, stream.Ref());
  quon::objptr_t<quon::IStorageFactory> factory;
  if (QUON_SUCCEEDED(result)) result = quon::GetInterface(tools, factory.Ref());
  quon::objptr_t<quon::IStorage> tree;
  if (QUON_SUCCEEDED(result)) result = factory->CreateTree(stream.Get(), "root", tree.Ref());
  quon::objptr_t<quon::IStructSerializer> serializer;
  if (QUON_SUCCEEDED(result)) result = quon::GetInterface(tools, serializer.Ref());
  if (QUON_SUCCEEDED(result)) result = serializer->WriteStruct(quon::MakeStructView(held), tree.Get(), 0, 0);
  // The bytes are copied out of text after the commit, so they hold the finished tree; when any
  // step up to here fails, the caller's bytes stay as they were.
  if (QUON_SUCCEEDED(result)) result = tree->Commit();
  if (QUON_FAILED(result)) return result;
  bytes.assign(text.data(), text.data() + text.size());
  return quon::sOk;
}

result_t StructureFromBytes(quon::IServiceLocator* tools, const std::vector<std::uint8_t>& bytes,
                            quon::any_struct_t& held) {
  if (!tools || bytes.empty()) return quon::errInvalidArgument;
  quon::types::string8_t text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  quon::objptr_t<quon::IIO> stream;
  result_t result = quon::memory_io::CreateMemoryIO(&text, stream.Ref());
  quon::objptr_t<quon::IStorageFactory> factory;
  if (QUON_SUCCEEDED(result)) result = quon::GetInterface(tools, factory.Ref());
  quon::objptr_t<quon::IStorage> tree;
  if (QUON_SUCCEEDED(result)) result = factory->OpenTree(stream.Get(), 0, tree.Ref());
  quon::objptr_t<quon::IStructSerializer> serializer;
  if (QUON_SUCCEEDED(result)) result = quon::GetInterface(tools, serializer.Ref());
  if (QUON_FAILED(result)) return result;
  quon::any_struct_t read;
  quon::IObject* report = nullptr;
  result = serializer->ReadStruct(read, tree.Get(), 0, &report);
  // Released before the result is looked at, so that the early return on failure does not leak the
  // report.
  if (report) report->Release();
  if (QUON_FAILED(result)) return result;
  // The structure was read into a local, so a partly read one does not reach the caller.
  held = std::move(read);
  return quon::sOk;
}

}  // namespace service
