#pragma once

#include "addon/AddonHost.h"

#include <QObject>
#include <memory>

class TAddonService;
class TFrontApplication;
class TfrmMain;

// The add-on service of the main window: answers the service's questions from the window's current tab, keeps the
// allowed add-ons in the settings and asks the user about new ones.
class TAddonBridge : public QObject, public IAddonHost
{
    Q_OBJECT
public:
    // Starts the service on 127.0.0.1 at `port` (0: any free port). A port that is taken leaves the window without
    // the service; the program works on without it.
    TAddonBridge(TfrmMain& form, quint16 port);
    ~TAddonBridge() override;

    TAddonService& service() const { return *FService; }
    void NotifyAddonState();
    // Sends a filled form to the allowed add-ons.
    void SendToPaired(const QString& text);

    // The application in front when a request was taken up (the browser), and bringing it back afterwards.
    void RememberFrontApplication();
    void ReactivateFrontApplication();

    // IAddonHost
    TAddonState addonState() const override;
    TPassFile* openDatabase() const override;
    void activateSelf() override;
    void startPostWebForm(const QString& text) override;
    void startLoadWebForm(const QString& text, const QStringList& candidates) override;
    bool isOriginPaired(const QString& origin) const override;
    bool askToPair(const QString& origin) override;

private:
    TfrmMain& FForm;
    TAddonService* FService;
    std::unique_ptr<TFrontApplication> FFront;
};
