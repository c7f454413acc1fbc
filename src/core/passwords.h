#pragma once

#include <QString>

/// The old reversible scrambling of stored passwords: each character's 8-bit code plus the key's, mod 256.
QString Scramble_Text(const QString &text, const QString &key);

namespace Passwords {
/// A libsodium Argon2id string for the password; throws std::runtime_error when memory runs out.
QString hash(const QString &plain);
/// True when stored is a hash (rather than an old scrambled text).
bool isHash(const QString &stored);
bool verifyHash(const QString &stored, const QString &plain);
} // namespace Passwords
