#pragma once

#include "certyfikat_testowy.h"
#include "serwer_bir.h"

#include "catalogues/gus/ustawienia_bir.h"

#include <QTemporaryDir>

#include <memory>

// A local registry service with a certificate made for the run, and client settings that
// point at it, trust it through the setting and wait one second at most.
struct UslugaTestowa {
    UslugaTestowa();

    // A fresh service (no requests seen, default answers); false when it cannot listen.
    bool uruchom();
    UstawieniaBIR ustawienia() const;

    QTemporaryDir katalog;
    CertyfikatTestowy certyfikat;
    std::unique_ptr<SerwerBIR> serwer;
};

// An entity as the registry describes it.
QString DanePodmiotu(const QString &nip, const QString &nazwa, const QString &ulica, const QString &nr, const QString &lokal,
                     const QString &kod, const QString &miejscowosc);
// The registry's answer for a number it does not know.
QString DaneNieznalezionego();
