#pragma once

#include "generator/GeneratorOptions.h"
#include <QString>

class TCommandArgs;
class TPassFile;

// The generator's choices as options: --length, --no-lower, --no-upper, --no-digits, --no-special,
// --allow-lookalikes.
void AddGeneratorOptions(TCommandArgs& args);
TGeneratorOptions GeneratorOptionsFrom(const TCommandArgs& args);
// Generates one password; fails with a message when the options allow no character.
QString GeneratePassword(const TGeneratorOptions& options);
