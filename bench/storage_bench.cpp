// The key-value databases of the service manager: writes and reads in memory, and a saved database
// written to its file and read back.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app_core/key_value_storage.h"
#include "quon/result/codes.h"

namespace {

using app_core::platform::KeyValueDatabase;

// The keys are all distinct: a count of 3 gives settings/task_0/state up to settings/task_2/state.
// Callers build them before the timed loop, so making the strings is not measured.
std::vector<quon::types::string8_t> Keys(std::int64_t count) {
  std::vector<quon::types::string8_t> keys;
  for (std::int64_t i = 0; i < count; ++i) keys.emplace_back("settings/task_" + std::to_string(i) + "/state");
  return keys;
}

template <class Database>
quon::objptr_t<Database> Make(std::string path, bool save) {
  auto* database = new Database(std::move(path), save);
  return quon::objptr_t<Database>(database);
}

void KeyValuePutGet(benchmark::State& state) {
  const auto keys = Keys(state.range(0));
  const quon::types::string8_t value("{\"state\":\"Started\",\"progress\":42}");
  quon::types::string8_t read;
  for (auto _ : state) {
    // A new database for each iteration makes every put an insertion of a new key; reusing one
    // would measure overwriting from the second iteration on.
    auto database = Make<KeyValueDatabase>("", false);
    for (const auto& key : keys)
      if (QUON_FAILED(database->Put(key, value))) return state.SkipWithError("put failed");
    for (const auto& key : keys)
      if (QUON_FAILED(database->Get(key, read))) return state.SkipWithError("get failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(KeyValuePutGet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void KeyValueCommitOpen(benchmark::State& state) {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char directory[] = "/tmp/velt-bench-kvdb.XXXXXX";
  if (!::mkdtemp(directory)) return state.SkipWithError("no temporary directory");
  const std::string path = std::string(directory) + "/bench.kvdb";
  const auto keys = Keys(state.range(0));
  const quon::types::string8_t value("{\"state\":\"Started\",\"progress\":42}");
  for (auto _ : state) {
    // Every iteration uses the same path, so from the second one on the commit meets the file that
    // the previous iteration left.
    auto written = Make<KeyValueDatabase>(path, true);
    for (const auto& key : keys) written->Put(key, value);
    if (QUON_FAILED(written->Commit())) return state.SkipWithError("commit failed");
    // Reading back goes through a second object, so the entries have to come from the file and not
    // from the memory of the one that wrote them.
    auto read = Make<KeyValueDatabase>(path, true);
    if (QUON_FAILED(read->Open())) return state.SkipWithError("open failed");
  }
  // A key counts once although it is both written and read back: 5 iterations over 1000 keys are
  // 5000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // rmdir removes only an empty directory, so the file has to go first.
  std::remove(path.c_str());
  ::rmdir(directory);
}
BENCHMARK(KeyValueCommitOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
