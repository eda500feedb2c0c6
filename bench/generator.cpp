#include "generator/PasswordGenerator.h"
#include "generator/PasswordPolicy.h"

#include <benchmark/benchmark.h>

namespace {

// One password with the dialog's default options (12 characters, four classes, no look-alikes).
void BM_GenerateDefault(benchmark::State& state)
{
    TPasswordGenerator generator;
    const TGeneratorOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.Generate(options));
}
BENCHMARK(BM_GenerateDefault);

// The longest password the dialog allows.
void BM_GenerateLongest(benchmark::State& state)
{
    TPasswordGenerator generator;
    TGeneratorOptions options;
    options.MaxLength = GeneratorMaxLength;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.Generate(options));
    state.SetItemsProcessed(state.iterations() * GeneratorMaxLength);
}
BENCHMARK(BM_GenerateLongest);

// Only digits 2..9: fifteen draws in sixteen are rejected, the worst case of the drawing loop.
void BM_GenerateDigitsOnly(benchmark::State& state)
{
    TPasswordGenerator generator;
    TGeneratorOptions options;
    options.Lower = options.Upper = options.Special = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.Generate(options));
}
BENCHMARK(BM_GenerateDigitsOnly);

void BM_CheckPasswordPolicy(benchmark::State& state)
{
    const QString password = QStringLiteral("aB3#efghijKLMNop");
    const TPasswordPolicy policy;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckPasswordPolicy(password, policy));
}
BENCHMARK(BM_CheckPasswordPolicy);

} // namespace
