/*
 * Builds one TPassFile in the constructor and keeps pointers to chosen items, as returned by the
 * lists' Add, so that tests can reach them by name. The add and folder helpers append to any item
 * list, whether top level, a folder's sub-items or an entry's history. setField fills the fields
 * that a class defines. Top-level items are added in an order that is not alphabetical, with mixed
 * case and a non-ASCII initial, so the browser has names to sort.
 */
#pragma once

#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/DisplayNames.h"

#include <QStringList>
#include <array>

// A small database for the browser tests: folders "Alpha" (with "Sub" and entries of three classes), "beta"
// (empty) and "gamma" (folders only) at the top, one entry of every class and a few names for the order at the
// top, a hidden entry, one entry in the trash, favourites (one of them deleted) and history.
struct BrowserFixture
{
    TPassFile db;
    TInfo2Item* alpha = nullptr;
    TInfo2Item* beta = nullptr;
    TInfo2Item* gamma = nullptr;
    TInfo2Item* sub = nullptr;
    TInfo2Item* deep = nullptr;
    TInfo2Item* mail = nullptr;
    TInfo2Item* visa = nullptr;
    TInfo2Item* me = nullptr;
    TInfo2Item* hidden = nullptr;
    TInfo2Item* trashed = nullptr;
    // Indexed by info class: the loop fills every class except icPassword, whose slot is the plain
    // entry "a".
    std::array<TInfo2Item*, InfoClassCount> samples{};

    // Appends a non-group entry whose class defaults to icPassword.
    static TInfo2Item* add(TInfo2Items& list, const QString& id, TInfoClass infoClass = icPassword)
    {
        TInfo2Item* item = list.Add();
        item->ID = id;
        item->SetInfoClass(infoClass);
        return item;
    }
    // Appends a group; no info class is set on it.
    static TInfo2Item* folder(TInfo2Items& list, const QString& id)
    {
        TInfo2Item* item = list.Add();
        item->ID = id;
        item->IsGroup = true;
        return item;
    }
    // The named field must exist for the item's class, because the result of Find is used without
    // a check.
    static void setField(TInfo2Item* item, const char* name, const QString& value)
    {
        item->Fields().Find(QString::fromLatin1(name))->SetValue(value);
    }

    BrowserFixture()
    {
        beta = folder(db.Passwords, QStringLiteral("beta"));
        // Each sample is named after its class plus " sample", for example InfoClassName(c) + "
        // sample".
        for (TInfoClass c : AllInfoClasses)
            if (c != icPassword)
                samples[size_t(c)] = add(db.Passwords, InfoClassName(c) + QStringLiteral(" sample"), c);
        add(db.Passwords, QStringLiteral("zeta"));
        alpha = folder(db.Passwords, QStringLiteral("Alpha"));
        add(db.Passwords, QStringLiteral("\u00C4pfel"));
        add(db.Passwords, QStringLiteral("ab"));
        samples[icPassword] = add(db.Passwords, QStringLiteral("a"));
        gamma = folder(db.Passwords, QStringLiteral("gamma"));
        // gamma holds only folders, added as "g2" before "G1", so their order depends on how case
        // is compared.
        folder(gamma->SubItems(), QStringLiteral("g2"));
        folder(gamma->SubItems(), QStringLiteral("G1"));
        hidden = add(db.Passwords, QStringLiteral("Secret hidden"));
        // Denies both read and use, which makes this the hidden entry.
        hidden->AccessDenyFlag = arRead | arUse;

        visa = add(alpha->SubItems(), QStringLiteral("Visa card"), icCreditCard);
        setField(visa, FieldId::CardType, QStringLiteral("2"));
        setField(visa, FieldId::CardNumber, QStringLiteral("4111 1111"));
        setField(visa, FieldId::CardCode, QStringLiteral("123"));
        me = add(alpha->SubItems(), QStringLiteral("Me"), icIdentity);
        setField(me, FieldId::IdentityFirstName, QStringLiteral("Ann"));
        setField(me, FieldId::IdentityWebsite, QStringLiteral("https://ann.example"));
        mail = add(alpha->SubItems(), QStringLiteral("Mail"));
        mail->SetLogin(QStringLiteral("alice"));
        mail->SetPass(QStringLiteral("s3cret"));
        mail->SetURL(QStringLiteral("https://mail.example/login?user=x#frag"));
        mail->Fields().Add()->name = QStringLiteral("PIN code");
        mail->Fields()[0]->SetValue(QStringLiteral("4711"));
        mail->Importance = imHigh;
        // An older version of Mail, kept in its history list.
        add(mail->HistoryItems(), QStringLiteral("Mail old"));
        sub = folder(alpha->SubItems(), QStringLiteral("Sub"));
        deep = add(sub->SubItems(), QStringLiteral("deep one"));
        deep->SetComment(QStringLiteral("Meet at the bank"));

        trashed = add(db.Passwords, QStringLiteral("Old bank"));
        // The comment "bank" is shared with deep's comment "Meet at the bank", so a search finds
        // one live entry and one in the trash.
        trashed->SetComment(QStringLiteral("bank"));
        trashed->MoveTo(db.TrashCan);

        // Four favourites in this order: mail, a fingerprint that is given to no item here, hidden
        // and visa.
        db.Favorites = {mail->FingerPrint(), QStringLiteral("00000000-0000-0000-0000-000000000000"),
                        hidden->FingerPrint(), visa->FingerPrint()};
    }
};
