#pragma once
// Shared by the tests that kill a helper process in the middle of its work, and by those
// helpers: the helper reports progress line by line, the test kills it without warning.
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace tavrik::test {

// Flushed at once: the test reads these lines to know where the writer was when it was killed.
inline void say(const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

// SIGKILL: the writer gets no chance to finish or roll back. What it printed last is appended
// to output.
inline void killWriter(QProcess& writer, QByteArray& output)
{
    writer.kill();
    QVERIFY(writer.waitForFinished(10000));
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    output += writer.readAllStandardOutput();
}

} // namespace tavrik::test
