#include "dicom/WorklistExchange.h"

#include <QThreadPool>

namespace tavrik {

namespace {

// Apart from the global pool, so a hanging peer never holds up printing or other work.
QThreadPool& peerThreads()
{
    static QThreadPool pool;
    static const bool sized = (pool.setMaxThreadCount(4), true);
    (void)sized;
    return pool;
}

} // namespace

void startOnPeerThread(std::function<void()> job)
{
    peerThreads().start(std::move(job));
}

} // namespace tavrik
