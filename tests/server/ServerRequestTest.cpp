/*
 * Table-driven checks of every change request the client sends. Each RequestCase changes the local
 * team database, sends one request and returns the blocks that request should have carried. The
 * shared test compares these with the packet the server recorded, then runs the case's Check
 * against the server's copy. The clock is pinned to Now, so change dates stamped during a request
 * can be compared exactly.
 */
#include "ServerTestFixture.h"

#include "SampleDatabase.h"
#include "server/PacketWords.h"

using testsupport::DumpEntry;
using testsupport::LwTestServer;

namespace {

constexpr TDateTime Now = 47000.25; // later than any date the sample was made with

// Fingerprint as the UTF-8 bytes of the second data block. A null entry gives an empty array, as
// sent for top-level targets.
QByteArray Finger(const TInfo2Item* AItem)
{
    return AItem ? AItem->FingerPrint().toUtf8() : QByteArray();
}

// The top-level entries of an image as text, for comparison with the entries it was made from.
QString ImageEntries(const QByteArray& AImage)
{
    // Opens the image and appends DumpEntry of each top-level entry, each followed by a newline.
    const std::unique_ptr<TPassFile> image = LwTestServer::openImage(AImage);
    QString dump;
    for (const TInfo2Item* item : image->Passwords)
        dump += DumpEntry(*item) + u'\n';
    return dump;
}

// An entry as it reads back from a database image (a document does not keep every value of a fresh entry: dates
// left at zero read back as the time of reading, for instance).
QString RoundTrip(const TInfo2Item& AItem)
{
    // Puts a copy of the entry into a fresh file and reads it back from an image. This gives the
    // expected text the same read-back changes as the data the request sent.
    TPassFile file;
    file.Passwords.Add()->Assign(AItem);
    return ImageEntries(LwTestServer::imageOf(file));
}

// What a request should have carried, and what the server's copy should show afterwards.
struct Expected
{
    // Code is also the key used to find the recorded packet with lastReceived.
    quint32 Code;
    QByteArray Text;
    QByteArray Data; // compared byte for byte unless DataImage is set
    QByteArray Data2;
    QString DataImage; // the entries the image in the data block holds, as they read back from an image
};

struct RequestCase
{
    const char* Name;
    // Changes the local copy, sends the request, and says what it should have sent.
    std::function<Expected(TServerClient&, TPassFile& ALocal, TServerOutcome& AOutcome)> Run;
    // Checks the server's copy afterwards.
    std::function<void(const LwTestServer&, const TPassFile& AServerCopy, const TPassFile& ALocal)> Check;
};

const QString Team = QStringLiteral("Team.lwkd");

// Finds an entry by name anywhere in the file. The ASSERT_TRUE checks below rely on it giving null
// when no entry has that name.
TInfo2Item* Item(const TPassFile& AFile, const char* AName)
{
    return ServerTestFixture::ByName(AFile.Passwords, QString::fromLatin1(AName));
}

const RequestCase Cases[] = {
    {"UpdateItem",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* mail = Item(l, "Mail");
         mail->ID = QStringLiteral("Mail (work)");
         mail->SetPass(QStringLiteral("n3w-pass"));
         o = c.UpdateItem(Team, *mail);
         // UpdateItem is expected to stamp the entry's change date with the pinned clock.
         EXPECT_EQ(mail->CDate(), Now);
         return Expected{servercode::UpdateItem, Team.toUtf8(), {}, Finger(mail), RoundTrip(*mail)};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) {
         ASSERT_TRUE(Item(s, "Mail (work)"));
         EXPECT_EQ(Item(s, "Mail (work)")->GetPass(), QStringLiteral("n3w-pass"));
     }},
    {"CreateItem in a folder",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* bank = Item(l, "Bank");
         TInfo2Item* card = bank->SubItems().Add();
         card->ID = QStringLiteral("Card");
         // For a create inside a folder, the second block holds the parent folder's fingerprint,
         // not the new entry's.
         o = c.CreateItem(Team, bank, *card);
         // The new entry's change date raises its folder's.
         EXPECT_EQ(bank->CDate(), Now);
         return Expected{servercode::CreateItem, Team.toUtf8(), {}, Finger(bank), RoundTrip(*card)};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile& l) {
         ASSERT_TRUE(Item(s, "Card"));
         EXPECT_EQ(Item(s, "Card")->ParentItem()->ID, QStringLiteral("Bank"));
         EXPECT_EQ(Item(s, "Card")->FingerPrint(), Item(l, "Card")->FingerPrint());
     }},
    {"CreateItem at the top level",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* wifi = l.Passwords.Add();
         wifi->ID = QStringLiteral("Wifi");
         o = c.CreateItem(Team, nullptr, *wifi);
         // With no parent, the second block stays empty.
         return Expected{servercode::CreateItem, Team.toUtf8(), {}, {}, RoundTrip(*wifi)};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) {
         ASSERT_TRUE(Item(s, "Wifi"));
         EXPECT_FALSE(Item(s, "Wifi")->ParentItem());
     }},
    {"CreateFolder",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* archive = Item(l, "Archive");
         TInfo2Item* year = archive->SubItems().Add();
         year->ID = QStringLiteral("2025");
         year->IsGroup = true;
         o = c.CreateFolder(Team, archive, *year);
         return Expected{servercode::CreateFolder, Team.toUtf8(), {}, Finger(archive), RoundTrip(*year)};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) {
         ASSERT_TRUE(Item(s, "2025"));
         EXPECT_TRUE(Item(s, "2025")->IsGroup);
     }},
    {"UpdateFolder sends the folder without its children",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* bank = Item(l, "Bank");
         bank->ID = QStringLiteral("Banking");
         o = c.UpdateFolder(Team, *bank);
         // UpdateFolder sends only the folder's own properties. CopyPropsTo gives a childless copy
         // to compare with, and the Check shows the server keeps "Account" under the renamed
         // folder.
         TInfo2Item props;
         bank->CopyPropsTo(props);
         EXPECT_EQ(props.SubItems().Count(), 0);
         return Expected{servercode::UpdateFolder, Team.toUtf8(), {}, Finger(bank), RoundTrip(props)};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) {
         ASSERT_TRUE(Item(s, "Banking"));
         EXPECT_TRUE(Item(s, "Account"));
         EXPECT_EQ(Item(s, "Account")->ParentItem()->ID, QStringLiteral("Banking"));
     }},
    {"RenameFolder",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* archive = Item(l, "Archive");
         o = c.RenameFolder(Team, *archive, QStringLiteral("Altes Zeug"));
         // The new name travels as UTF-8 in the first data block.
         return Expected{
             servercode::RenameFolder, Team.toUtf8(), QStringLiteral("Altes Zeug").toUtf8(), Finger(archive), {}};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) { EXPECT_TRUE(Item(s, "Altes Zeug")); }},
    {"MoveItem into a folder",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* mail = Item(l, "Mail");
         TInfo2Item* archive = Item(l, "Archive");
         o = c.MoveItem(Team, *mail, archive);
         // The first block holds the target folder's fingerprint and the second the moved entry's.
         // A null target leaves the first block empty.
         return Expected{servercode::MoveItem, Team.toUtf8(), Finger(archive), Finger(mail), {}};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) {
         EXPECT_EQ(Item(s, "Mail")->ParentItem()->ID, QStringLiteral("Archive"));
     }},
    {"MoveItem to the top level",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* account = Item(l, "Account");
         o = c.MoveItem(Team, *account, nullptr);
         return Expected{servercode::MoveItem, Team.toUtf8(), {}, Finger(account), {}};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) { EXPECT_FALSE(Item(s, "Account")->ParentItem()); }},
    {"DeleteItem of an entry",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* mail = Item(l, "Mail");
         o = c.DeleteItem(QStringLiteral("Team.lwkd"), *mail, QStringLiteral("no longer used"));
         // Deleting an entry and deleting a folder expect different request codes, written here as
         // literals. The reason text goes in the first data block.
         return Expected{0x00014105, Team.toUtf8(), QByteArray("no longer used"), Finger(mail), {}};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) { EXPECT_FALSE(Item(s, "Mail")); }},
    {"DeleteItem of a folder",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* archive = Item(l, "Archive");
         o = c.DeleteItem(QStringLiteral("Team.lwkd"), *archive, {});
         return Expected{0x00014106, Team.toUtf8(), {}, Finger(archive), {}};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) { EXPECT_FALSE(Item(s, "Archive")); }},
    {"LockItem",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* mail = Item(l, "Mail");
         o = c.LockItem(Team, *mail);
         return Expected{servercode::LockItem, Team.toUtf8(), {}, Finger(mail), {}};
     },
     [](const LwTestServer& server, const TPassFile&, const TPassFile& l) {
         EXPECT_EQ(server.lockHolder(Item(l, "Mail")->FingerPrint()), QStringLiteral("alice"));
     }},
    {"UnlockItem",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Item* mail = Item(l, "Mail");
         // Locks first, so the unlock has a lock to release.
         EXPECT_TRUE(c.LockItem(Team, *mail).ok());
         o = c.UnlockItem(Team, *mail);
         return Expected{servercode::UnlockItem, Team.toUtf8(), {}, Finger(mail), {}};
     },
     [](const LwTestServer& server, const TPassFile&, const TPassFile& l) {
         EXPECT_TRUE(server.lockHolder(Item(l, "Mail")->FingerPrint()).isEmpty());
     }},
    {"MakeImport",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         TInfo2Items imported;
         imported.Add()->ID = QStringLiteral("Imported one");
         imported.Add()->ID = QStringLiteral("Imported two");
         TInfo2Item* bank = Item(l, "Bank");
         // The imported entries travel as a single image with the target folder's fingerprint. The
         // expected text comes from an image of the same entries.
         o = c.MakeImport(Team, imported, bank);
         TPassFile expected;
         expected.Passwords.Assign(imported);
         return Expected{
             servercode::MakeImport, Team.toUtf8(), {}, Finger(bank), ImageEntries(LwTestServer::imageOf(expected))};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) {
         ASSERT_TRUE(Item(s, "Imported two"));
         EXPECT_EQ(Item(s, "Imported two")->ParentItem()->ID, QStringLiteral("Bank"));
     }},
    {"DeleteImage sends the unsigned checksum",
     [](TServerClient& c, TPassFile& l, TServerOutcome& o) {
         o = c.DeleteImage(Team, *l.IconItems[0]);
         // The second block holds the icon's checksum as decimal text of its unsigned value.
         return Expected{servercode::DeleteImage, Team.toUtf8(), {}, QByteArray("2596069104"), {}};
     },
     [](const LwTestServer&, const TPassFile& s, const TPassFile&) { EXPECT_EQ(s.IconItems.Count(), 0); }},
    {"AddCategory",
     [](TServerClient& c, TPassFile&, TServerOutcome& o) {
         // The name includes a non-ASCII letter, which must arrive as UTF-8.
         o = c.AddCategory(Team, QStringLiteral("Büro"));
         return Expected{servercode::AddCategory, Team.toUtf8(), QStringLiteral("Büro").toUtf8(), {}, {}};
     },
     [](const LwTestServer& server, const TPassFile&, const TPassFile&) {
         EXPECT_EQ(server.categories(Team), QStringList{QStringLiteral("Büro")});
     }},
    {"DeleteCategory",
     [](TServerClient& c, TPassFile&, TServerOutcome& o) {
         EXPECT_TRUE(c.AddCategory(Team, QStringLiteral("Home")).ok());
         EXPECT_TRUE(c.AddCategory(Team, QStringLiteral("Work")).ok());
         // Only the named category may go; "Work" must remain.
         o = c.DeleteCategory(Team, QStringLiteral("Home"));
         return Expected{servercode::DeleteCategory, Team.toUtf8(), QByteArray("Home"), {}, {}};
     },
     [](const LwTestServer& server, const TPassFile&, const TPassFile&) {
         EXPECT_EQ(server.categories(Team), QStringList{QStringLiteral("Work")});
     }},
    {"ClearCategories",
     [](TServerClient& c, TPassFile&, TServerOutcome& o) {
         EXPECT_TRUE(c.AddCategory(Team, QStringLiteral("Home")).ok());
         o = c.ClearCategories(Team);
         return Expected{servercode::ClearCategories, Team.toUtf8(), {}, {}, {}};
     },
     [](const LwTestServer& server, const TPassFile&, const TPassFile&) {
         EXPECT_TRUE(server.categories(Team).isEmpty());
     }},
};

