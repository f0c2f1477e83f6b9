#pragma once

#include <QByteArray>
#include <QString>

namespace tavrik {

// The login password is kept only as a salted PBKDF2-HMAC-SHA256 verifier,
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", so the settings file never holds
// anything from which the password could be recovered.
namespace password {

inline constexpr int kIterations = 100000;

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// A new verifier with a fresh random salt.
QString makeVerifier(const QString& plain, int iterations = kIterations);

// True when plain matches; a malformed verifier, or one whose iteration count lies outside
// 10,000 to 600,000, matches nothing.
bool matches(const QString& verifier, const QString& plain);

} // namespace password
} // namespace tavrik
