#pragma once

#include "settings/FileLocation.h"

#include <functional>
#include <memory>

class ICloudStore;
struct TCloudEnvironment;

// Makes the adapter of a cloud location; empty: the real service's adapter (tests make theirs listen for the
// browser's return on any free port).
using TCloudStoreFactory = std::function<std::unique_ptr<ICloudStore>(TFileLocation, const TCloudEnvironment&)>;
