#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The certificate authority of this test process and two server certificates it signed: "right" for 127.0.0.1,
// ::1 and "localhost", "wrong" for a host of another name. Made once per process with the openssl tool; each file
// is `<name>.pem` with its key in `<name>.key`, the authority in ca.pem.
struct Certificates
{
    QTemporaryDir Dir;
    QString Error; // empty when the files were made

    Certificates();
    QString path(const QString& AFile) const { return Dir.filePath(AFile); }
};

Certificates& TestCertificates();

} // namespace testsupport
