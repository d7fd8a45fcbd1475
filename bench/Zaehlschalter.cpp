// Preloaded into zeb_bench when scripts/bench --zaehlen runs it under
// callgrind. Time on a machine shared with other work moves with what the
// others do; counted instructions and simulated cache misses do not. So
// that the counts cover what the benchmarks time and nothing else (not the
// club's loading, not the work a step does with its timer paused), the
// library's timer calls switch callgrind's collection on and off, and each
// timed run ends a part of its own in callgrind's output.

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <dlfcn.h>

namespace {

using Methode = void (*)(benchmark::State*);

Methode echteMethode(const char* symbol)
{
    return reinterpret_cast<Methode>(dlsym(RTLD_NEXT, symbol));
}

// The library's own calls (starting the loop resumes the timer) may reach
// these too; collection changes only where it is not yet what is asked.
bool erfasst = false;

void erfassen(bool an)
{
    if (an == erfasst)
        return;
    CALLGRIND_TOGGLE_COLLECT;
    erfasst = an;
}

} // namespace

void benchmark::State::StartKeepRunning()
{
    static const Methode echt = echteMethode("_ZN9benchmark5State16StartKeepRunningEv");
    echt(this);
    erfassen(true);
}

void benchmark::State::ResumeTiming()
{
    static const Methode echt = echteMethode("_ZN9benchmark5State12ResumeTimingEv");
    echt(this);
    erfassen(true);
}

void benchmark::State::PauseTiming()
{
    static const Methode echt = echteMethode("_ZN9benchmark5State11PauseTimingEv");
    erfassen(false);
    echt(this);
}

void benchmark::State::FinishKeepRunning()
{
    static const Methode echt = echteMethode("_ZN9benchmark5State17FinishKeepRunningEv");
    erfassen(false);
    echt(this);
    CALLGRIND_DUMP_STATS;
}
