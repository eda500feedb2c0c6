#pragma once

#include "platform/PlatformServices.h"

// The screen size of the desktop.
class SystemState : public ISystemState
{
public:
    QRect screenWorkArea() const override;
};
