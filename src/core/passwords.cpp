#include "core/passwords.h"

#include <sodium.h>
#include <stdexcept>

static int code8(QChar c)
{
    // The 8-bit code page is Latin-1 here; anything outside it counts as "?".
    return c.unicode() <= 0xFF ? c.unicode() : '?';
}

QString Scramble_Text(const QString &text, const QString &key)
{
    const QString k = key.toUpper();
    if (k.isEmpty())
        return text;
    const qsizetype len = k.size();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int c = code8(text.at(i - 1));
        const int kc = code8(k.at(i % len));
        out += QChar((c + kc) & 0xFF);
    }
    return out;
}

namespace Passwords {

static void ensureInit()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("The password library could not start.");
}

QString hash(const QString &plain)
{
    ensureInit();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to store the password.");
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool verifyHash(const QString &stored, const QString &plain)
{
    ensureInit();
    if (!isHash(stored))
        return false;
    const QByteArray s = stored.toLatin1();
    const QByteArray p = plain.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), p.size()) == 0;
}

} // namespace Passwords
