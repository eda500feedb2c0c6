#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <ostream>

namespace settingstest {

// Points HOME at a fresh temporary folder for the length of a test and restores it afterwards, so that nothing
// touches the real home folder.
class TemporaryHome
{
public:
    TemporaryHome() : FOldHome(qgetenv("HOME")), FHadHome(qEnvironmentVariableIsSet("HOME"))
    {
        qputenv("HOME", FDir.path().toLocal8Bit());
    }
    ~TemporaryHome()
    {
        if (FHadHome)
            qputenv("HOME", FOldHome);
        else
            qunsetenv("HOME");
    }
    QString path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
    QByteArray FOldHome;
    bool FHadHome;
};

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A translation that marks every text it is asked for, so tests can tell which texts went through the lookup.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArray(context) != "Lockwell")
            return QString();
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
    bool isEmpty() const override { return false; }
};

// Installs a MarkingTranslator for the length of a scope.
class ScopedMarkingTranslation
{
public:
    ScopedMarkingTranslation() { QCoreApplication::installTranslator(&FTranslator); }
    ~ScopedMarkingTranslation() { QCoreApplication::removeTranslator(&FTranslator); }

private:
    MarkingTranslator FTranslator;
};

} // namespace settingstest
