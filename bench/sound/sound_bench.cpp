// Mixing cost per second of audio, the delay from a play request of each game
// sound to the first sound handed to the output, and the allocations of the
// request path.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/opensles/audio_output.h"
#include "sound/api/dnsound.h"
#include "sound/platform/audio_manager.h"

// Allocations made by the calling thread (the sound thread's own are not counted).
// The replacement pair below is malloc/free on both sides, which g++ cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long threadAllocations = 0;
}

void* operator new(std::size_t size) {
    ++threadAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::string fixture(const char* name) { return std::string(SOUND_FIXTURES) + "/" + name; }

std::atomic<int> decoded{0};
void onDecoded(int, int) { decoded.fetch_add(1); }

void setOutput(audio_out::SinkKind sink, bool realTime) {
    audio_out::OutputOptions options;
    options.sink = sink;
    options.realTime = realTime;
    audio_out::setOutputOptions(options);
}

// N looping voices of a 440 Hz tone at a slight pitch (so every voice resamples).
void BM_MixOneSecond(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    setOutput(audio_out::SinkKind::Null, false);
    dnsound_sdlib::AudioManager manager;
    manager.start(voices, 1);
    decoded = 0;
    manager.setAudio(fixture("tone440.ogg").c_str(), nullptr, 0, -1, 1, 0, &onDecoded);
    while (decoded.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < voices; ++i) {
        auto id = manager.prepare(0, {0.5f, (i % 3 - 1) * 0.5f, 7 * i}, 0);
        manager.playStart(id);
    }
    for (auto _ : state) audio_out::renderNow(audio_out::kOutputRate);
    state.SetLabel(std::to_string(voices) + " voices, per second of audio");
    manager.terminate();
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

class Engine {
public:
    explicit Engine(bool realTime) {
        setOutput(audio_out::SinkKind::Null, realTime);
        table_ = std::string(GAME_ASSETS) + "/dnsound/a_sound.sdt";
        dir_ = std::string(GAME_ASSETS) + "/dnsound/";
        dnsound::_stDNSoundTableInfo_ info{0, table_.c_str(), nullptr, 0, dir_.c_str()};
        dnsound::DNSound::start(&info, nullptr, -1);
        while (dnsound::DNSound::getSystemStatus() == dnsound::kStatusStarting) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        dnsound::DNSound::loadAll();
        while (dnsound::DNSound::getLoadWaitLabelNum() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Engine() { dnsound::DNSound::end(); }
    bool running() const { return dnsound::DNSound::getSystemStatus() == dnsound::kStatusRunning; }

private:
    std::string table_, dir_;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// From the game's DNSound::play of sound N (0..9) to the first mixed block
// that holds it: the sound thread's wake (it idles once the stop before has
// run; while busy, the wait for its next 33 ms tick), any start work (a
// ducking sound's duck, a stream's first blocks) and the sink's block.
// Requests fall at every phase of the tick. Reports median and 95th
// percentile in ms.
void BM_GameSoundLatency(benchmark::State& state) {
    const int label = static_cast<int>(state.range(0));
    Engine engine(true);
    if (!engine.running()) {
        state.SkipWithError("the game's sound table did not load");
        return;
    }
    dnsound::_SoundParams_ cut;
    dnsound::DNSound::initSoundParams(&cut);
    cut.useVolume = true;
    cut.fadeOutTime = 0;
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        // Quiet first, so the detector sees this play and nothing before it.
        dnsound::DNSound::stopAll(&cut);
        std::this_thread::sleep_for(std::chrono::milliseconds(90 + (i++ * 7) % 33));
        audio_out::armSignalDetector(0.002f);
        auto asked = std::chrono::steady_clock::now();
        int handle = dnsound::DNSound::play(label, nullptr);
        std::chrono::steady_clock::time_point heard;
        if (handle == 0 || !audio_out::waitForSignal(&heard, 1000)) {
            state.SkipWithError("no sound reached the output");
            break;
        }
        const double seconds = std::chrono::duration<double>(heard - asked).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    if (ms.empty()) return;
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.SetLabel(dnsound::DNSound::getLabelName(label));
}
BENCHMARK(BM_GameSoundLatency)
    ->DenseRange(0, 9)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// CPU the running engine takes while nothing plays: none once the sound
// thread and the output have gone to sleep. Per second of wall time.
void BM_IdleEngineCpu(benchmark::State& state) {
    Engine engine(true);
    if (!engine.running()) {
        state.SkipWithError("the game's sound table did not load");
        return;
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(audio_out::outputOptions().idleMsBeforeSleep + 500));
    double cpu = 0.0;
    for (auto _ : state) {
        const double before = processCpuMs();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        cpu += processCpuMs() - before;
        state.SetIterationTime(1.0);
    }
    state.counters["cpu_ms_per_s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleEngineCpu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Requests from the game thread: queued into fixed pools, nothing allocated.
void BM_RequestPathAllocations(benchmark::State& state) {
    Engine engine(false);
    long allocations = 0, requests = 0;
    dnsound::_SoundParams_ params;
    dnsound::DNSound::initSoundParams(&params);
    for (auto _ : state) {
        long before = threadAllocations;
        int handle = dnsound::DNSound::play(4, nullptr);
        dnsound::DNSound::setInstanceVolume(handle, 0.5f, 100);
        dnsound::DNSound::setInstancePan(handle, -0.5f, 0);
        dnsound::DNSound::stop(handle, &params);
        benchmark::DoNotOptimize(dnsound::DNSound::isPlaying(handle));
        allocations += threadAllocations - before;
        requests += 5;
    }
    state.counters["allocations_per_request"] =
        static_cast<double>(allocations) / static_cast<double>(requests > 0 ? requests : 1);
}
BENCHMARK(BM_RequestPathAllocations);

}  // namespace

BENCHMARK_MAIN();
