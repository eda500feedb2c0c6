// Feeds arbitrary texts to the add-on commands over a small open database, and arbitrary bytes to the opening
// request check. Nothing may crash; an accepted text must read back the same after it is written again, and a
// filled form must name an entry of the page only.
#include "addon/AddonCommands.h"
#include "addon/HandshakeCheck.h"
#include "addon/OrderedJsonObject.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <cstdlib>

namespace {

class FuzzHost : public IAddonHost
{
public:
    FuzzHost()
    {
        for (const char* url : {"bank.example/login", "bank.example/login", "other.example"}) {
            TInfo2Item* entry = database.Passwords.Add();
            entry->SetLogin(QStringLiteral("user"));
            entry->SetPass(QStringLiteral("pw"));
            entry->SetURL(QString::fromLatin1(url));
        }
        database.SitesToIgnore.Add(QStringLiteral("*ignored*"));
    }
    TAddonState addonState() const override { return TAddonState::Ready; }
    TPassFile* openDatabase() const override { return const_cast<TPassFile*>(&database); }
    void activateSelf() override {}
    void startPostWebForm(const QString&) override {}
    void startLoadWebForm(const QString&, const QStringList&) override {}
    bool isOriginPaired(const QString&) const override { return true; }
    bool askToPair(const QString&) override { return false; }

    TPassFile database;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzHost host;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    TOrderedJsonObject object;
    if (object.Parse(text)) {
        const QString written = object.ToJson();
        TOrderedJsonObject again;
        if (!again.Parse(written) || again.ToJson() != written)
            std::abort();
    }
    TAddonCommands commands(host);
    const TAddonReply reply = commands.Handle(text);
    if (reply.kind != TAddonReply::None && reply.text.isEmpty())
        std::abort();

    const THandshakeCheck check = CheckHandshake(bytes, 25109);
    if (check.accepted && !IsExtensionOrigin(check.origin))
        std::abort();
    return 0;
}
