/*
 * Creates, in a temporary folder, a test certificate authority and two server certificates it
 * signs, by running the openssl tool step by step in that folder. The first failing step stores
 * its message in Error and ends the construction, so later steps never run on files that were not
 * made. TestCertificates hands out one function-local instance, built on its first call and kept,
 * with its folder, until the process ends.
 */
#include "TestCertificates.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

// True only when the file opened, emptied of earlier content, and took every byte.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Runs the openssl tool; empty on success, else its complaint.
QString OpenSsl(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(u"openssl"_qs, arguments);
    // A run that outlasts 60 seconds or exits non-zero gives the command line and the tool's
    // standard error as the message.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return u"openssl %1: %2"_qs.arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

} // namespace

Certificates::Certificates()
{
    const QString folder = Dir.path();
    // The %1 takes the subject alternative names: the right certificate covers both loopback
    // addresses and localhost, the wrong one only another host, so a client checking the name
    // rejects it.
    const QString serverExtensions = u"basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                                     "extendedKeyUsage=serverAuth\nsubjectAltName=%1\n"_qs;
    WriteText(folder + u"/right.ext"_qs, serverExtensions.arg(u"IP:127.0.0.1,IP:::1,DNS:localhost"_qs).toUtf8());
    WriteText(folder + u"/wrong.ext"_qs, serverExtensions.arg(u"DNS:elsewhere.example"_qs).toUtf8());
    // A self-signed authority valid for two days, its key written unencrypted, marked as a CA
    // allowed to sign certificates.
    const QStringList authority = {u"req"_qs,
                                   u"-x509"_qs,
                                   u"-newkey"_qs,
                                   u"rsa:2048"_qs,
                                   u"-nodes"_qs,
                                   u"-keyout"_qs,
                                   u"ca.key"_qs,
                                   u"-out"_qs,
                                   u"ca.pem"_qs,
                                   u"-days"_qs,
                                   u"2"_qs,
                                   u"-subj"_qs,
                                   u"/CN=Lockwell Test Authority"_qs,
                                   u"-addext"_qs,
                                   u"basicConstraints=critical,CA:TRUE"_qs,
                                   u"-addext"_qs,
                                   u"keyUsage=critical,keyCertSign,cRLSign"_qs};
    if (Error = OpenSsl(authority, folder); !Error.isEmpty())
        return;
    // Each server gets a fresh key and request, then is signed by the authority with its own
    // extension file; -CAcreateserial makes the serial file on the first signing.
    for (const QString& name : {u"right"_qs, u"wrong"_qs}) {
        const QStringList request = {
            u"req"_qs,         u"-newkey"_qs, u"rsa:2048"_qs,    u"-nodes"_qs, u"-keyout"_qs,
            name + u".key"_qs, u"-out"_qs,    name + u".csr"_qs, u"-subj"_qs,  u"/CN=Lockwell Test Server"_qs};
        const QStringList sign = {
            u"x509"_qs,        u"-req"_qs,   u"-in"_qs,    name + u".csr"_qs,     u"-CA"_qs,
            u"ca.pem"_qs,      u"-CAkey"_qs, u"ca.key"_qs, u"-CAcreateserial"_qs, u"-out"_qs,
            name + u".pem"_qs, u"-days"_qs,  u"2"_qs,      u"-extfile"_qs,        name + u".ext"_qs};
        if (Error = OpenSsl(request, folder); !Error.isEmpty())
            return;
        if (Error = OpenSsl(sign, folder); !Error.isEmpty())
            return;
    }
}

Certificates& TestCertificates()
{
    static Certificates certificates;
    return certificates;
}

} // namespace testsupport
