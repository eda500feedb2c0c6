// Attached files: compressed content, files, Base64 encoding.
#include "crypto/LWException.h"
#include "model/Attachments.h"
#include "model/Clock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one of the attachment's writers puts into a stream.
QByteArray written(const TAttachment& attachment, void (TAttachment::*writer)(QIODevice&) const)
{
    // Collects a writer's output in memory; the member pointer lets SaveToStream and
    // EncodeToStream share the same buffer setup.
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    (attachment.*writer)(buffer);
    return out;
}

QByteArray saveToBytes(const TAttachment& attachment)
{
    return written(attachment, &TAttachment::SaveToStream);
}

QByteArray encode(const TAttachment& attachment)
{
    return written(attachment, &TAttachment::EncodeToStream);
}

TEST(Attachment, EmptyFileRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath("empty.bin");
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TAttachment attachment;
    // Loading compresses the file into Data, so even an empty file gives a non-empty zlib stream.
    attachment.LoadFromFile(empty);
    EXPECT_EQ(attachment.Data.size(), 8) << "the zlib stream of empty input";
    EXPECT_EQ(attachment.Data.left(2), QByteArray("\x78\x01", 2)) << "level 1 header";
    EXPECT_EQ(encode(attachment), QByteArray("eAEDAAAAAAE="));

    const QString back = dir.filePath("back.bin");
    // Saving decompresses Data, so the round trip gives back a zero-byte file.
    attachment.SaveToFile(back);
    QFile file(back);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 0);
}

TEST(Attachment, ContentFromTheStreamPositionAndModificationTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.txt");
    QByteArray content;
    // About 20000 short numbers, with at most 1000 distinct values, make text that compresses well
    // enough for Data to end up smaller than the content.
    for (int k = 0; k < 20000; ++k)
        content += QByteArray::number(k * 7919 % 1000) + ' ';
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // LoadFromFile takes the file's modification time as LastModified, in the double form that
    // EncodeDateTime produces.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    TAttachment attachment;
    attachment.LoadFromFile(path);
    EXPECT_LT(attachment.Data.size(), content.size());
    EXPECT_EQ(saveToBytes(attachment), content);
    EXPECT_DOUBLE_EQ(attachment.LastModified, EncodeDateTime(2024, 2, 29, 23, 59, 58));

    QBuffer source(&content);
    source.open(QIODevice::ReadOnly);
    // LoadFromStream reads from the current position, so only the bytes after the first ten are
    // kept.
    source.seek(10);
    TAttachment fromStream;
    fromStream.LoadFromStream(source);
    EXPECT_EQ(saveToBytes(fromStream), content.mid(10));
    // Encoding is plain Base64 of the compressed Data, without line breaks.
    EXPECT_EQ(encode(fromStream), fromStream.Data.toBase64());
    EXPECT_FALSE(encode(fromStream).contains('\n'));
}

TEST(Attachment, FailuresAreReportedAndKeepTheTarget)
{
    QTemporaryDir dir;
    TAttachment attachment;
    EXPECT_THROW(attachment.LoadFromFile(dir.filePath("missing")), ELWException);

    const QString target = dir.filePath("keep.txt");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous content");
    }
    // Two header bytes followed by garbage, so decompression fails during the save.
    attachment.Data = QByteArray("\x78\x01garbage", 9);
    EXPECT_THROW(attachment.SaveToFile(target), ELWException);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("previous content")) << "a failed save leaves the file as it was";
    // A target inside a folder that does not exist also throws.
    EXPECT_THROW(attachment.SaveToFile(dir.filePath("no/such/folder/x")), ELWException);
}

TEST(Attachment, NoDataSavesAndEncodesNothing)
{
    // Fixes the clock's reading so that the new attachment's LastModified can be compared exactly.
    TClockOverride clock(45678.5);
    TAttachment attachment;
    EXPECT_EQ(attachment.LastModified, 45678.5) << "the moment of creation";
    EXPECT_TRUE(attachment.FileName.isEmpty() && attachment.OriginalPath.isEmpty());
    EXPECT_TRUE(saveToBytes(attachment).isEmpty());
    EXPECT_TRUE(encode(attachment).isEmpty());
}

TEST(Attachments, AssignCopiesEveryValue)
{
    TAttachments list;
    TAttachment* a = list.Add();
    a->FileName = QStringLiteral("a.pdf");
    a->OriginalPath = QStringLiteral("/home/x");
    a->LastModified = 45000.125;
    QByteArray content("content");
    QBuffer source(&content);
    source.open(QIODevice::ReadOnly);
    a->LoadFromStream(source);
    TAttachments copy;
    // The copy already holds two entries; Assign must replace them rather than append to them,
    // leaving exactly one.
    copy.Add();
    copy.Add();
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy[0]->FileName, a->FileName);
    EXPECT_EQ(copy[0]->OriginalPath, a->OriginalPath);
    EXPECT_EQ(copy[0]->LastModified, a->LastModified);
    EXPECT_EQ(copy[0]->Data, a->Data);
    EXPECT_EQ(saveToBytes(*copy[0]), QByteArray("content"));
    // The copied entry belongs to the new list, not to the source.
    EXPECT_EQ(copy[0]->Collection(), &copy);
}

} // namespace
