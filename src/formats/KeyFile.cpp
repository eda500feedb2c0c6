#include "formats/KeyFile.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/SafeFile.h"
#include <QFile>
#include <QFileInfo>
#include <openssl/rand.h>

namespace {

constexpr int KeyFileSize = 64;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString failureMessage(const char* format, const QString& path, const QString& error)
{
    return LwTr(format).arg(path, error);
}

// Reads the key or throws ELWException with the reason; the caller turns it into the user's warning.
void readKey(const QString& path, TKey256& key)
{
    QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw ELWException(LwTr("File not found"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(file.errorString());
    if (file.size() != KeyFileSize)
        throw ELWException(LwTr("Incorrect file format"));
    char digits[KeyFileSize];
    if (file.read(digits, KeyFileSize) != KeyFileSize)
        throw ELWException(file.errorString());
    for (int i = 0; i < 32; ++i) {
        const int high = hexValue(digits[2 * i]);
        const int low = hexValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            OPENSSL_cleanse(digits, sizeof digits);
            throw ELWException(LwTr("Incorrect file format"));
        }
        key.bytes[i] = quint8(high * 16 + low);
    }
    OPENSSL_cleanse(digits, sizeof digits);
}

} // namespace

bool WriteKeyFile(const QString& path, IReporter& reporter)
{
    TKey256 key;
    char digits[KeyFileSize];
    if (RAND_bytes(key.data(), int(key.size())) != 1) {
        reporter.warning(failureMessage(LwTrNoop("Cannot save file \"%1\". Error: %2"), path,
                                        LwTr("The secure random source failed.")));
        return false;
    }
    static const char hex[] = "0123456789ABCDEF";
    for (int i = 0; i < 32; ++i) {
        digits[2 * i] = hex[key.bytes[i] >> 4];
        digits[2 * i + 1] = hex[key.bytes[i] & 15];
    }
    // A new key replaces the old file only once it is complete: a half-written key file would lock the user out of
    // every database that uses it. A new key file is readable by its owner only.
    bool ok = false;
    try {
        TSafeFile file(path);
        file.write([&](QIODevice& device) {
            if (device.write(digits, KeyFileSize) != KeyFileSize)
                throw ELWException(device.errorString());
        });
        file.commit();
        ok = true;
    } catch (const ELWException& e) {
        reporter.warning(e.message()); // "Cannot save file ..." with the reason
    }
    OPENSSL_cleanse(digits, sizeof digits);
    return ok;
}

bool ReadKeyFile(const QString& path, TKey256& key, IReporter& reporter)
{
    try {
        readKey(path, key);
        return true;
    } catch (const ELWException& e) {
        key.clear();
        reporter.warning(failureMessage(LwTrNoop("Cannot open file \"%1\". Error: %2"), path, e.message()));
        return false;
    }
}

bool ReadKeyFile(const QString& path, std::unique_ptr<TKey256>& key, IReporter& reporter)
{
    key = std::make_unique<TKey256>();
    return ReadKeyFile(path, *key, reporter);
}
