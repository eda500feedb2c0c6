#pragma once

#include "platform/PlatformServices.h"

// The desktop clipboard through Qt. Secret texts carry the hint that clipboard managers and history tools honour
// to leave them out of their records.
class ClipboardService : public IClipboardService
{
public:
    void setText(const QString& text, bool secret) override;
    QString text() const override;
    void clear() override;

    // The MIME type and value of the hint; exposed so tests can look for them.
    static const char* passwordManagerHintType();
    static QByteArray passwordManagerHintValue();
};
