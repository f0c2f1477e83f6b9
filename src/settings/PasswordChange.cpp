/*
 * Checks the old password first, so a wrong one is reported even when the new and confirmation
 * boxes also disagree. The new password is stored through setPassword only after both checks pass.
 * Each outcome shows one message and returns its PasswordChange value.
 */
#include "settings/PasswordChange.h"

#include "app/AppSettings.h"
#include "app/Prompts.h"
#include "store/LoginSession.h"

namespace tavrik {

PasswordChange changePassword(AppSettings& settings, SettingsStore& store, Prompts& prompts,
                              const QString& oldBox, const QString& newBox, const QString& confirmationBox)
{
    const QString title = QStringLiteral("提示");
    const QString fresh = LoginSession::typedPassword(newBox);
    if (!settings.checkPassword(LoginSession::typedPassword(oldBox))) {
        prompts.message(title, QStringLiteral("原密码不正确，请重新输入。"), PromptIcon::Information);
        return PasswordChange::WrongOld;
    }
    if (fresh != LoginSession::typedPassword(confirmationBox)) {
        prompts.message(title, QStringLiteral("新密码与确认码不一致，请重新填写。"), PromptIcon::Information);
        return PasswordChange::Mismatch;
    }
    settings.setPassword(store, fresh);
    prompts.message(title, QStringLiteral("修改密码成功"), PromptIcon::None);
    return PasswordChange::Changed;
}

} // namespace tavrik
