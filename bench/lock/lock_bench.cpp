// What one check of the teacher's password costs: the digest at the rounds new password files
// use, and at the 4,000 rounds of older files.
#include "lock/password_file.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PasswordDigest(benchmark::State& state)
{
    const int rounds = static_cast<int>(state.range(0));
    const QByteArray salt(16, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lock::passwordDigest(QStringLiteral("badger"), salt, rounds));
    state.counters["rounds"] = rounds;
}
BENCHMARK(BM_PasswordDigest)
    ->Arg(4000)
    ->Arg(qm::lock::kPasswordRounds)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
