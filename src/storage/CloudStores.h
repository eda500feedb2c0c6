#pragma once

#include "storage/CloudStore.h"

#include <memory>

// The adapter of a cloud location; none for a location that is not a cloud store.
std::unique_ptr<ICloudStore> CreateCloudStore(TFileLocation location, const TCloudEnvironment& environment,
                                              QObject* parent = nullptr);
