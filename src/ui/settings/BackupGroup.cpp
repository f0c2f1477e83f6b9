/*
 * Builds the backup group and connects its controls to BackupSettings, a BackupRunner and the
 * login page. The interval and the kept count are written to the store the moment they change. The
 * folder is written only when "确定" is clicked and the path is empty or an existing directory.
 * Backups and checks are handed to the runner, which reports back through backupFinished and
 * checkFinished; only a successful backup is recorded and shown in the last-backup label. A login
 * may start an automatic backup. A restore stops the runner, closes the library, runs
 * LibraryRestore and reopens the library at the same path.
 */
#include "ui/settings/BackupGroup.h"

#include "backup/LibraryCheck.h"
#include "backup/LibraryRestore.h"
#include "store/ReportLibrary.h"
#include "ui/login/LoginPage.h"
#include "ui/settings/BackupRunner.h"
#include "ui/settings/RestoreWindow.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace tavrik {

namespace {

// Title of every message this group shows.
const QString kTitle = QStringLiteral("提示");
// The combo box lists these in this order, and the code maps entry 1 to Weekly and anything else
// to Daily, so reordering them swaps the stored interval.
const QString kDaily = QStringLiteral("每天");
const QString kWeekly = QStringLiteral("每周");

// Places a row of controls from left to right, each named after the caption before it.
class Row
{
public:
    // Controls start 12 pixels from the left of the parent.
    Row(QWidget* parent, int top) : m_parent(parent), m_top(top) {}

    // Reparents the control and gives it a 24-pixel-high slot at the current x, then moves x past
    // it plus a 6-pixel gap. Without an explicit name the control is named after the latest
    // caption. For example, after caption "备份位置" (56 wide) x is 12+56+4 = 72; the 300-wide box
    // then sits at 72 and moves x to 378.
    template <typename Control> Control* place(Control* control, int width, const QString& name = {})
    {
        control->setParent(m_parent);
        control->setGeometry(m_x, m_top, width, 24);
        m_x += width + 6;
        nameControl(control, name.isEmpty() ? m_caption : name);
        return control;
    }

    // Captions advance x by their width plus 4 pixels and are remembered as the name for the next
    // placed control, so a caption must come before the control it names.
    void caption(const QString& text, int width)
    {
        auto* label = new QLabel(text, m_parent);
        label->setGeometry(m_x, m_top, width, 24);
        m_x += width + 4;
        m_caption = text;
    }

    // A button is named after its own text, not after the preceding caption.
    QPushButton* button(const QString& text, int width) { return place(new QPushButton(text), width, text); }

private:
    QWidget* m_parent;
    int m_top;
    int m_x = 12;
    QString m_caption;
};

} // namespace

// m_settings reads m_context and m_runner reads m_loginPage, so this list relies on the members
// being declared in this order.
BackupGroup::BackupGroup(MainWindow& window, QWidget* parent)
    : QGroupBox(QStringLiteral("数据库备份"), parent), m_context(window.context()),
      m_hintLine(window.hintLine()), m_loginPage(window.loginPage()),
      m_settings(BackupSettings::load(m_context.store)),
      m_runner(new BackupRunner(m_loginPage->library(), m_hintLine, this))
{
    nameControl(this, title());
    createControls();
    // Needs createControls first, because it writes into the lastBackup label.
    showLastBackup();
    connect(m_loginPage, &LoginPage::loggedIn, this, &BackupGroup::loggedIn);
    connect(m_runner, &BackupRunner::backupFinished, this, &BackupGroup::backupFinished);
    connect(m_runner, &BackupRunner::checkFinished, this, &BackupGroup::checkFinished);
}

BackupGroup::~BackupGroup() = default;

