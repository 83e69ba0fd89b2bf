#pragma once

#include "db/baza.h"

#include <QString>

// The client's address as the clients' catalogue holds it; an empty text for a client
// without one or no such client. Throws BladBazy.
QString CzytajAdresKlienta(Baza &baza, int klientId);
