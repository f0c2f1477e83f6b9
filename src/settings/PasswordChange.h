#pragma once

#include <QString>

namespace tavrik {

class Prompts;
class SettingsStore;
struct AppSettings;

enum class PasswordChange
{
    WrongOld, // "原密码" is emptied and takes the focus
    Mismatch, // "新密码" and "再确认" are emptied, "新密码" takes the focus
    Changed   // all three boxes are emptied
};

// "软件登录密码修改": the three boxes are taken the way login takes a password (full-width
// characters as half-width, blanks removed). The old one is checked against the stored
// verifier (no password: it must be empty); the new one is stored only as a verifier, and an
// empty one means login asks for none. Tells the user the outcome.
PasswordChange changePassword(AppSettings& settings, SettingsStore& store, Prompts& prompts,
                              const QString& oldBox, const QString& newBox, const QString& confirmationBox);

} // namespace tavrik
