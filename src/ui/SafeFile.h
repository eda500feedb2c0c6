#pragma once

// ReplaceFile moved into the core beside the writer that shares its steps.
#include "model/SafeFile.h"
