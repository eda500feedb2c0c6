#pragma once

#include <QString>

// Core routines that report their own failure to the user (and then return false) do it through this seam; the
// window shows the message in a box with one OK button, tests record it.
class IReporter
{
public:
    virtual ~IReporter() = default;
    virtual void warning(const QString& message) = 0;
};

// Drops every message: for callers that report failures themselves (the command-line client, batch work).
class TSilentReporter : public IReporter
{
public:
    void warning(const QString&) override {}
};
