// A command that runs out of memory says so in words.

#include "CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// The address sanitizer reserves far more address space than any limit that leaves room for the data.
constexpr bool AddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

} // namespace

TEST(CliMemory, RunningOutOfMemoryIsSaidInWords)
{
    if (AddressSanitizer)
        GTEST_SKIP() << "an address space limit cannot hold a sanitized process";
    // A document in the clear with one large note, opened with too little address space for it (but enough to start).
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("big.lwkd"));
    {
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile><header><encrypted>0</encrypted>"
                   "</header><data><passwords><item><description>big</description><comment>");
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(file.write(block), block.size());
        file.write("</comment></item></passwords></data></passwordfile>");
    }
    const TCliResult result = RunCli({QStringLiteral("ls"), db}, "pw\n", [] {
        const rlimit limit{rlim_t(200) << 20, rlim_t(200) << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("Not enough memory")) << result.Err.constData();
    EXPECT_FALSE(result.Err.contains("bad_alloc"));
}
