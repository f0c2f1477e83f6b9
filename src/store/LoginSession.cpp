#include "store/LoginSession.h"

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
const QString kEdb = QStringLiteral(".edb");

// Where the database dialogs start: the documents folder, or the home folder where the user
// has none (a dialog given a missing folder offers its name as the file name).
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

LoginSession::LoginSession(AppContext& context) : m_context(context) {}

QString LoginSession::typedPassword(const QString& field)
{
    return removeBlanks(toHalfWidth(field));
}

QString LoginSession::withDatabaseSuffix(const QString& path)
{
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
    setup.passwordMasked = settings.hasPassword();
    setup.passwordText = settings.hasPassword() ? QString() : kPasswordHint;
    setup.firstUseHintVisible = settings.databasePath.isEmpty();
    setup.databaseText =
        settings.databasePath.isEmpty() ? kNoDatabase : withDatabaseSuffix(settings.databasePath);
    return setup;
}

bool LoginSession::passwordAccepted(const QString& passwordField) const
{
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
    if (QFileInfo(RecordDatabase::companionPath(path)).size() > kCompanionSizeLimit &&
        !m_context.prompts.askYesNo(kTitle, kNearLimit, false))
        return LoginResult::SizeDeclined;

    m_loggedIn = false;
    m_locked = false;
    switch (m_library.openLibrary(path, m_context.prompts, m_context.files.sortDatabaseFile(), notice)) {
    case ReportLibrary::OpenResult::Failed:
        tell(kNotADatabase);
        return LoginResult::NotADatabase;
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
    if (!m_context.settings.checkPassword(typedPassword(passwordField))) {
        m_context.prompts.message(kTitle, kUnlockWrong, PromptIcon::None);
        return false;
    }
    m_locked = false;
    return true;
}

bool LoginSession::lock()
{
    if (!m_loggedIn)
        return false;
    m_locked = true;
    return true;
}

std::optional<QString> LoginSession::newDatabase()
{
    const QString chosen =
        m_context.prompts.saveFileName(QStringLiteral("新建数据库"), documentsFolder(), kDatabaseFilter);
    if (chosen.isEmpty())
        return std::nullopt;
    m_library.close();
    m_loggedIn = false;
    m_locked = false;
    const QString path = withDatabaseSuffix(chosen);
    m_context.settings.setDatabasePath(m_context.store, path);
    ReportLibrary::createLibrary(path);
    return path;
}

std::optional<QString> LoginSession::browseDatabase()
{
    const QString chosen =
        m_context.prompts.openFileName(QStringLiteral("打开数据库"), documentsFolder(), kDatabaseFilter);
    if (chosen.isEmpty())
        return std::nullopt;
    m_context.settings.setDatabasePath(m_context.store, chosen);
    return chosen;
}

LoginSession::FirstPasswordResult LoginSession::acceptFirstPassword(bool setPassword, const QString& first,
                                                                    const QString& second)
{
    if (!setPassword)
        return FirstPasswordResult::Closed;
    if (removeBlanks(first) != removeBlanks(second))
        return FirstPasswordResult::Retry;
    // Stored in the form login compares, so a password typed in full-width still matches.
    m_context.settings.setPassword(m_context.store, typedPassword(first));
    return FirstPasswordResult::Closed;
}

} // namespace tavrik
