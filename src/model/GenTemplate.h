#pragma once

#include "model/ValueList.h"
#include <QString>

// A named password-generator template kept with the database. The generator gives the flags their meaning; the
// database only stores and finds them.
class TGenTemplate
{
public:
    QString TemplateName;
    bool UseOnlyChars = false;
    QString UseOnlyText;
    bool Lower = true;
    bool Upper = true;
    bool Numbers = true;
    bool Special = true;
    qint32 LowerPos = 20;
    qint32 UpperPos = 20;
    qint32 NumbersPos = 20;
    qint32 SpecialPos = 20;
    qint32 AdditionalPos = 20;
    bool Additional = false;
    QString AdditionalText;
    bool ForcePwd = false;
    bool Exclude2 = false;
    bool NoConsecutive = false;
    qint32 MaxLength = 0;
    qint32 Rounds = 10;
    bool CheckDictionary = true;

    bool operator==(const TGenTemplate&) const = default;
};

// The database's owned list of generator templates.
class TGenTemplates : public TValueList<TGenTemplate>
{
public:
    // The first template named AName, compared case-insensitively; nullptr when there is none.
    TGenTemplate* Find(const QString& AName) const;
};
