#pragma once

#include "app/Clock.h"

namespace tavrik::test {

// A clock that stands still until the test moves it.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime now = QDateTime(QDate(2024, 5, 15), QTime(10, 30))) : m_now(now) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advanceSecs(qint64 secs) { m_now = m_now.addSecs(secs); }

private:
    QDateTime m_now;
};

} // namespace tavrik::test
