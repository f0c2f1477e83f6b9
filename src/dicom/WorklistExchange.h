#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace tavrik {

// Hands a job to the threads that talk to the peers (never the UI thread).
void startOnPeerThread(std::function<void()> job);

// Runs one exchange with a peer off the UI thread and hands its result to done on the thread of
// receiver (dropped when receiver is gone). work gets a function to call once the peer has
// accepted the association. A peer that shows no such sign within deadlineMs is reported with
// silence at once, even while the exchange still hangs (a host name lookup has no timeout of its
// own), and what that exchange brings later is dropped: the window never waits longer.
template <typename Result>
void runPeerExchange(QObject* receiver, std::function<Result(const std::function<void()>& connected)> work,
                     Result silence, std::function<void(const Result&)> done, int deadlineMs = 5000)
{
    enum Stage
    {
        Waiting,
        Connected,
        Handed
    };
    auto stage = std::make_shared<std::atomic<int>>(Waiting);
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    promise->future().then(receiver, [stage, done](const Result& result) {
        if (stage->exchange(Handed) != Handed)
            done(result);
    });
    QTimer::singleShot(deadlineMs, receiver, [stage, silence = std::move(silence), done] {
        int waiting = Waiting;
        if (stage->compare_exchange_strong(waiting, Handed))
            done(silence);
    });
    startOnPeerThread([stage, promise, work = std::move(work)] {
        promise->addResult(work([stage] {
            int waiting = Waiting;
            stage->compare_exchange_strong(waiting, Connected);
        }));
        promise->finish();
    });
}

} // namespace tavrik
