// The engine's calls beside bare libcrypto pipelines doing the same jobs.
//
// Each benchmark runs the engine and its bare counterpart in turn on the same
// input, timing each on its own (the reported time is the engine's), so that
// both meet the same machine state and the ratio comes from one run:
//   speed_ratio = engine throughput / bare throughput (messages),
//   time_ratio  = engine time / bare time (key derivations).
// EncryptBesideFloor/* and DecryptBesideFloor/* run the engine beside the
// compute floor of its job instead (bare_pipelines.h: the cipher and the
// Base64 alone, on warm buffers), keyed by Simple so that no key derivation
// hides in the figure: floor_ratio = engine time / floor time, beside the
// goal (1.5 at 16 MiB, 2 at 64 MiB).
// DecryptWrongMethod/* decrypts a PBKDF1 message under PBKDF2, whose bytes
// are not UTF-8 and go through the Windows-1252 reading, beside a PBKDF2
// message under PBKDF2: wrong_ratio = wrong time / right time, goal 2.
// DecryptBehindBlanks/* decrypts a message behind a million blank characters.
// PeakHeap/* reports the most heap the engine holds during one call, beyond
// the caller's own message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bare_pipelines.h"
#include "engine/key_derivation.h"
#include "engine/message_cipher.h"
#include "heap_counter.h"
#include "message_text.h"

namespace vantrel::bench {
namespace {

const std::string kPassword = "correct horse battery";
constexpr std::int64_t kKiB = 1 << 10, kMiB = 1 << 20;

double SecondsOf(auto job) {
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times engine and bare alternately, the bare one first on every other round.
// Jobs that take nanoseconds run `batch` times per iteration, so that the
// clock is not what is measured.
template <typename Engine, typename Bare>
void RunBeside(benchmark::State& state, Engine engine, Bare bare, double& engineTotal, double& bareTotal,
               int batch = 1) {
    auto repeat = [batch](auto job) {
        return [batch, job] {
            for (int i = 0; i < batch; ++i) job();
        };
    };
    engineTotal = bareTotal = 0;
    bool bareFirst = false;
    for (auto _ : state) {
        if (bareFirst) bareTotal += SecondsOf(repeat(bare));
        const double engineSeconds = SecondsOf(repeat(engine));
        if (!bareFirst) bareTotal += SecondsOf(repeat(bare));
        engineTotal += engineSeconds;
        state.SetIterationTime(engineSeconds);
        bareFirst = !bareFirst;
    }
}

void ReportThroughput(benchmark::State& state, std::size_t bytes, double engineTotal, double bareTotal) {
    const double processed = static_cast<double>(bytes) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(processed));
    state.counters["bare_bytes_per_second"] =
        benchmark::Counter(processed / bareTotal, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["speed_ratio"] = bareTotal / engineTotal;
}

void EncryptMessage(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    // A yardstick that does not do the job is no yardstick.
    if (DecryptMessage(BareEncrypt(message, kPassword).messageBase64, kPassword, KeyDerivationMethod::PBKDF2)
            .plaintext != message) {
        state.SkipWithError("the bare pipeline's message does not decrypt");
        return;
    }
    double engineTotal, bareTotal;
    RunBeside(
        state, [&] { benchmark::DoNotOptimize(vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF2)); },
        [&] { benchmark::DoNotOptimize(BareEncrypt(message, kPassword)); }, engineTotal, bareTotal);
    ReportThroughput(state, message.size(), engineTotal, bareTotal);
}

void DecryptMessage(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    const std::string sealed = vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF2).messageBase64;
    if (BareDecrypt(sealed, kPassword).plaintext != message) {
        state.SkipWithError("the bare pipeline does not decrypt the engine's message");
        return;
    }
    double engineTotal, bareTotal;
    RunBeside(
        state, [&] { benchmark::DoNotOptimize(vantrel::DecryptMessage(sealed, kPassword, KeyDerivationMethod::PBKDF2)); },
        [&] { benchmark::DoNotOptimize(BareDecrypt(sealed, kPassword)); }, engineTotal, bareTotal);
    ReportThroughput(state, message.size(), engineTotal, bareTotal);
}

// A 1 KiB message behind a million blank characters, beside the bare message
// decrypted and the blanks read once (memchr over them): blank_ratio =
// engine time ÷ that time. Keys by Simple, so that the key derivation hides nothing.
void DecryptBehindBlanks(benchmark::State& state, const std::string& blank) {
    const std::string sealed =
        vantrel::EncryptMessage(MakeMessageText(kKiB), kPassword, KeyDerivationMethod::Simple).messageBase64;
    std::string blanks;
    while (blanks.size() < 1'000'000) blanks += blank;
    const std::string padded = blanks + sealed;
    if (vantrel::DecryptMessage(padded, kPassword, KeyDerivationMethod::Simple).failure) {
        state.SkipWithError("the message behind the blanks does not decrypt");
        return;
    }
    double engineTotal, bareTotal;
    RunBeside(
        state, [&] { benchmark::DoNotOptimize(vantrel::DecryptMessage(padded, kPassword, KeyDerivationMethod::Simple)); },
        [&] {
            benchmark::DoNotOptimize(vantrel::DecryptMessage(sealed, kPassword, KeyDerivationMethod::Simple));
            benchmark::DoNotOptimize(std::memchr(blanks.data(), '=', blanks.size()));
        },
        engineTotal, bareTotal);
    state.counters["blank_ratio"] = engineTotal / bareTotal;
}

template <typename Engine, typename Floor>
void RunBesideFloor(benchmark::State& state, std::size_t messageLength, Engine engine, Floor& floor) {
    bool floorRan = true;
    double engineTotal, floorTotal;
    RunBeside(state, engine, [&] { floorRan = floor.Run() && floorRan; }, engineTotal, floorTotal);
    if (!floorRan) state.SkipWithError("the floor's OpenSSL calls failed");
    ReportThroughput(state, messageLength, engineTotal, floorTotal);
    state.counters["floor_ratio"] = engineTotal / floorTotal;
}

// The goal for a job beside its floor, by the length of its message.
double FloorGoal(std::int64_t length) { return length == 16 * kMiB ? 1.5 : length == 64 * kMiB ? 2.0 : 0.0; }

void EncryptBesideFloor(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    EncryptFloor floor(message.size());
    RunBesideFloor(state, message.size(), [&] {
        benchmark::DoNotOptimize(vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::Simple));
    }, floor);
    state.counters["goal"] = FloorGoal(state.range(0));
}

