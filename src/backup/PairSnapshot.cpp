#include "backup/PairSnapshot.h"

#include "store/LibrarySchema.h"
#include "store/RecordFiles.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>

#include <thread>

namespace tavrik {

namespace {

// Few enough pages that copying them holds saves back for a moment only.
constexpr int kPagesLeftToEnd = 256;
// About 8 MB of 4 KB pages.
constexpr int kWritebackPages = 2048;

bool isDone(int code)
{
    return code == SQLITE_DONE;
}

bool isRetry(int code)
{
    return code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

} // namespace

PairSnapshot::~PairSnapshot()
{
    close();
}

void PairSnapshot::close()
{
    if (m_main)
        sqlite3_backup_finish(m_main);
    if (m_companion)
        sqlite3_backup_finish(m_companion);
    m_main = m_companion = nullptr;
    m_mainCopy.close();
    m_companionCopy.close();
}

bool PairSnapshot::fail(sql::Connection& connection, int code)
{
    m_error = code ? code : SQLITE_ERROR;
    if (connection.isOpen())
        m_systemError = sqlite3_system_errno(connection.handle());
    close();
    return false;
}

bool PairSnapshot::begin(const QString& mainCopy, const QString& companionCopy)
{
    if (QFileInfo::exists(mainCopy) || QFileInfo::exists(companionCopy))
        return fail(m_mainCopy, SQLITE_CANTOPEN);
    if (!m_mainCopy.open(mainCopy, true))
        return fail(m_mainCopy, SQLITE_CANTOPEN);
    if (!m_companionCopy.open(companionCopy, true))
        return fail(m_companionCopy, SQLITE_CANTOPEN);
    // The copies are synced once, after the end and outside the library's mutex: a sync at the
    // end of the copy, under the mutex, would hold saves while hundreds of MB reach the disk.
    for (sql::Connection* copy : {&m_mainCopy, &m_companionCopy}) {
        if (!copy->exec(QStringLiteral("PRAGMA synchronous=OFF")))
            return fail(*copy, copy->lastErrorCode());
    }
    m_mainPath = mainCopy;
    m_companionPath = companionCopy;
    m_main = sqlite3_backup_init(m_mainCopy.handle(), "main", m_source.handle(), "main");
    if (!m_main)
        return fail(m_mainCopy, m_mainCopy.lastErrorCode());
    m_companion = sqlite3_backup_init(m_companionCopy.handle(), "main", m_source.handle(), "edt");
    if (!m_companion)
        return fail(m_companionCopy, m_companionCopy.lastErrorCode());
    return true;
}

double PairSnapshot::progress() const
{
    if (!m_main || !m_companion)
        return m_error ? 0 : 1;
    const double total = sqlite3_backup_pagecount(m_main) + sqlite3_backup_pagecount(m_companion);
    const double left = sqlite3_backup_remaining(m_main) + sqlite3_backup_remaining(m_companion);
    return total > 0 ? 1 - left / total : 0;
}

PairSnapshot::Step PairSnapshot::step(int pages)
{
    if (!m_main || !m_companion)
        return Step::Failed;
    for (auto [backup, copy] : {std::pair{m_main, &m_mainCopy}, std::pair{m_companion, &m_companionCopy}}) {
        // A slice never copies the last pages of a file: that would close its copy alone, and the
        // two copies must close together. A first slice of no pages learns the file's size.
        const int slice = sqlite3_backup_pagecount(backup) == 0
                              ? 0
                              : qMin(pages, sqlite3_backup_remaining(backup) - kPagesLeftToEnd);
        if (sqlite3_backup_pagecount(backup) > 0 && slice <= 0)
            continue;
        const int code = sqlite3_backup_step(backup, slice);
        if (!isRetry(code)) {
            fail(*copy, isDone(code) ? SQLITE_INTERNAL : code);
            return Step::Failed;
        }
    }
    m_pagesSinceWriteback += 2 * pages;
    if (m_pagesSinceWriteback >= kWritebackPages) {
        startWriteback();
        m_pagesSinceWriteback = 0;
    }
    return tryToEnd();
}

// A save's sync waits for the file system's journal, and with it for whatever the copy has left
// unwritten: the copy is sent to the disk a few MB at a time, waiting for the previous few.
void PairSnapshot::startWriteback()
{
#ifdef Q_OS_LINUX
    for (const QString& file : {m_mainPath, m_companionPath}) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE);
        ::close(fd);
    }
#endif
}

PairSnapshot::Step PairSnapshot::tryToEnd()
{
    if (sqlite3_backup_remaining(m_main) > kPagesLeftToEnd ||
        sqlite3_backup_remaining(m_companion) > kPagesLeftToEnd)
        return Step::More;
    sqlite3_mutex* mutex = sqlite3_db_mutex(m_source.handle());
    sqlite3_mutex_enter(mutex);
    // A save between its BEGIN and its COMMIT: its pages are not the last word yet.
    if (!sqlite3_get_autocommit(m_source.handle())) {
        sqlite3_mutex_leave(mutex);
        std::this_thread::yield();
        return Step::More;
    }
    const int mainCode = sqlite3_backup_step(m_main, -1);
    const int companionCode = isDone(mainCode) ? sqlite3_backup_step(m_companion, -1) : mainCode;
    bool ok = isDone(mainCode) && isDone(companionCode);
    if (ok) {
        const auto facts = libraryFacts(m_source);
        ok = facts.has_value();
        if (ok)
            m_facts = *facts;
    }
    // Both copies end here, still under the mutex: no save comes between them.
    const int mainEnd = sqlite3_backup_finish(m_main);
    const int companionEnd = sqlite3_backup_finish(m_companion);
    m_main = m_companion = nullptr;
    sqlite3_mutex_leave(mutex);
    if (!ok || mainEnd != SQLITE_OK || companionEnd != SQLITE_OK) {
        const bool mainFailed = !isDone(mainCode) || mainEnd != SQLITE_OK;
        sql::Connection& copy = mainFailed ? m_mainCopy : m_companionCopy;
        const int code = !isDone(mainCode)        ? mainCode
                         : !isDone(companionCode) ? companionCode
                         : mainEnd != SQLITE_OK   ? mainEnd
                                                  : companionEnd;
        fail(copy, code == SQLITE_OK ? SQLITE_ERROR : code);
        return Step::Failed;
    }
    m_mainCopy.close();
    m_companionCopy.close();
    for (const QString& file : {m_mainPath, m_companionPath}) {
        if (!detail::syncFile(file)) {
            m_error = SQLITE_IOERR_FSYNC;
            m_systemError = errno;
            return Step::Failed;
        }
    }
    return Step::Done;
}

} // namespace tavrik