void BackupGroup::createControls()
{
    Controls& c = m_controls;
    Row first(this, 22);
    first.caption(QStringLiteral("备份位置"), 56);
    // The box starts with the stored folder; typing in it changes nothing until "确定" is clicked.
    c.folder = first.place(new QLineEdit(m_settings.folder), 300);
    c.folderConfirm = first.button(QStringLiteral("确定"), 50);
    first.caption(QStringLiteral("备份周期"), 56);
    c.interval = first.place(new QComboBox, 70);
    c.interval->addItems({kDaily, kWeekly});
    c.interval->setCurrentIndex(m_settings.interval == BackupSettings::Interval::Weekly ? 1 : 0);
    first.caption(QStringLiteral("保留份数"), 56);
    c.keep = first.place(new QSpinBox, 60);
    // Range and value are set before valueChanged is connected below, so a stored count outside
    // 1–99 is clamped on screen without being written back.
    c.keep->setRange(1, 99);
    c.keep->setValue(m_settings.keep);

    Row second(this, 52);
    c.backupNow = second.button(QStringLiteral("立即备份"), 80);
    c.check = second.button(QStringLiteral("检查数据库"), 90);
    c.restore = second.button(QStringLiteral("从备份恢复"), 90);
    c.lastBackup = new QLabel(this);
    // Fixed x of 300 puts the label just right of the second row's buttons, which end at
    // 12+80+6+90+6+90 = 284.
    c.lastBackup->setGeometry(300, 52, 640, 24);

    connect(c.folderConfirm, &QPushButton::clicked, this, &BackupGroup::confirmFolder);
    // QComboBox::activated fires only on a user's choice, so setCurrentIndex above does not store
    // anything; after a change the login page's backup warning is shown again.
    connect(c.interval, &QComboBox::activated, this, [this](int entry) {
        m_settings.setInterval(m_context.store, entry == 1 ? BackupSettings::Interval::Weekly
                                                           : BackupSettings::Interval::Daily);
        m_loginPage->showBackupWarning();
    });
    // Each step of the spin box is stored at once.
    connect(c.keep, &QSpinBox::valueChanged, this,
            [this](int keep) { m_settings.setKeep(m_context.store, keep); });
    connect(c.backupNow, &QPushButton::clicked, this, &BackupGroup::backUpNow);
    connect(c.check, &QPushButton::clicked, this, &BackupGroup::checkDatabase);
    connect(c.restore, &QPushButton::clicked, this, &BackupGroup::openRestoreWindow);
}

// With no valid last time the fixed "no verified backup" text is returned. Otherwise the first arg
// fills %1 and %2 with the time to the minute and the folder in native separators, and the second
// arg fills %3 with the examination count.
QString BackupGroup::lastBackupText(const BackupSettings& settings)
{
    if (!settings.lastTime.isValid())
        return QStringLiteral("尚无验证通过的备份");
    return QStringLiteral("最近一次验证通过的备份：%1，位于“%2”，共 %3 例检查")
        .arg(settings.lastTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             QDir::toNativeSeparators(settings.lastPlace))
        .arg(settings.lastExaminations);
}

void BackupGroup::showLastBackup()
{
    m_controls.lastBackup->setText(lastBackupText(m_settings));
}

void BackupGroup::confirmFolder()
{
    const QString folder = m_controls.folder->text().trimmed();
    // An empty folder is accepted and clears the stored folder; a non-empty path that is not an
    // existing directory is refused, leaving the stored folder and the typed text unchanged.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        m_context.prompts.message(kTitle,
                                  QStringLiteral("备份位置“%1”不存在，请检查U盘、移动硬盘或网络盘是否已连接，"
                                                 "或重新填写。")
                                      .arg(QDir::toNativeSeparators(folder)),
                                  PromptIcon::Information);
        return;
    }
    m_settings.setFolder(m_context.store, folder);
    m_context.prompts.message(
        kTitle,
        folder.isEmpty() ? QStringLiteral("已取消备份位置，不再自动备份。")
                         : QStringLiteral("备份位置已设置为“%1”。").arg(QDir::toNativeSeparators(folder)),
        PromptIcon::Information);
}

void BackupGroup::backUpNow()
{
    // Needs both a logged-in session and an open library; either missing gives the NotOpen
    // message.
    if (!m_loginPage->session().loggedIn() || !m_loginPage->library().isOpen()) {
        m_hintLine->showHint(LibraryBackup::message({LibraryBackup::Failure::NotOpen, {}}, {}));
        return;
    }
    if (m_settings.folder.isEmpty()) {
        m_hintLine->showHint(LibraryBackup::message({LibraryBackup::Failure::NoFolder, {}}, {}));
        return;
    }
    // If a backup or check is already running the runner shows its busy hint and returns false,
    // which is ignored here.
    m_runner->startBackup(m_settings.folder, m_settings.keep, m_context.clock.now());
}

// The first login of a day backs up when the last backup is older than the interval.
void BackupGroup::loggedIn()
{
    // The auto start is recorded before backUpNow is tried, so it is recorded even when backUpNow
    // stops early for a missing folder or a closed library.
    const QDateTime now = m_context.clock.now();
    if (!m_settings.autoBackupDue(now))
        return;
    m_settings.recordAutoStart(m_context.store, now.date());
    backUpNow();
}

