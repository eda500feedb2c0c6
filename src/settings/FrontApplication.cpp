/*
 * Keeps the identifier of the front application from RememberFrontApplication until
 * ReactivateFrontApplication; every activation goes through the injected application service.
 */
#include "settings/FrontApplication.h"

#include "platform/PlatformServices.h"

#include <QCoreApplication>

TFrontApplication::TFrontApplication(IApplicationService& applications, const QString& selfIdentifier)
    : FApplications(applications),
      FSelf(selfIdentifier.isEmpty() ? QString::number(QCoreApplication::applicationPid()) : selfIdentifier)
{
}

void TFrontApplication::RememberFrontApplication()
{
    FRemembered = FApplications.frontApplication();
}

bool TFrontApplication::ReactivateFrontApplication()
{
    // With nothing recorded, or no front application found, it fails without asking the service.
    if (FRemembered.isEmpty())
        return false;
    return FApplications.activateApplication(FRemembered);
}

bool TFrontApplication::ActivateSelf()
{
    return FApplications.activateApplication(FSelf);
}
