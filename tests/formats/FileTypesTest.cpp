/*
 * Checks file-type recognition on leading bytes: the order of the signature tests, case, the
 * 64-byte window and a UTF-8 byte order mark. An unreadable path gives ftUnknown.
 */
#include "formats/FileTypes.h"

#include <gtest/gtest.h>

TEST(FileTypes, RecognisesByTheFirstSixtyFourBytes)
{
    // 58 spaces plus the 13-character "<passwordfile" ends at byte 71, past the window; 51 spaces
    // plus 13 ends exactly at 64 and is still found.
    const QByteArray padding(58, ' ');
    struct Case
    {
        QByteArray head;
        TFileType expected;
    } cases[] = {
        {"PK\x03\x04 anything", ftLWKE},
        {"PK<passwordfile", ftLWKE}, // the tests are made in order: a ZIP signature wins
        {QByteArray("\x0eLWK File v.1.0", 15), ftLWK},
        {QByteArray("\x0eX", 2), ftUnknown},
        {"<?xml version=\"1.0\"?><passwordfile version=\"2\">", ftLWKD},
        {"<?xml version=\"1.0\"?><PASSWORDFILE>", ftLWKX},
        {"<PasswordFile>", ftUnknown},          // case-sensitive
        {padding + "<passwordfile", ftUnknown}, // the root tag must lie within the first 64 bytes
        {QByteArray(64 - 13, ' ') + "<passwordfile", ftLWKD},
        {"", ftUnknown},
        {"P", ftUnknown},
        {QByteArray("\xef\xbb\xbf<passwordfile>"), ftLWKD},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeOfBytes(c.head), c.expected) << c.head.toStdString();
}

TEST(FileTypes, MissingFileIsUnknown)
{
    EXPECT_EQ(FileTypeOfFile(QStringLiteral("/nonexistent/folder/file.lwkd")), ftUnknown);
}
