/*
 * Creates a self-signed elliptic-curve certificate and key by running the openssl command, writes
 * them as PEM files in the given folder, and loads both back into a CertyfikatTestowy.
 */
#include "certyfikat_testowy.h"

#include <QFile>
#include <QProcess>

#include <cstdio>

CertyfikatTestowy UtworzCertyfikatTestowy(const QString &katalog, const QString &nazwa)
{
    CertyfikatTestowy c;
    c.plikPem = katalog + u'/' + nazwa + QStringLiteral(".pem");
    c.plikKlucza = katalog + u'/' + nazwa + QStringLiteral(".key");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                   "/CN=" + nazwa, "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", c.plikKlucza, "-out", c.plikPem});
    // Waits up to 60 s; on a timeout, crash or nonzero exit, the paths are set but certificate and
    // key stay null, so poprawny() is false.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        std::fprintf(stderr, "openssl: %s\n%s\n", qPrintable(openssl.errorString()), openssl.readAllStandardError().constData());
        return c;
    }
    QFile pem(c.plikPem), klucz(c.plikKlucza);
    // A file that fails to open leaves its member null, which poprawny() also reports.
    if (pem.open(QIODevice::ReadOnly))
        c.certyfikat = QSslCertificate(&pem, QSsl::Pem);
    if (klucz.open(QIODevice::ReadOnly))
        c.klucz = QSslKey(&klucz, QSsl::Ec, QSsl::Pem);
    return c;
}
