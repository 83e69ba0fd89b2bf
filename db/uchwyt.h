#pragma once

#include <firebird/Interface.h>

#include <utility>

// How each kind of Firebird interface ends when nobody ends it explicitly: a result set is
// closed, a statement freed, a transaction rolled back, an attachment or a service manager
// detached, a blob cancelled (an unfinished write is discarded), each through a status that
// records instead of throwing. Those calls release the interface when they succeed; when
// they fail (a lost connection) the interface is released here. Metadata, builders and
// providers are released, status objects and parameter-block builders disposed. Never throws.
void ZakonczUchwyt(Firebird::IAttachment *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::ITransaction *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::IStatement *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::IResultSet *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::IBlob *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::IService *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::IReferenceCounted *uchwyt) noexcept;
void ZakonczUchwyt(Firebird::IDisposable *uchwyt) noexcept;

// Only releases (or disposes) the interface. For a handle whose attachment is already
// detached: closing a result set then reaches into the attachment that is gone.
void ZwolnijUchwyt(Firebird::IReferenceCounted *uchwyt) noexcept;
void ZwolnijUchwyt(Firebird::IDisposable *uchwyt) noexcept;

// One Firebird interface, owned: ended as above when the owner goes (also when an exception
// passes), never copied, handed on by moving.
//
//     Uchwyt<IBlob> blob(polaczenie->openBlob(s, transakcja, &id, 0, nullptr));
//     ... blob->getSegment(s, ...) ...      // a throw here cancels and releases the blob
//     blob.zakoncz([&](IBlob *b) { b->close(s); });
template <typename T>
class Uchwyt {
public:
    Uchwyt() noexcept = default;
    explicit Uchwyt(T *uchwyt) noexcept : m_uchwyt(uchwyt) {}
    ~Uchwyt() { porzuc(); }

    Uchwyt(Uchwyt &&inny) noexcept : m_uchwyt(std::exchange(inny.m_uchwyt, nullptr)) {}
    Uchwyt &operator=(Uchwyt &&inny) noexcept
    {
        if (this != &inny) {
            porzuc();
            m_uchwyt = std::exchange(inny.m_uchwyt, nullptr);
        }
        return *this;
    }
    Uchwyt(const Uchwyt &) = delete;
    Uchwyt &operator=(const Uchwyt &) = delete;

    T *get() const noexcept { return m_uchwyt; }
    T *operator->() const noexcept { return m_uchwyt; }
    explicit operator bool() const noexcept { return m_uchwyt != nullptr; }

    // Ends the interface now, quietly (see ZakonczUchwyt).
    void porzuc() noexcept
    {
        if (m_uchwyt)
            ZakonczUchwyt(std::exchange(m_uchwyt, nullptr));
    }

    // Lets go of an interface whose attachment is gone, without ending it (ZwolnijUchwyt).
    void porzucPoRozlaczeniu() noexcept
    {
        if (m_uchwyt)
            ZwolnijUchwyt(std::exchange(m_uchwyt, nullptr));
    }

    // Ends the interface through a call that releases it on success and reports failure by
    // throwing (close, free, detach, commit with a throwing status). When the call throws,
    // the interface stays owned and is ended quietly later.
    template <typename F>
    void zakoncz(F &&koniec)
    {
        koniec(m_uchwyt);
        m_uchwyt = nullptr;
    }

private:
    T *m_uchwyt = nullptr;
};