void DecryptBesideFloor(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    const std::string sealed = vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::Simple).messageBase64;
    DecryptFloor floor(sealed);
    RunBesideFloor(state, message.size(), [&] {
        benchmark::DoNotOptimize(vantrel::DecryptMessage(sealed, kPassword, KeyDerivationMethod::Simple));
    }, floor);
    state.counters["goal"] = FloorGoal(state.range(0));
}

void DecryptWrongMethod(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    const std::string right = vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF2).messageBase64;
    const std::string wrong = vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF1).messageBase64;
    double wrongTotal, rightTotal;
    RunBeside(
        state, [&] { benchmark::DoNotOptimize(vantrel::DecryptMessage(wrong, kPassword, KeyDerivationMethod::PBKDF2)); },
        [&] { benchmark::DoNotOptimize(vantrel::DecryptMessage(right, kPassword, KeyDerivationMethod::PBKDF2)); },
        wrongTotal, rightTotal);
    state.counters["wrong_ratio"] = wrongTotal / rightTotal;
    state.counters["goal"] = 2.0;
}

template <typename Bare>
void DeriveMessageKey(benchmark::State& state, KeyDerivationMethod method, Bare bare, int batch) {
    const ByteBuffer password(kPassword.begin(), kPassword.end());
    const std::array<std::uint8_t, 16> iv = {0x3a, 0x91, 0x07, 0xc4, 0x5e, 0x22, 0xb8, 0x6d,
                                 0x10, 0xf3, 0x49, 0xa7, 0x8c, 0x05, 0xde, 0x61};
    const ByteBuffer key = vantrel::DeriveMessageKey(method, password, iv).key;
    const BareKey bareKey = bare(password, iv);
    if (key.size() != bareKey.size() || !std::equal(key.begin(), key.end(), bareKey.begin())) {
        state.SkipWithError("the bare derivation gives another key");
        return;
    }
    double engineTotal, bareTotal;
    RunBeside(
        state, [&] { benchmark::DoNotOptimize(vantrel::DeriveMessageKey(method, password, iv)); },
        [&] { benchmark::DoNotOptimize(bare(password, iv)); }, engineTotal, bareTotal, batch);
    state.counters["bare_seconds"] = bareTotal / static_cast<double>(state.iterations());
    state.counters["time_ratio"] = engineTotal / bareTotal;
}

// One call, counted on the heap: the message is made before the count starts.
template <typename Call>
void MeasurePeakHeap(benchmark::State& state, std::size_t messageLength, Call call) {
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        ResetHeapPeak();
        call();
        peak = HeapPeak() - before;
    }
    state.counters["peak_heap_bytes"] =
        benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["peak_per_message_byte"] = static_cast<double>(peak) / static_cast<double>(messageLength);
}

void PeakHeapEncrypt(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    MeasurePeakHeap(state, message.size(), [&] {
        benchmark::DoNotOptimize(vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF2));
    });
}

void PeakHeapDecrypt(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    const std::string sealed = vantrel::EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF2).messageBase64;
    MeasurePeakHeap(state, message.size(), [&] {
        benchmark::DoNotOptimize(vantrel::DecryptMessage(sealed, kPassword, KeyDerivationMethod::PBKDF2));
    });
}

BENCHMARK(EncryptMessage)->Arg(kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Arg(64 * kMiB)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(DecryptMessage)->Arg(kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Arg(64 * kMiB)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecryptBehindBlanks, Spaces, std::string(" "))->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecryptBehindBlanks, CrLfLines, std::string("\r\n"))->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EncryptBesideFloor)->Arg(kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Arg(64 * kMiB)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecryptBesideFloor)->Arg(kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Arg(64 * kMiB)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecryptWrongMethod)->Arg(16 * kMiB)->Arg(64 * kMiB)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeriveMessageKey, Simple_x1000, KeyDerivationMethod::Simple,
                  [](std::span<const std::uint8_t> password, std::span<const std::uint8_t>) { return BareSimpleKey(password); },
                  1000)
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(DeriveMessageKey, PBKDF1, KeyDerivationMethod::PBKDF1, BareSha1Chain, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DeriveMessageKey, PBKDF2, KeyDerivationMethod::PBKDF2, BarePbkdf2, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PeakHeapEncrypt)->Arg(kMiB)->Arg(64 * kMiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakHeapDecrypt)->Arg(kMiB)->Arg(64 * kMiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    if (!vantrel::bench::CountOpenSslAllocations())
        std::fputs("note: libcrypto's own allocations are not counted\n", stderr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
