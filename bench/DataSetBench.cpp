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

// Each producer alone, by its place in the producer list. A producer may
// read what the earlier ones made (the demos play the levels with the main
// configuration and the tiles), so each run starts from their output, made
// once and copied untimed.
void BM_Producer(benchmark::State& state)
{
    const size_t place = static_cast<size_t>(state.range(0));
    const DataProducer& producer = DataProducers().at(place);
    state.SetLabel(producer.name);
    DataSet earlier;
    for (size_t i = 0; i < place; ++i)
        DataProducers()[i].produce(earlier);
    for (auto _ : state) {
        state.PauseTiming();
        DataSet set = earlier;
        state.ResumeTiming();
        producer.produce(set);
        benchmark::DoNotOptimize(set.Files().size());
        state.PauseTiming();
        set = DataSet();  // the copy's release is not the producer's time
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Producer)
    ->DenseRange(0, static_cast<int>(DataProducers().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
