#include <benchmark/benchmark.h>

#include "tools/DataProducers.h"

namespace {

// The whole data set, made in memory (what every build runs).
void BM_BuildDataSet(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        DataSet set = BuildDataSet();
        bytes = set.TotalBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildDataSet)->Unit(benchmark::kMillisecond);

// Each producer alone, by its place in the producer list.
void BM_Producer(benchmark::State& state)
{
    const DataProducer& producer = DataProducers().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(producer.name);
    for (auto _ : state) {
        DataSet set;
        producer.produce(set);
        benchmark::DoNotOptimize(set.Files().size());
    }
}
BENCHMARK(BM_Producer)
    ->DenseRange(0, static_cast<int>(DataProducers().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
