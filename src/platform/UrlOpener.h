#pragma once

#include "platform/PlatformServices.h"

// Opens addresses and documents with the desktop's default handler. A text that names an existing file is opened
// as that file; anything else must parse as a URL with a scheme. The address is handed over as one argument, never
// through a command shell.
class UrlOpener : public IUrlOpener
{
public:
    bool openUrl(const QString& address) override;
};
