/*
 * Installs itself as the message service for its lifetime.
 */
#include "skrypt_komunikatow.h"

SkryptKomunikatow::SkryptKomunikatow()
{
    UstawUslugeKomunikatow(this);
}

SkryptKomunikatow::~SkryptKomunikatow()
{
    UstawUslugeKomunikatow(nullptr);
}

int SkryptKomunikatow::pokaz(const ParametryKomunikatu &parametry)
{
    pokazane << parametry;
    return odpowiedzi.isEmpty() ? WynikOK : odpowiedzi.takeFirst();
}
