#pragma once

#include <QString>
#include <memory>
#include <vector>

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
class TGenTemplates
{
public:
    TGenTemplates() = default;
    TGenTemplates(const TGenTemplates& other) { *this = other; }
    TGenTemplates& operator=(const TGenTemplates& other);

    TGenTemplate* Add();
    // The first template named AName, compared case-insensitively; nullptr when there is none.
    TGenTemplate* Find(const QString& AName) const;

    int Count() const { return int(FItems.size()); }
    TGenTemplate* operator[](int index) const { return FItems[size_t(index)].get(); }
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TGenTemplate>> FItems;
};
