// Key making and opening whole database files: PBKDF2 key derivation at two iteration counts, and opening a
// 10,000-entry container that also holds 100 stored documents of 1 MiB (the documents stay unread until asked for,
// so they should cost little more than the archive's directory).
#include "SampleDatabase.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/StoredDocuments.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_MakeKeyPBKDF2(benchmark::State& state)
{
    TCurFile file;
    file.KDFType = kdfPBKDF2;
    file.KDFSalt = NewFingerPrint();
    file.KDFIterations = int(state.range(0));
    for (auto _ : state) {
        TKey256 key = MakeKey(QStringLiteral("correct horse battery staple"), nullptr, file);
        benchmark::DoNotOptimize(key.bytes);
    }
}
BENCHMARK(BM_MakeKeyPBKDF2)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

struct ContainerFixture
{
    QTemporaryDir dir;
    TCurFile file;

    ContainerFixture(int entries, int documents, int documentSize)
    {
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        testsupport::TSampleOptions options;
        options.Entries = entries;
        testsupport::FillSampleDatabase(database, options);
        file.LocalFileName = dir.filePath(QStringLiteral("bench.lwke"));
        file.FileType = ftLWKE;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(QStringLiteral("pw"), nullptr, file);
        QByteArray content(documentSize, 'd');
        for (int i = 0; i < documents; ++i) {
            TInfo2Item* entry = database.Passwords.Add();
            entry->SetInfoClass(icDocument);
            QBuffer source(&content);
            source.open(QIODevice::ReadOnly);
            SaveDocument(file, *entry, source);
        }
        SaveDatabase(database, file);
    }
};

void BM_OpenContainer(benchmark::State& state)
{
    static ContainerFixture fixture(10000, 100, 1 << 20);
    for (auto _ : state) {
        TCurFile file;
        file.LocalFileName = fixture.file.LocalFileName;
        auto database = OpenDatabase(file, QStringLiteral("pw"), nullptr);
        benchmark::DoNotOptimize(database.get());
    }
}
BENCHMARK(BM_OpenContainer)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
