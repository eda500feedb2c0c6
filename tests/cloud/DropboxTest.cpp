/*
 * Checks Dropbox-specific request details and error mapping against a fake Dropbox service. The
 * sign-in must ask for offline access and name no scope. The upload's Dropbox-API-Arg header must
 * keep non-ASCII names escaped to ASCII, use mode "add" for a new file and an update mode that
 * names the replaced revision. Refusals given as error_summary in 409 answers map to Conflict or
 * Remote depending on the summary.
 */
#include "CloudFixture.h"
#include "FakeDropbox.h"

using namespace cloudtest;
using testsupport::FakeDropbox;
using testsupport::HttpRequest;
using testsupport::HttpResponse;

namespace {

class DropboxTest : public ServiceTest<FakeDropbox>
{
protected:
    DropboxTest() : ServiceTest("Dropbox", TFileLocation::flDropbox) {}
};

TEST_F(DropboxTest, SignInAsksForOfflineAccess)
{
    signIn();
    // Reads the query of the last authorize URL the mock received from the browser.
    const QUrlQuery query(OAuth.lastAuthorizeUrl());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("token_access_type")), QStringLiteral("offline"));
    // The service's scopes come from the application's registration; an empty one would be refused.
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("scope")));
}

TEST_F(DropboxTest, NamesBeyondAsciiTravelEscapedInTheArgumentHeader)
{
    // Latin letters with diacritics and Japanese characters, all outside ASCII.
    const QString name = QStringLiteral("Tresor \u00e4\u00f6 \u30c7\u30fc\u30bf.lwd");
    signIn();
    writeLocal(local(QStringLiteral("local.lwd")), "bytes");
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("local.lwd")), name, {});
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    ASSERT_NE(fake().appFile(name), nullptr);
    const auto uploads = Server.requestsTo(fake().contentPath(QStringLiteral("/2/files/upload")));
    ASSERT_EQ(uploads.size(), 1);
    // An HTTP header carries the JSON argument, so every byte must stay below 0x80, with non-ASCII
    // characters escaped inside the JSON.
    const QByteArray arg = uploads[0].header("Dropbox-API-Arg");
    for (char c : arg)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    // A new file is sent with mode "add", so an existing file of that name is never replaced.
    EXPECT_EQ(QJsonObject(uploads[0].jsonHeader("Dropbox-API-Arg")).value(QLatin1String("mode")).toString(),
              QStringLiteral("add"));
}

TEST_F(DropboxTest, UpdateNamesTheRevisionItReplaces)
{
    const QString revision = fake().putAppFile(QStringLiteral("Home.lwd"), "v1").Revision;
    signIn();
    ASSERT_TRUE(wait(Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")))));
    // Builds the stamp from the listed item rather than from the download job.
    const TRemoteStamp stamp = CloudStampOf(*Store->findItem(QStringLiteral("Home.lwd")));
    ASSERT_TRUE(wait(Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), stamp)));
    const auto uploads = Server.requestsTo(fake().contentPath(QStringLiteral("/2/files/upload")));
    ASSERT_EQ(uploads.size(), 1);
    // For an update, mode is an object tagged "update" that carries the revision being replaced.
    const QJsonObject mode = uploads[0].jsonHeader("Dropbox-API-Arg").value(QLatin1String("mode")).toObject();
    EXPECT_EQ(mode.value(QLatin1String(".tag")).toString(), QStringLiteral("update"));
    EXPECT_EQ(mode.value(QLatin1String("update")).toString(), revision);
}

// The service's own refusals: a conflict found by the service (a save that came in just before) is a conflict;
// any other refusal about the path is not.
TEST_F(DropboxTest, ServiceRefusalsMapToTheirErrors)
{
    struct Case
    {
        const char* Summary;
        TRemoteError Error;
    };
    for (const Case& c : {Case{"path/conflict/file/..", TRemoteError::Conflict},
                          Case{"path/insufficient_space/..", TRemoteError::Remote}}) {
        // Replaces the fake's upload handler with a 409 answer carrying this case's error_summary.
        Server.route("POST", fake().contentPath(QStringLiteral("/2/files/upload")), [&c](const HttpRequest&) {
            return HttpResponse::json({{QStringLiteral("error_summary"), QLatin1String(c.Summary)}}, 409);
        });
        signIn();
        writeLocal(local(QStringLiteral("New.lwd")), "bytes");
        const TRemoteJobPtr job = Store->upload(local(QStringLiteral("New.lwd")), QStringLiteral("New.lwd"), {});
        EXPECT_FALSE(wait(job));
        EXPECT_EQ(job->error(), c.Error) << c.Summary;
        // The error text must include the start of the summary, for example "path/confl" for the
        // first case.
        EXPECT_TRUE(job->errorText().contains(QLatin1String(c.Summary).left(10))) << job->errorText().toStdString();
    }
}

} // namespace
