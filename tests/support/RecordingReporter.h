#pragma once

#include "formats/Reporter.h"
#include <QStringList>

// Keeps every warning a routine reports, for tests to inspect.
class RecordingReporter : public IReporter
{
public:
    void warning(const QString& message) override { messages.append(message); }
    QStringList messages;
};
