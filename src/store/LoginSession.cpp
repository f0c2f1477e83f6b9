/*
 * Implements the login page's logic over AppContext: the password check, the checks on the
 * database path, opening through ReportLibrary, creating or choosing a database file, and the lock
 * state. login checks in a fixed order: password, path, companion file size, folder writability,
 * then openLibrary. Only an Opened result sets m_loggedIn. newDatabase and browseDatabase store a
 * path in the settings only after it passes storablePath; newDatabase also waits until the file
 * has been created.
 */
#include "store/LoginSession.h"

#include "app/SettingsNames.h"
#include "app/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavrik {

const QString LoginSession::kPasswordHint = QStringLiteral("未设密码可直接登录");
const QString LoginSession::kNoDatabase = QStringLiteral("数据库未指定");

namespace {

const QString kTitle = QStringLiteral("提示");
const QString kWrongPassword = QStringLiteral("密码有误，请重新填写。");
const QString kChooseDatabase =
    QStringLiteral("请点击新建按钮新建一数据库，或点击浏览按钮指定本软件以前创建的数据库。");
const QString kNearLimit = QStringLiteral("当前数据库数据量接近上限，建议点击新建按钮另建一个数据库。\r\n"
                                          "您是否仍要登录当前数据库？");
const QString kNotADatabase =
    QStringLiteral("数据库不正确！\r\n"
                   "请点击新建按钮新建一个数据库，或点击浏览按钮指定本软件以前创建的数据库。");
const QString kUnlockWrong = QStringLiteral("您输入的密码不正确。");
const QString kDatabaseFilter = QStringLiteral("数据库文件（*.edb）|*.edb");
const QString kFolderNotWritable =
    QStringLiteral("数据库所在的文件夹不可写入，无法登录此数据库。\r\n"
                   "请把数据库移到可写入的文件夹，或点击新建按钮新建一个数据库。");
const QString kPathWithLineBreak = QStringLiteral("数据库路径中含有换行符，无法保存，请重新选择。");
const QString kReplaceTitle = QStringLiteral("询问");
const QString kReplaceQuestion = QStringLiteral("“%1”已存在。\r\n"
                                                "新建将以空数据库替换它，其中的全部记录将被删除。\r\n"
                                                "是否替换？");

// InUse alone names the path. None and WriteFailed fall through to the general text about a file
// that cannot be written.
QString creationFailure(RecordDatabase::CreateFailure failure, const QString& path)
{
    using F = RecordDatabase::CreateFailure;
    switch (failure) {
    case F::InUse:
        return QStringLiteral("数据库未能创建：“%1”正被另一个程序使用，不能替换。\r\n"
                              "请关闭使用它的程序后再试，或另选一个文件名。")
            .arg(path);
    case F::FolderNotWritable:
        return QStringLiteral("数据库未能创建：所选文件夹不存在或不可写入。\r\n请另选一个文件夹。");
    case F::DiskFull:
        return QStringLiteral("数据库未能创建：磁盘空间不足。\r\n请腾出磁盘空间或另选一个磁盘。");
    case F::None:
    case F::WriteFailed:
        break;
    }
    return QStringLiteral("数据库未能创建：文件无法写入。\r\n请另选一个文件夹。");
}
// withDatabaseSuffix tests for this case-insensitively anywhere in the path, not only at its end.
const QString kEdb = QStringLiteral(".edb");

// Where the database dialogs start: the documents folder, or the home folder where the user
// has none (a dialog given a missing folder offers its name as the file name).
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

// Only a reference to the context is kept, so the context must outlive the session.
LoginSession::LoginSession(AppContext& context) : m_context(context) {}

QString LoginSession::typedPassword(const QString& field)
{
    // Login, unlock and the first password all go through this, so a stored password and a typed
    // one are compared in the same form.
    return removeBlanks(toHalfWidth(field));
}

QString LoginSession::withDatabaseSuffix(const QString& path)
{
    // "rec" becomes "rec.edb". "REC.EDB" and "a.edb.bak" are left unchanged, because contains()
    // finds the suffix in them.
    return path.contains(kEdb, Qt::CaseInsensitive) ? path : path + kEdb;
}

void LoginSession::tell(const QString& text)
{
    m_context.prompts.message(kTitle, text, PromptIcon::Information);
}

LoginSession::PageSetup LoginSession::preparePage() const
{
    PageSetup setup;
    const AppSettings& settings = m_context.settings;
    // The field is masked only when a password exists. Otherwise it shows the hint, which
    // passwordAccepted then accepts as the password.
    setup.passwordMasked = settings.hasPassword();
    setup.passwordText = settings.hasPassword() ? QString() : kPasswordHint;
    // The first-use hint shows only while no database path is stored.
    setup.firstUseHintVisible = settings.databasePath.isEmpty();
    setup.databaseText =
        settings.databasePath.isEmpty() ? kNoDatabase : withDatabaseSuffix(settings.databasePath);
    return setup;
}

bool LoginSession::passwordAccepted(const QString& passwordField) const
{
    // The hint text counts as a password only while none is set; every other entry goes to
    // checkPassword after normalization.
    if (!m_context.settings.hasPassword() && passwordField == kPasswordHint)
        return true;
    return m_context.settings.checkPassword(typedPassword(passwordField));
}

LoginSession::LoginResult LoginSession::login(const QString& passwordField, const QString& databaseField,
                                              const ReportLibrary::UpgradeNotice& notice)
{
    if (!passwordAccepted(passwordField)) {
        tell(kWrongPassword);
        return LoginResult::WrongPassword;
    }
    // Only the blanks around the path go: a folder name may contain spaces.
    const QString path = databaseField.trimmed();
    if (path.isEmpty() || path == kNoDatabase) {
        tell(kChooseDatabase);
        return LoginResult::NoDatabase;
    }
    // A missing companion file has size 0, so it never triggers the question; declining returns
    // without a further message.
    if (QFileInfo(RecordDatabase::companionPath(path)).size() > kCompanionSizeLimit &&
        !m_context.prompts.askYesNo(kTitle, kNearLimit, false))
        return LoginResult::SizeDeclined;

    // A database whose folder refuses its journals may open, but no record could be saved in it.
    if (QFileInfo(path).isFile() && !RecordDatabase::folderWritableFor(path)) {
        tell(kFolderNotWritable);
        return LoginResult::FolderNotWritable;
    }
    // Both flags are cleared before opening, so a failed or declined open leaves the session
    // logged out even if it was logged in before.
    m_loggedIn = false;
    m_locked = false;
    switch (m_library.openLibrary(path, m_context.prompts, m_context.files.sortDatabaseFile(), notice)) {
    case ReportLibrary::OpenResult::Failed:
        tell(kNotADatabase);
        return LoginResult::NotADatabase;
    // No message is shown here for a declined upgrade.
    case ReportLibrary::OpenResult::UpgradeDeclined:
        return LoginResult::UpgradeDeclined;
    case ReportLibrary::OpenResult::Opened:
        break;
    }
    m_loggedIn = true;
    return LoginResult::LoggedIn;
}

bool LoginSession::unlock(const QString& passwordField)
{
    // Unlike login, unlock does not accept the hint text, and its message has no icon.
    if (!m_context.settings.checkPassword(typedPassword(passwordField))) {
        m_context.prompts.message(kTitle, kUnlockWrong, PromptIcon::None);
        return false;
    }
    m_locked = false;
    return true;
}

bool LoginSession::lock()
{
    // The return value tells the caller whether the pages are now locked; a session that is not
    // logged in never locks.
    if (!m_loggedIn)
        return false;
    m_locked = true;
    return true;
}

// The settings file keeps one line per value: a path with a line break would come back changed.
bool LoginSession::storablePath(const QString& path)
{
    // On refusal the doctor is told why, and the caller drops the path.
    if (storableAsTyped(path))
        return true;
    tell(kPathWithLineBreak);
    return false;
}

std::optional<QString> LoginSession::newDatabase()
{
    const QString chosen =
        m_context.prompts.saveFileName(QStringLiteral("新建数据库"), documentsFolder(), kDatabaseFilter);
    if (chosen.isEmpty())
        return std::nullopt;
    const QString path = withDatabaseSuffix(chosen);
    if (!storablePath(path))
        return std::nullopt;
    // A leftover companion file alone is enough to trigger the replace question.
    const bool exists = QFileInfo::exists(path) || QFileInfo::exists(RecordDatabase::companionPath(path));
    if (exists && !m_context.prompts.askYesNo(kReplaceTitle, kReplaceQuestion.arg(path), false))
        return std::nullopt;
    // Whatever was open is closed, and the session logged out, before the file is created or
    // replaced. A failed creation therefore still leaves no database open.
    m_library.close();
    m_loggedIn = false;
    m_locked = false;
    RecordDatabase::CreateFailure failure = RecordDatabase::CreateFailure::None;
    if (!ReportLibrary::createLibrary(path, &failure)) {
        tell(creationFailure(failure, path));
        return std::nullopt;
    }
    // The path is stored only after creation succeeds; on failure the stored path stays as it was.
    m_context.settings.setDatabasePath(m_context.store, path);
    return path;
}

std::optional<QString> LoginSession::browseDatabase()
{
    const QString chosen =
        m_context.prompts.openFileName(QStringLiteral("打开数据库"), documentsFolder(), kDatabaseFilter);
    // The chosen path gets no suffix and no existence check here; whether it is a database shows
    // only at login.
    if (chosen.isEmpty() || !storablePath(chosen))
        return std::nullopt;
    m_context.settings.setDatabasePath(m_context.store, chosen);
    return chosen;
}

LoginSession::FirstPasswordResult LoginSession::acceptFirstPassword(bool setPassword, const QString& first,
                                                                    const QString& second)
{
    // Closing without a password stores nothing.
    if (!setPassword)
        return FirstPasswordResult::Closed;
    // The entries are compared with only their blanks removed, before any half-width conversion.
    // "1 2" matches "12", but a full-width digit does not match its half-width form.
    if (removeBlanks(first) != removeBlanks(second))
        return FirstPasswordResult::Retry;
    // Stored in the form login compares, so a password typed in full-width still matches.
    m_context.settings.setPassword(m_context.store, typedPassword(first));
    return FirstPasswordResult::Closed;
}

} // namespace tavrik
