#pragma once

#include "crypto/Keys.h"
#include "formats/Reporter.h"
#include <QString>
#include <memory>

// An external key file holds 32 random key bytes as 64 ASCII hexadecimal digits and nothing else.

// Creates or replaces the file with a new random key. On failure reports "Cannot save file ..." and returns false.
bool WriteKeyFile(const QString& path, IReporter& reporter);

// Reads the file into `key`. On failure reports "Cannot open file ..." and returns false; `key` is then cleared.
bool ReadKeyFile(const QString& path, TKey256& key, IReporter& reporter);

// The same, handing the caller a new key that it owns from then on; the key exists even when reading fails.
bool ReadKeyFile(const QString& path, std::unique_ptr<TKey256>& key, IReporter& reporter);
