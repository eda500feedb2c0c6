#pragma once

#include "generator/GeneratorOptions.h"

#include <QString>
#include <QtGlobal>

class TPassFile;

// Bits of PolicySelectedGroups: the character groups a database's password policy asks for.
enum : qint32 { pgUpper = 1, pgLower = 2, pgNumbers = 4, pgSpecial = 8 };

// The two values of a database's password policy that the generator reads. The database object fills this from
// its own fields of the same names; its other policy values (PolicyForce, PolicyMinGroups, PolicyIncludeAtLeast,
// DictionaryCheck) are only kept and written back by the database, so they are not part of this record.
struct TPasswordPolicy
{
    qint32 PolicyMinLength = 10;
    qint32 PolicySelectedGroups = pgUpper | pgLower | pgNumbers | pgSpecial;

    bool operator==(const TPasswordPolicy&) const = default;
};

// The policy an open database asks for.
TPasswordPolicy PasswordPolicyOf(const TPassFile& database);

// The policy bit of a generator class (0 for ccNone).
qint32 PolicyGroupOf(TCharClass charClass);

// The options made to follow the policy: the length becomes PolicyMinLength (held within the length box's
// limits), each class is on exactly when its bit is in PolicySelectedGroups; ExcludeBad stays as it was.
TGeneratorOptions OptionsConformingTo(const TGeneratorOptions& options, const TPasswordPolicy& policy);

// Checks a password against the policy: at least PolicyMinLength characters (code points) and at least one
// character of every group selected in PolicySelectedGroups. Groups go by Unicode category, so a password typed
// by hand is judged fairly: upper-case letters, lower-case letters, decimal digits, and punctuation or symbols
// for "special". Other characters count only for the length. Returns the first unmet requirement as a
// translated message, or an empty text when the password conforms.
QString CheckPasswordPolicy(const QString& password, const TPasswordPolicy& policy);
