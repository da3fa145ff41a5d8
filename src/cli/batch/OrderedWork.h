// Work on many items spread over threads, with results taken in the items'
// order, so that what a run prints and writes does not depend on which
// thread finished first.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cli {

// Runs work(i) for every i below count on up to `threads` threads and calls
// take(i, result) on the calling thread for i = 0, 1, ... as soon as that
// item and all before it are done. work must not throw. With one thread, or
// one item, everything runs on the calling thread.
//
// Once stopped() answers true, no item is started and take is not called
// again; the items under way are finished and their results dropped before
// RunInOrder returns.
template <typename Result>
void RunInOrder(
    std::size_t count, unsigned threads, const std::function<Result(std::size_t)>& work,
    const std::function<void(std::size_t, Result&)>& take,
    const std::function<bool()>& stopped = [] { return false; }) {
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count && !stopped(); ++i) {
            Result result = work(i);
            if (stopped()) {
                return;
            }
            take(i, result);
        }
        return;
    }
    std::vector<std::optional<Result>> done(count);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    unsigned working = workers;  // workers still taking items, under mutex
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < workers; ++t) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < count && !stopped(); i = next++) {
                Result result = work(i);
                const std::lock_guard lock(mutex);
                done[i] = std::move(result);
                finished.notify_one();
            }
            const std::lock_guard lock(mutex);
            --working;
            finished.notify_one();
        });
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        // Without a stop, every item comes before the last worker leaves.
        finished.wait(lock, [&] { return done[i].has_value() || working == 0 || stopped(); });
        if (stopped()) {
            return;  // the pool finishes what it has begun, then done is dropped
        }
        Result result = std::move(*done[i]);
        done[i].reset();
        lock.unlock();
        take(i, result);
    }
}

}  // namespace cli
