#pragma once

#include <QString>

// The user's message for a broken unique constraint of the schema (named "UNQ_..."),
// built from the server's error text: "Niedozwolony duplikat danych:" and the key value.
// Empty for any other failure.
QString TekstDuplikatu(const QString &blad);