class ServerRequestTest : public ServerTestFixture, public ::testing::WithParamInterface<RequestCase>
{
};

// OpenTeam logs in first, and clearing the received packets lets lastReceived find only this
// case's request. The outcome is checked before the packet, so a refused request stops the test
// early.
TEST_P(ServerRequestTest, SendsItsBlocksAndTheServerTakesTheChange)
{
    OpenTeam();
    TClockOverride clock(Now);
    Server->clearReceived();
    TServerOutcome outcome;
    const Expected expected = GetParam().Run(*Client, *Local, outcome);
    ASSERT_TRUE(outcome.ok()) << outcome.Message.toStdString();
    EXPECT_TRUE(Client->ServerResult());

    const LwTestServer::Received sent = Server->lastReceived(expected.Code);
    EXPECT_EQ(sent.Packet.dwRequestType, expected.Code);
    EXPECT_EQ(sent.Packet.dwResult, 0u);
    EXPECT_EQ(sent.Packet.lpText, expected.Text);
    // A non-empty DataImage means the first block holds a database image, which is compared by its
    // entries rather than byte for byte.
    if (expected.DataImage.isEmpty())
        EXPECT_EQ(sent.Packet.lpData, expected.Data);
    else
        EXPECT_EQ(ImageEntries(sent.Packet.lpData), expected.DataImage);
    EXPECT_EQ(sent.Packet.lpData2, expected.Data2);
    EXPECT_EQ(packetwords::Read(sent.Raw.constData() + 4), quint32(sent.Raw.size()));
    EXPECT_EQ(packetwords::Read(sent.Raw.constData() + 8), PacketEncrypted);

    GetParam().Check(*Server, *ServerCopy(), *Local);
}

// Replaces every non-alphanumeric character in Name with an underscore, because gtest only accepts
// letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Requests, ServerRequestTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.Name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

} // namespace
