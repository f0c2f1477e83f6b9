#pragma once

#include "app/AppContext.h"
#include "store/ReportLibrary.h"

#include <optional>

namespace tavrik {

// What the login page does, without its widgets: checking the password, choosing, creating and
// opening the report database, and locking the working pages while the page is shown. Every
// message goes through the context's Prompts with the title "提示".
class LoginSession
{
public:
    // Shown in the password field while no password is set; accepted as the password then.
    static const QString kPasswordHint;
    static const QString kNoDatabase;
    // A companion file above this size asks before logging in.
    static constexpr qint64 kCompanionSizeLimit = 2'144'000'000;

    enum class LoginResult
    {
        WrongPassword,
        NoDatabase,
        SizeDeclined,
        NotADatabase,
        FolderNotWritable, // the database lies in a folder where its journals cannot be written
        UpgradeDeclined,   // open but not logged in
        LoggedIn,
    };

    // What the page shows when it is prepared.
    struct PageSetup
    {
        bool passwordMasked = false;
        QString passwordText;
        QString databaseText;
        bool firstUseHintVisible = false;
    };

    explicit LoginSession(AppContext& context);

    ReportLibrary& library() { return m_library; }
    bool loggedIn() const { return m_loggedIn; }
    bool locked() const { return m_locked; }

    PageSetup preparePage() const;

    // The "登录" button while not logged in: the two fields as they read.
    LoginResult login(const QString& passwordField, const QString& databaseField,
                      const ReportLibrary::UpgradeNotice& notice = {});
    // The "登录" button or Enter while logged in; false after "您输入的密码不正确。".
    bool unlock(const QString& passwordField);
    // Selecting the login page; true when it locked (only while logged in).
    bool lock();

    // "新建": the save dialog, the question before an existing database is replaced, then the new
    // database; the created path, or nullopt when cancelled, declined or failed (with a message
    // saying why; the stored path is then left as it was).
    std::optional<QString> newDatabase();
    // "浏览": the open dialog; the chosen path (stored unchanged), or nullopt when cancelled or
    // when the path cannot be stored as chosen.
    std::optional<QString> browseDatabase();

    enum class FirstPasswordResult
    {
        Closed,
        Retry
    };
    // "确定" of the first-run password window; Retry when the two entries differ.
    FirstPasswordResult acceptFirstPassword(bool setPassword, const QString& first, const QString& second);

    // The typed password: full-width characters made half-width, every blank removed.
    static QString typedPassword(const QString& field);
    // The path with ".edb" appended unless it already contains it (in any letter case).
    static QString withDatabaseSuffix(const QString& path);

private:
    bool passwordAccepted(const QString& passwordField) const;
    bool storablePath(const QString& path);
    void tell(const QString& text);

    AppContext& m_context;
    ReportLibrary m_library;
    bool m_loggedIn = false;
    bool m_locked = false;
};

} // namespace tavrik
