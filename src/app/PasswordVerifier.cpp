/*
 * Derives and checks login-password verifiers. makeVerifier draws a random salt, runs pbkdf2Sha256
 * over the UTF-8 password and joins the scheme, count, salt and hash with "$". matches splits such
 * a string and checks the scheme, the count range and the Base64. It then recomputes the hash at
 * the stored hash's length and compares the two without stopping early.
 */
#include "app/PasswordVerifier.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace tavrik::password {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A count outside this range comes from a tampered file: refusing it keeps a login from taking
// seconds or minutes (the top is about six times the count we write).
constexpr int kMinIterations = 10000;
constexpr int kMaxIterations = 600000;

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    // Writes the block index most significant byte first, as PBKDF2 requires: block 1 gives the
    // bytes 00 00 00 01.
    for (int i = 3; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xff);
    return bytes;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is examined whatever the first difference, so the time taken does not depend
    // on how many leading bytes agree.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    // Each block starts as U1 = HMAC(salt followed by the block index), and each later U is the
    // HMAC of the previous one, all XORed together. Blocks of 32 bytes are added until length is
    // reached: length 32 needs one block, while 40 needs two and is then cut back.
    for (quint32 block = 1; derived.size() < length; ++block) {
        mac.reset();
        mac.addData(salt);
        mac.addData(bigEndian(block));
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived += t;
    }
    return derived.left(length);
}

QString makeVerifier(const QString& plain, int iterations)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = pbkdf2Sha256(plain.toUtf8(), salt, iterations, kHashBytes);
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(u'$');
}

bool matches(const QString& verifier, const QString& plain)
{
    const QStringList parts = verifier.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || hash.decoded.isEmpty())
        return false;
    return equalInConstantTime(
        pbkdf2Sha256(plain.toUtf8(), salt.decoded, iterations, int(hash.decoded.size())), hash.decoded);
}

} // namespace tavrik::password
