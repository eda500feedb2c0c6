#pragma once

#include <QString>

class IApplicationService;

// Remembers which application was in front before the program raised a dialog over it (the browser, when an add-on
// asks), so that it can be brought back afterwards.
class TFrontApplication
{
public:
    // selfIdentifier names this program to the application service; by default its process identifier.
    explicit TFrontApplication(IApplicationService& applications, const QString& selfIdentifier = QString());

    // Records the application that is in front now (nothing when none is found).
    void RememberFrontApplication();
    // Brings the recorded application to the front, when one is recorded.
    bool ReactivateFrontApplication();
    // Brings this program to the front.
    bool ActivateSelf();

    const QString& RememberedApplication() const { return FRemembered; }

private:
    IApplicationService& FApplications;
    QString FSelf;
    QString FRemembered;
};
