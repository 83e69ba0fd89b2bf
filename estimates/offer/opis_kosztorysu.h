#pragma once

#include <QDate>
#include <QString>

// What a printed document says about its estimate, beside the sheets.
struct OpisKosztorysu {
    QString nazwa;
    int numer = 0; // ZLECENIA.ID
    QDate data;    // DATAU
    QDate termin;  // TERMIN
    QString klient;
    QString adresKlienta; // lines separated by line breaks
};
