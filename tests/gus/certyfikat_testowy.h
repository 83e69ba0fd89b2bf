#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A self-signed certificate for 127.0.0.1 and localhost, made now by the openssl command
// line in the given folder; the PEM file doubles as the trusted authority for a client.
struct CertyfikatTestowy {
    QSslCertificate certyfikat;
    QSslKey klucz;
    QString plikPem;       // the certificate alone
    QString plikKlucza;
    bool poprawny() const { return !certyfikat.isNull() && !klucz.isNull(); }
};

// An invalid result (with the reason on stderr) when openssl fails.
CertyfikatTestowy UtworzCertyfikatTestowy(const QString &katalog, const QString &nazwa);
