#pragma once

#include <QString>

// The firm that prints offers: shared parameters of the group "Firma".
struct DaneFirmy {
    QString nazwa;   // "Nazwa"
    QString adres;   // "Adres", lines separated by line breaks
    QString nip;     // "NIP"
    QString telefon; // "Telefon"
    QString email;   // "Email"

    bool operator==(const DaneFirmy &) const = default;
};
