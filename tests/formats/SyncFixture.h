#pragma once

#include "formats/SyncPlan.h"
#include "model/DateTimeUtils.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/SampleDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

// Two databases side by side for synchronisation tests, with small builders for their trees.
class SyncFixture : public ::testing::Test
{
public:
    static constexpr double Second = 1.0 / 86400.0;
    const TDateTime base = EncodeDateTime(2026, 3, 1, 12);

    // The two sides (public: tables of cases check them through the fixture).
    TPassFile left;
    TPassFile right;

protected:
    static TSyncSide side(TPassFile& database, const char* name)
    {
        TSyncSide s;
        s.Database = &database;
        s.FileName = QString::fromLatin1(name);
        return s;
    }
    TSyncPlan plan(ISyncServer* server = nullptr)
    {
        TSyncPlan p(side(left, "left.lwkd"), side(right, "right.lwkd"), server);
        p.Build();
        return p;
    }

    // The folder path "A\B" below `list`, made where missing.
    static TInfo2Items& folders(TInfo2Items& list, const QString& path)
    {
        TInfo2Items* current = &list;
        for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
            TInfo2Item* folder = nullptr;
            for (TInfo2Item* item : *current)
                if (item->IsGroup && item->ID == name)
                    folder = item;
            if (!folder) {
                folder = current->Add();
                folder->IsGroup = true;
                folder->ID = name;
            }
            current = &folder->SubItems();
        }
        return *current;
    }

    // An entry `id` in the folder path `path` ("A/B", folders separated by slashes) with the given fingerprint.
    TInfo2Item& entry(TPassFile& database, const QString& path, const QString& id, const QString& fingerprint,
                      double secondsAfterBase = 0)
    {
        TInfo2Item* item = folders(database.Passwords, path).Add();
        item->ID = id;
        item->SetFingerPrint(fingerprint);
        item->SetLogin(id + QStringLiteral("@example.org"));
        item->SetPass(QStringLiteral("pw-") + id);
        item->SetCDate(base + secondsAfterBase * Second);
        return *item;
    }

    // The same entry on both sides (same values and change date).
    std::pair<TInfo2Item*, TInfo2Item*> both(const QString& path, const QString& id, const QString& fingerprint)
    {
        return {&entry(left, path, id, fingerprint), &entry(right, path, id, fingerprint)};
    }

    static TInfo2Item* find(const TPassFile& database, const QString& fingerprint)
    {
        return database.Passwords.FindByFinger(fingerprint, true);
    }

    static const TSyncRow* rowOf(const TSyncPlan& p, const QString& id)
    {
        for (const TSyncRow& row : p.Rows()) {
            const TInfo2Item* item = row.Left ? row.Left : row.Right;
            if (item->ID == id)
                return &row;
        }
        return nullptr;
    }

    static QStringList rowIds(const TSyncPlan& p)
    {
        QStringList ids;
        for (const TSyncRow& row : p.Rows())
            ids << (row.Left ? row.Left : row.Right)->ID;
        return ids;
    }
};
