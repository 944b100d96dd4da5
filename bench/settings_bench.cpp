// Settings trees of growing size: filling a tree item by item as the serializer does, and merging one
// tree into another as importing or setting settings does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app_core/settings/storage_factories.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "quon/storage/storage.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/settings/settings_storage.h"

namespace {

namespace kind = quon::variant_kind;

class Trees {
 public:
  Trees() {
    locator_.Register<quon::IAllocator>(&allocator_);
    locator_.Register<quon::ITracer>(&tracer_);
    quon::IObject* created = nullptr;
    if (QUON_SUCCEEDED(platform::settings::CreateStorageFactory(&locator_, &created))) {
      auto object = quon::objptr_t<quon::IObject>::Attach(created);
      object->QueryInterface(quon::IStorageFactory::IID, reinterpret_cast<void**>(factory_.Ref()));
    }
  }

  quon::objptr_t<quon::IStorage> New() {
    quon::objptr_t<quon::IStorage> tree;
    if (factory_) factory_->CreateTree(nullptr, "root", tree.Ref());
    return tree;
  }

 private:
  test_support::CountingAllocator allocator_;
  test_support::RecordingTracer tracer_;
  test_support::FakeServiceLocator locator_;
  quon::objptr_t<quon::IStorageFactory> factory_;
};

std::string ItemName(std::int64_t number) {
  char text[32];
  std::snprintf(text, sizeof text, "item_%04lld", static_cast<long long>(number));
  return text;
}

// Items `first`.. of a list, each an element with a name and a flag, plus one value of the list itself.
bool Fill(quon::IStorage* tree, std::int64_t first, std::int64_t count) {
  const auto name = quon::Variant::Make<kind::String16>(quon::types::string16_t(u"Nightly_Scan"));
  const auto flag = quon::Variant::Make<kind::Bool>(true);
  for (std::int64_t number = first; number < first + count; ++number) {
    quon::objptr_t<quon::IStorage> item;
    const std::string itemName = ItemName(number);
    if (QUON_FAILED(tree->OpenChild(itemName.c_str(), item.Ref())) ||
        QUON_FAILED(item->WriteValue("Name", name, 0)) || QUON_FAILED(item->WriteValue("Enabled", flag, 0)) ||
        QUON_FAILED(tree->WriteValue(itemName.c_str(), flag, 0)))
      return false;
  }
  return true;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void TreeFill(benchmark::State& state) {
  Trees trees;
  for (auto _ : state) {
    auto tree = trees.New();
    const auto start = std::chrono::steady_clock::now();
    if (!tree || !Fill(tree.Get(), 0, state.range(0))) return state.SkipWithError("cannot fill");
    state.SetIterationTime(Since(start));
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->RangeMultiplier(10)->Range(1000, 100000);
  // A million items takes seconds an iteration: measured only when asked, to see the growth past caches.
  if (const char* large = std::getenv("VELT_SETTINGS_BENCH_MILLION"); large && *large == '1')
    bench->Arg(1000000);
}

BENCHMARK(TreeFill)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();

// Half of the source's items replace elements of the target, the other half are appended to it.
void TreeMerge(benchmark::State& state) {
  Trees trees;
  const std::int64_t count = state.range(0);
  for (auto _ : state) {
    auto source = trees.New();
    auto target = trees.New();
    if (!source || !target || !Fill(target.Get(), 0, count) || !Fill(source.Get(), count / 2, count))
      return state.SkipWithError("cannot fill");
    const auto start = std::chrono::steady_clock::now();
    try {
      vesk::tools::MergeNode(source.Get(), target.Get());
    } catch (...) {
      return state.SkipWithError("merge failed");
    }
    state.SetIterationTime(Since(start));
    std::uint32_t items = 0;
    target->GetChildCount(&items);
    if (items != count + count - count / 2) return state.SkipWithError("wrong item count");
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(TreeMerge)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
