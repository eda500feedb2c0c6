#include "CloudFixture.h"
#include "FakeBox.h"
#include "FakeHiDrive.h"
#include "FakeOneDrive.h"

using namespace cloudtest;
using testsupport::FakeRedirectingService;

// What OneDrive, Box and HiDrive do beyond the shared cases: content from a storage host of another origin, and
// another client's change that lands after the adapter checked the revision, just before its upload.
namespace {

struct RaceCase
{
    ServiceCase Service;
    // Whether the service itself refuses to replace a file whose revision changed (If-Match); HiDrive has no such
    // condition, so there only the adapter's own check guards the file.
    bool RefusesStaleRevision;
    // Whether content comes as a redirection to the storage host.
    bool Redirects;
};

void PrintTo(const RaceCase& race, std::ostream* out)
{
    *out << race.Service.Name;
}

const RaceCase Cases[] = {
    {caseOf<testsupport::FakeOneDrive>("OneDrive", TFileLocation::flOneDrive), true, true},
    {caseOf<testsupport::FakeBox>("Box", TFileLocation::flBoxNet), true, true},
    {caseOf<testsupport::FakeHiDrive>("HiDrive", TFileLocation::flHiDrive), false, false},
};

class ServiceRaceTest : public ::testing::TestWithParam<RaceCase>, public CloudFixture
{
protected:
    ServiceRaceTest() : CloudFixture(GetParam().Service) {}

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Server.isListening());
        ASSERT_TRUE(fake().storageHost().isListening());
    }

    FakeRedirectingService& fake() { return static_cast<FakeRedirectingService&>(*Fake); }

    TRemoteStamp fetch(const QString& name)
    {
        signIn();
        const TRemoteJobPtr job = Store->download(name, local(name));
        EXPECT_TRUE(wait(job)) << job->errorText().toStdString();
        return job->stamp();
    }
};

TEST_P(ServiceRaceTest, ContentFromTheStorageHostGoesWithoutTheToken)
{
    Fake->putAppFile(QStringLiteral("Home.lwd"), QByteArray(100000, 'h'));
    fetch(QStringLiteral("Home.lwd"));
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), QByteArray(100000, 'h'));
    const auto& requests = fake().storageHost().requests();
    ASSERT_EQ(requests.size(), GetParam().Redirects ? 1 : 0);
    for (const auto& request : requests)
        EXPECT_TRUE(request.header("authorization").isEmpty());
}

TEST_P(ServiceRaceTest, ChangeJustBeforeTheUploadIsNotOverwritten)
{
    if (!GetParam().RefusesStaleRevision)
        GTEST_SKIP() << "the service has no conditional write";
    Fake->putAppFile(QStringLiteral("Home.lwd"), "version 1");
    const TRemoteStamp stamp = fetch(QStringLiteral("Home.lwd"));
    fake().afterNextListing = [this] { Fake->changeFile(*Fake->appFile(QStringLiteral("Home.lwd")), "other device"); };
    writeLocal(local(QStringLiteral("Home.lwd")), "this device");
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), stamp);
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(Fake->appFile(QStringLiteral("Home.lwd"))->Content, "other device");
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), "this device");
}

TEST_P(ServiceRaceTest, NameTakenJustBeforeANewUploadIsNotReplaced)
{
    signIn();
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    fake().afterNextListing = [this] { Fake->putAppFile(QStringLiteral("New.lwd"), "other device"); };
    writeLocal(local(QStringLiteral("New.lwd")), "this device");
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("New.lwd")), QStringLiteral("New.lwd"), {});
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(Fake->appFile(QStringLiteral("New.lwd"))->Content, "other device");
}

INSTANTIATE_TEST_SUITE_P(Stores, ServiceRaceTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<RaceCase>& info) { return info.param.Service.Name; });

} // namespace
