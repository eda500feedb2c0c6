#pragma once

#include "LwTestServer.h"
#include "model/Clock.h"
#include "model/PassFile.h"
#include "server/ServerClient.h"
#include "server/ServerCodes.h"

#include <gtest/gtest.h>

// A test server holding "Team.lwkd" for the users alice and bob, and a client that is not yet logged in.
//
// Team.lwkd: folder "Bank" (entry "Account" inside), entry "Mail", empty folder "Archive", one icon.
class ServerTestFixture : public ::testing::Test
{
public:
    // The entry or folder of that name anywhere in the tree.
    static TInfo2Item* ByName(const TInfo2Items& AList, const QString& AName)
    {
        for (TInfo2Item* item : AList) {
            if (item->ID == AName)
                return item;
            if (TInfo2Item* found = item->IsGroup ? ByName(item->SubItems(), AName) : nullptr)
                return found;
        }
        return nullptr;
    }

protected:
    static constexpr const char* Database = "Team.lwkd";
    static constexpr quint32 IconCrc = 0x9ABCDEF0u; // above 2^31

    void SetUp() override { StartServer(testsupport::LwTestServer::Options()); }

    void StartServer(const testsupport::LwTestServer::Options& AServerOptions)
    {
        Client.reset();
        Server = std::make_unique<testsupport::LwTestServer>(AServerOptions);
        ASSERT_TRUE(Server->startError().isEmpty()) << Server->startError().toStdString();
        Server->addUser(QStringLiteral("alice"), QStringLiteral("alice-pw"));
        Server->addUser(QStringLiteral("bob"), QStringLiteral("bob-pw"));
        Server->putDatabase(QString::fromLatin1(Database), testsupport::LwTestServer::imageOf(*TeamDatabase()),
                            QStringLiteral("rw"));
        Client = std::make_unique<TServerClient>(Options);
    }

    static std::unique_ptr<TPassFile> TeamDatabase()
    {
        auto file = std::make_unique<TPassFile>();
        TInfo2Item* bank = file->Passwords.Add();
        bank->ID = QStringLiteral("Bank");
        bank->IsGroup = true;
        TInfo2Item* account = bank->SubItems().Add();
        account->ID = QStringLiteral("Account");
        account->SetPass(QStringLiteral("s3cret"));
        file->Passwords.Add()->ID = QStringLiteral("Mail");
        TInfo2Item* archive = file->Passwords.Add();
        archive->ID = QStringLiteral("Archive");
        archive->IsGroup = true;
        file->IconItems.Add()->CRC = IconCrc;
        return file;
    }

    TServerOutcome Login(const QString& AUser = QStringLiteral("alice"),
                         const QString& APassword = QStringLiteral("alice-pw"), const QString& ACode = {},
                         bool ATrust = false)
    {
        return Client->ConnectToLWServer(QStringLiteral("127.0.0.1"), Server->port(), AUser, APassword, ACode, ATrust);
    }

    // Logs in and downloads Team.lwkd into Local.
    void OpenTeam()
    {
        ASSERT_TRUE(Login().ok());
        const TServerOutcome outcome = Client->DownloadFromLWServer(QString::fromLatin1(Database));
        ASSERT_TRUE(outcome.ok()) << outcome.Message.toStdString();
        Local = testsupport::LwTestServer::openImage(Client->TakeServerStream());
    }

    // The server's copy of Team.lwkd as it stands now.
    std::unique_ptr<TPassFile> ServerCopy() const
    {
        return testsupport::LwTestServer::openImage(Server->database(QString::fromLatin1(Database)));
    }

    TInfo2Item* LocalItem(const char* AName) const { return ByName(Local->Passwords, QString::fromLatin1(AName)); }

    static TServerOptions DefaultOptions()
    {
        TServerOptions options;
        options.ClientIdentifier = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
        options.HostDescription = QStringLiteral("testhost");
        // Short, so that the tests of a silent server end soon; no test measures it.
        options.AnswerTimeoutMs = 1500;
        return options;
    }

    TServerOptions Options = DefaultOptions();
    std::unique_ptr<testsupport::LwTestServer> Server;
    std::unique_ptr<TServerClient> Client;
    std::unique_ptr<TPassFile> Local;
};
