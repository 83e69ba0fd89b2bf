/*
 * Ends Firebird interfaces without throwing. Each typed overload names the call that ends its
 * kind, and one template runs that call through a temporary recording status. The interface is
 * released here only when that call did not succeed. The generic overloads are chosen only for
 * other kinds, and they just release or dispose.
 */
#include "uchwyt.h"

using namespace Firebird;

namespace {

// The ending call, through a status that only records, releases the interface when it
// succeeds; after a failure the interface is still ours to release.
template <typename T>
void zakonczLubZwolnij(T *uchwyt, void (T::*koniec)(CheckStatusWrapper *)) noexcept
{
    bool udane = false;
    // Without a status object the ending call is skipped, and the interface is only released.
    if (IStatus *status = fb_get_master_interface()->getStatus()) {
        CheckStatusWrapper opakowanie(status);
        (uchwyt->*koniec)(&opakowanie);
        udane = !(opakowanie.getState() & IStatus::STATE_ERRORS);
        // The status is disposed whether the call succeeded or not.
        status->dispose();
    }
    if (!udane)
        uchwyt->release();
}

} // namespace

void ZakonczUchwyt(IAttachment *uchwyt) noexcept
{
    zakonczLubZwolnij(uchwyt, &IAttachment::detach<CheckStatusWrapper>);
}

void ZakonczUchwyt(ITransaction *uchwyt) noexcept
{
    zakonczLubZwolnij(uchwyt, &ITransaction::rollback<CheckStatusWrapper>);
}

void ZakonczUchwyt(IStatement *uchwyt) noexcept
{
    zakonczLubZwolnij(uchwyt, &IStatement::free<CheckStatusWrapper>);
}

void ZakonczUchwyt(IResultSet *uchwyt) noexcept
{
    zakonczLubZwolnij(uchwyt, &IResultSet::close<CheckStatusWrapper>);
}

void ZakonczUchwyt(IBlob *uchwyt) noexcept
{
    zakonczLubZwolnij(uchwyt, &IBlob::cancel<CheckStatusWrapper>);
}

void ZakonczUchwyt(IService *uchwyt) noexcept
{
    zakonczLubZwolnij(uchwyt, &IService::detach<CheckStatusWrapper>);
}

void ZakonczUchwyt(IReferenceCounted *uchwyt) noexcept
{
    ZwolnijUchwyt(uchwyt);
}

void ZakonczUchwyt(IDisposable *uchwyt) noexcept
{
    ZwolnijUchwyt(uchwyt);
}

void ZwolnijUchwyt(IReferenceCounted *uchwyt) noexcept
{
    uchwyt->release();
}

void ZwolnijUchwyt(IDisposable *uchwyt) noexcept
{
    uchwyt->dispose();
}