void BackupGroup::backupFinished(const LibraryBackup::Outcome& outcome, const QString& folder)
{
    // Only a successful backup is recorded, with the folder the runner was started with rather
    // than the folder now in the settings; the hint line reports every outcome.
    if (outcome.failure == LibraryBackup::Failure::None) {
        m_settings.recordVerified(m_context.store, outcome.entry.manifest.time, folder,
                                  outcome.entry.manifest.examinations);
        showLastBackup();
        m_loginPage->showBackupWarning();
    }
    m_hintLine->showHint(LibraryBackup::message(outcome, folder));
}

void BackupGroup::checkDatabase()
{
    // Unlike backUpNow this needs only an open library, not a logged-in session.
    if (!m_loginPage->library().isOpen()) {
        m_hintLine->showHint(QStringLiteral("请先登录数据库，再检查。"));
        return;
    }
    m_runner->startCheck();
}

void BackupGroup::checkFinished(const DatabaseCheck& check)
{
    // A search index out of step is derived data: rebuilt here, on the window's thread.
    const bool rebuilt = check.indexDisagrees && m_loginPage->library().searchIndex().rebuild();
    // The rebuild is attempted only when the index disagrees, and its result goes into the report
    // text.
    m_hintLine->showHint(check.clean() ? QStringLiteral("数据库检查完毕，未发现问题。")
                                       : QStringLiteral("数据库检查发现问题，详见提示窗口。"));
    // The warning icon depends only on damaged, main and companion problems, so an index
    // disagreement alone still gets the information icon.
    m_context.prompts.message(kTitle, check.report(rebuilt),
                              check.damaged.isEmpty() && check.mainProblems.isEmpty() &&
                                      check.companionProblems.isEmpty()
                                  ? PromptIcon::Information
                                  : PromptIcon::Warning);
}

void BackupGroup::openRestoreWindow()
{
    if (!m_loginPage->library().isOpen()) {
        m_hintLine->showHint(QStringLiteral("请先登录数据库，再从备份恢复。"));
        return;
    }
    // The list comes from the text in the folder box, not from the stored folder; an empty box
    // skips the listing and leads to the "no verified backup" message.
    const QString folder = m_controls.folder->text().trimmed();
    const QList<BackupEntry> backups =
        folder.isEmpty() ? QList<BackupEntry>{} : backupfolder::verifiedBackups(folder);
    if (backups.isEmpty()) {
        m_context.prompts.message(
            kTitle,
            QStringLiteral("备份位置“%1”中没有验证通过的备份。").arg(QDir::toNativeSeparators(folder)),
            PromptIcon::Information);
        return;
    }
    // The window is a child of this group; the destroyed connection nulls m_restoreWindow so
    // restoreWindow() never returns a deleted window.
    m_restoreWindow = new RestoreWindow(folder, backups, this);
    connect(m_restoreWindow, &RestoreWindow::backupChosen, this, &BackupGroup::restore);
    connect(m_restoreWindow, &QObject::destroyed, this, [this] { m_restoreWindow = nullptr; });
    m_restoreWindow->open();
}

void BackupGroup::restore(const BackupEntry& backup)
{
    ReportLibrary& library = m_loginPage->library();
    const QString path = library.path();
    const QDateTime now = m_context.clock.now();
    // keptName uses the same now that is later passed to LibraryRestore::run, so the name in the
    // question is the name the current database gets.
    const QString question =
        QStringLiteral(
            "恢复后，当前数据库将改名为“%1”保留在原处（不会删除），软件改用 %2 的备份。\r\n是否恢复？")
            .arg(QDir::toNativeSeparators(LibraryRestore::keptName(path, now)),
                 backup.manifest.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    if (!m_context.prompts.askYesNo(QStringLiteral("询问"), question, false))
        return;
    // The worker reaches the library's database, so it is cancelled and waited for before the
    // library is closed.
    m_runner->stop();
    library.close();
    const LibraryRestore restored = LibraryRestore::run(backup, path, now);
    // The restored pair, or the current one again when nothing was changed.
    const bool reopened = library.openLibrary(path, m_context.prompts, m_context.files.sortDatabaseFile()) ==
                          ReportLibrary::OpenResult::Opened;
    QString text = restored.report(backup);
    // A failed reopen is added to the restore report rather than replacing it.
    if (!reopened)
        text += QStringLiteral("\r\n数据库未能打开，请重新启动软件后登录。");
    // The information icon needs both a restore without failure and a reopened library.
    m_context.prompts.message(kTitle, text,
                              restored.failure == LibraryRestore::Failure::None && reopened
                                  ? PromptIcon::Information
                                  : PromptIcon::Warning);
}

} // namespace tavrik
