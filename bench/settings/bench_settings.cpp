// Loading and using a very large settings file (default 100 MB): the settings snapshot at
// start-up, a department's referring doctors read after it, one setting written, and the next
// read after that write. The file holds every key the workstation reads, followed by filler
// sections such as a damaged or tampered file might carry.
// Usage: bench_settings [megabytes]   (default 100)

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "app/TextCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace tavrik;

namespace {

bool writeLargeFile(const QString& path, qint64 targetBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encodeGb18030(QStringLiteral("[sjks]\r\n内科=张三§李四§\r\n外科=王五§\r\n"
                                            "[jcys]\r\njcysxm=赵医生§钱医生§\r\n"
                                            "[set]\r\nztdx=12\r\nbgdbt=某某医院超声影像报告单\r\n")));
    const QByteArray line =
        encodeGb18030(QStringLiteral("备注项=这是一行用来填充设置文件的文字，共五十个字节左右。\r\n"));
    QByteArray block;
    for (int i = 0; i < 1000; ++i)
        block += line;
    for (int section = 0; file.size() < targetBytes; ++section) {
        file.write(encodeGb18030(QStringLiteral("[填充%1]\r\n").arg(section)));
        file.write(block);
    }
    return true;
}

double msSince(QElapsedTimer& timer)
{
    const double ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.dll"));
    if (!writeLargeFile(path, megabytes * 1024 * 1024)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    SettingsStore store(path);
    QElapsedTimer timer;
    timer.start();
    AppSettings settings = AppSettings::load(store);
    const double load = msSince(timer);
    const QStringList doctors = AppSettings::referringDoctorsOf(store, QStringLiteral("内科"));
    const double read = msSince(timer);
    settings.setInputFontSize(store, 14);
    const double write = msSince(timer);
    const QStringList again = AppSettings::referringDoctorsOf(store, QStringLiteral("外科"));
    const double readAfterWrite = msSince(timer);
    std::printf("settings file of %lld MB (%d departments, %lld doctors read back)\n", megabytes,
                int(settings.departments.size()), qint64(doctors.size() + again.size()));
    std::printf("load at start-up: %.1f ms\n", load);
    std::printf("a department's doctors after loading: %.1f ms\n", read);
    std::printf("one setting written: %.1f ms\n", write);
    std::printf("a department's doctors after that write: %.1f ms\n", readAfterWrite);
    return 0;
}
