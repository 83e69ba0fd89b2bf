#include "polaczenie.h"

namespace {
// The default password of Firebird installations made for this program.
constexpr char DomyslneHasloKontaBazy[] = "dovrapunk";

QString HasloKontaBazy()
{
    return qEnvironmentVariableIsSet("TRAMBEL_DB_PASSWORD") ? qEnvironmentVariable("TRAMBEL_DB_PASSWORD")
                                                            : QString::fromLatin1(DomyslneHasloKontaBazy);
}
} // namespace

ParametryPolaczenia ParametryPolaczeniaBazy(const OpcjeProgramu &opcje)
{
    ParametryPolaczenia p;
    p.sciezka = opcje.remote ? opcje.host + u':' + opcje.dataBase : opcje.dataBase;
    p.uzytkownik = QStringLiteral("SYSDBA");
    p.haslo = HasloKontaBazy();
    p.zestawZnakow = QStringLiteral("UNICODE_FSS");
    return p;
}
