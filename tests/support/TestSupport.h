#pragma once

#include <QByteArray>
#include <QString>

// Helpers shared by the test programs.
namespace testsupport {

// Path of a fixture below tests/data.
inline QString dataPath(const QString& name)
{
    return QStringLiteral(LOCKWELL_TEST_DATA_DIR "/") + name;
}

} // namespace testsupport
