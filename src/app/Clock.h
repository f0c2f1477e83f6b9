#pragma once

#include <QDateTime>

namespace tavrik {

// The one source of "now": file names, dates on new reports and folder checks read it,
// so tests can pin the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace tavrik
