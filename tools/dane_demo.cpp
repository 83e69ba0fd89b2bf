/*
 * Fills a new database with either a small realistic office (DodajDaneDemo) or a benchmark
 * catalogue of a chosen size (DodajKatalogSyntetyczny). The static tables uslugi and etapy drive
 * the demo inserts. wstaw gives each row the next value of its table's generator and returns it,
 * so later rows can point at earlier ones: suppliers come before price lists, services before
 * merged-cost positions, and clients and employees before estimates. Amounts and multipliers are
 * written as Polish text with a decimal comma and are parsed by TekstNaKwote. Both functions call
 * baza.zatwierdzZachowujac() once, after their last insert.
 */
#include "baza_poczatkowa.h"

#include "db/zapytanie.h"
#include "util/haslo.h"
#include "util/kwota.h"

#include <QDate>
#include <QHash>

namespace {

// One material or work; typ is 'M' or 'R', and it decides whether its prices go to the wholesalers
// or to the contractors.
struct Usluga {
    const char *nazwa;
    const char *jm;
    char typ;
    // price at the first and the second supplier of its kind; 0 means no price there
    const char *cena1;
    const char *cena2;
};

// Materials and works with prices at their wholesalers or contractors. Some are priced
// twice, a few not at all (a position using them has no price).
const Usluga uslugi[] = {
    {"Cement portlandzki CEM I 42,5", "worek", 'M', "24,90", "23,50"},
    {"Piasek płukany 0-2 mm", "t", 'M', "68,00", ""},
    {"Żwir 2-16 mm", "t", 'M', "79,00", ""},
    {"Beton towarowy C20/25", "m3", 'M', "395,00", "412,00"},
    {"Stal zbrojeniowa fi 12", "kg", 'M', "4,85", ""},
    {"Pustak ceramiczny 25 cm", "szt", 'M', "9,40", "9,90"},
    {"Zaprawa murarska M10", "worek", 'M', "18,50", ""},
    {"Papa termozgrzewalna podkładowa", "m2", 'M', "12,30", ""},
    {"Folia paroizolacyjna", "m2", 'M', "1,95", ""},
    {"Dachówka ceramiczna karpiówka", "szt", 'M', "5,60", ""},
    {"Łaty dachowe 40x60", "mb", 'M', "4,20", ""},
    {"Styropian fasadowy EPS 040", "m3", 'M', "265,00", "249,00"},
    {"Klej do styropianu", "worek", 'M', "32,00", ""},
    {"Tynk cienkowarstwowy silikonowy", "kg", 'M', "8,75", ""},
    {"Tynk gipsowy maszynowy", "worek", 'M', "29,90", ""},
    {"Farba emulsyjna biała", "l", 'M', "14,20", ""},
    {"Płytki gresowe 60x60", "m2", 'M', "89,00", ""},
    {"Klej do płytek C2TE", "worek", 'M', "45,00", ""},
    {"Fuga cementowa", "kg", 'M', "", ""},
    {"Przewód YDYp 3x2,5", "mb", 'M', "4,10", ""},
    {"Wykop fundamentowy", "m3", 'R', "85,00", "92,00"},
    {"Zbrojenie", "kg", 'R', "2,20", ""},
    {"Betonowanie", "m3", 'R', "140,00", ""},
    {"Izolacja pozioma", "m2", 'R', "18,00", ""},
    {"Murowanie ścian", "m2", 'R', "65,00", "70,00"},
    {"Krycie dachu dachówką", "m2", 'R', "95,00", ""},
    {"Ocieplenie ścian", "m2", 'R', "75,00", ""},
    {"Tynkowanie maszynowe", "m2", 'R', "28,00", ""},
    {"Malowanie dwukrotne", "m2", 'R', "16,50", ""},
    {"Układanie płytek", "m2", 'R', "", ""},
    {"Montaż punktu elektrycznego", "pkt", 'R', "120,00", ""},
};

// One merged-cost position; usluga must match a name in uslugi exactly, because the id is looked
// up in idUslug by that text.
struct Pozycja {
    const char *usluga;
    const char *mnoznik;
};
// One merged-cost group, stored in DB_KSCALONE1; automatyczna is written to AUTO as "T" or "N".
struct Grupa {
    const char *nazwa;
    const char *jm;
    bool automatyczna;
    std::vector<Pozycja> pozycje;
};
// One stage, stored in DB_ETAPY, with its groups in display order.
struct Etap {
    const char *nazwa;
    std::vector<Grupa> grupy;
};

// Four stages, and every position in them names an entry of uslugi. "Płytki podłogowe" uses two
// services without any price ("Fuga cementowa" and "Układanie płytek"), so that group is only
// partly priced.
const std::vector<Etap> etapy = {
    {"Stan zerowy",
     {{"Fundamenty",
       "m3",
       true,
       {{"Wykop fundamentowy", "1,20"},
        {"Beton towarowy C20/25", "1,00"},
        {"Stal zbrojeniowa fi 12", "60,00"},
        {"Betonowanie", "1,00"},
        {"Zbrojenie", "60,00"}}},
      {"Izolacja fundamentów", "m2", true, {{"Papa termozgrzewalna podkładowa", "1,15"}, {"Izolacja pozioma", "1,00"}}}}},
    {"Stan surowy",
     {{"Ściany nośne", "m2", true, {{"Pustak ceramiczny 25 cm", "10,00"}, {"Zaprawa murarska M10", "0,30"}, {"Murowanie ścian", "1,00"}}},
      {"Strop monolityczny",
       "m2",
       false,
       {{"Beton towarowy C20/25", "0,20"}, {"Stal zbrojeniowa fi 12", "15,00"}, {"Betonowanie", "0,20"}, {"Zbrojenie", "15,00"}}},
      {"Dach",
       "m2",
       true,
       {{"Dachówka ceramiczna karpiówka", "12,00"},
        {"Łaty dachowe 40x60", "3,00"},
        {"Folia paroizolacyjna", "1,10"},
        {"Krycie dachu dachówką", "1,00"}}}}},
    {"Wykończenie",
     {{"Tynki wewnętrzne", "m2", true, {{"Tynk gipsowy maszynowy", "0,50"}, {"Tynkowanie maszynowe", "1,00"}}},
      {"Malowanie", "m2", true, {{"Farba emulsyjna biała", "0,30"}, {"Malowanie dwukrotne", "1,00"}}},
      {"Płytki podłogowe",
       "m2",
       false,
       {{"Płytki gresowe 60x60", "1,05"}, {"Klej do płytek C2TE", "0,25"}, {"Fuga cementowa", "0,30"}, {"Układanie płytek", "1,00"}}},
      {"Ocieplenie ścian",
       "m2",
       true,
       {{"Styropian fasadowy EPS 040", "0,15"},
        {"Klej do styropianu", "0,20"},
        {"Tynk cienkowarstwowy silikonowy", "3,50"},
        {"Ocieplenie ścian", "1,00"}}}}},
    {"Instalacje", {{"Instalacja elektryczna", "pkt", false, {{"Przewód YDYp 3x2,5", "12,00"}, {"Montaż punktu elektrycznego", "1,00"}}}}},
};

// Inserts with the table's own generator, as the program does.
int wstaw(Baza &baza, const QString &tabela, std::vector<std::pair<QString, QVariant>> wartosci)
{
    // The generator name is built from the table name, so DB_CENNIK uses GEN_DB_CENNIK_ID; every
    // table passed here needs a generator named that way.
    const int id = baza.nastepnyId(QStringLiteral("GEN_%1_ID").arg(tabela));
    // Both lists start with ID, and each later column gets a placeholder with the same name and in
    // the same position.
    QStringList kolumny{"ID"}, parametry{":ID"};
    for (const auto &w : wartosci) {
        kolumny << w.first;
        parametry << u':' + w.first;
    }
    // ID is added to the values only after the loop, so the loop does not list it a second time.
    wartosci.emplace_back("ID", id);
    // For DB_ETAPY with NAZWA and KOLEJ this gives "insert into DB_ETAPY (ID, NAZWA, KOLEJ) values
    // (:ID, :NAZWA, :KOLEJ)". Table and column names are pasted into the text, so they must be
    // literals from this file.
    Wykonaj(baza, QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, kolumny.join(", "), parametry.join(", ")), wartosci);
    return id;
}

// Parses an amount written like "3 500,00" and wraps it in a QVariant for binding.
QVariant kwota(const char *tekst)
{
    return QVariant::fromValue(TekstNaKwote(QString::fromUtf8(tekst)));
}

// Turns a UTF-8 literal into a QString; it is used for every text that may contain Polish letters.
QString t(const char *tekst)
{
    return QString::fromUtf8(tekst);
}

} // namespace

void DodajDaneDemo(Baza &baza, const QString &hasloPracownikow)
{
    // The order counts: cena1 goes to hurtownie[0] and cena2 to hurtownie[1]. The third wholesaler
    // gets no price, because only indexes 0 and 1 are used.
    const int hurtownie[] = {
        wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Hurtownia Budowlana „Cegiełka” Sp. z o.o.")}, {"TYPMR", "M"}}),
        wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Skład Opału i Materiałów Żuraw")}, {"TYPMR", "M"}}),
        wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Bud-Mat Łódź")}, {"TYPMR", "M"}}),
    };
    // In the same way, only the first two contractors receive prices, so Elektro-Instal has none.
    const int wykonawcy[] = {
        wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Zakład Ogólnobudowlany „Solidny Dom”")}, {"TYPMR", "R"}}),
        wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Usługi Remontowo-Budowlane Gród")}, {"TYPMR", "R"}}),
        wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Elektro-Instal s.c.")}, {"TYPMR", "R"}}),
    };

    // Maps each service name to its new ID, so the positions below can refer to services by name.
    QHash<QString, int> idUslug;
    for (const Usluga &u : uslugi) {
        const QString typ(QChar::fromLatin1(u.typ));
        const int id = wstaw(baza, "DB_USLUGI", {{"NAZWA", t(u.nazwa)}, {"JM", t(u.jm)}, {"TYPMR", typ}});
        idUslug.insert(t(u.nazwa), id);
        // For example, Cement gets 24,90 at the first wholesaler and 23,50 at the second.
        const int *dostawcy = u.typ == 'M' ? hurtownie : wykonawcy;
        const char *ceny[] = {u.cena1, u.cena2};
        // An empty price text starts with '\0' and is skipped, so "Fuga cementowa" gets no
        // DB_CENNIK row at all.
        for (int i = 0; i < 2; ++i)
            if (*ceny[i])
                wstaw(baza, "DB_CENNIK", {{"USLUGA_ID", id}, {"DOSTAWCA_ID", dostawcy[i]}, {"CENA", kwota(ceny[i])}, {"TYPMR", typ}});
    }

    // Stages are numbered 1 to 4 in table order. KOLEJ for groups starts again at 1 in each stage,
    // and KOLEJ for positions starts again in each group.
    int kolejEtapu = 0;
    for (const Etap &e : etapy) {
        const int etap = wstaw(baza, "DB_ETAPY", {{"NAZWA", t(e.nazwa)}, {"KOLEJ", ++kolejEtapu}});
        int kolejGrupy = 0;
        for (const Grupa &g : e.grupy) {
            const int grupa = wstaw(
                baza, "DB_KSCALONE1",
                {{"ETAP_ID", etap}, {"NAZWA", t(g.nazwa)}, {"JM", t(g.jm)}, {"AUTO", g.automatyczna ? "T" : "N"}, {"KOLEJ", ++kolejGrupy}});
            int kolejPozycji = 0;
            // Each position keeps its own copy of the service name, cut to 32 characters, and a
            // multiplier parsed like an amount.
            for (const Pozycja &p : g.pozycje)
                wstaw(baza, "DB_KSCALONE2",
                      {{"DB_KSCALONE1_ID", grupa},
                       {"USLUGA_ID", idUslug.value(t(p.usluga))},
                       {"NAZWA", t(p.usluga).left(32)},
                       {"MNOZNIK", kwota(p.mnoznik)},
                       {"KOLEJ", ++kolejPozycji}});
        }
    }

    // Five fixed costs, each with a rate and a unit; they get KOLEJ 1 to 5.
    const struct {
        const char *nazwa, *stawka, *jm;
    } kosztyStale[] = {
        {"Transport materiałów", "350,00", "kurs"}, {"Wynajem rusztowań", "45,00", "dzień"},      {"Kierownik budowy", "3 500,00", "mies."},
        {"Zaplecze budowy", "800,00", "mies."},     {"Ubezpieczenie budowy", "1 200,00", "kpl."},
    };
    int kolejKosztu = 0;
    for (const auto &k : kosztyStale)
        wstaw(baza, "DB_KOSZTYSTALE", {{"NAZWA", t(k.nazwa)}, {"STAWKA", kwota(k.stawka)}, {"JM", t(k.jm)}, {"KOLEJ", ++kolejKosztu}});

    // Three clients whose addresses put a "\r\n" between the street line and the town line. The
    // third client has no EMAIL or OPIS, so those columns are left out of its insert.
    const int klienci[] = {
        wstaw(baza, "KLIENCI",
              {{"NAZWA", t("Małgorzata i Paweł Dąbrowscy")},
               {"ADRES", t("ul. Słoneczna 14\r\n05-500 Piaseczno")},
               {"EMAIL", "dabrowscy@example.pl"},
               {"KONTAKT", "601 234 567"},
               {"OPIS", t("Dom jednorodzinny, 140 m²")}}),
        wstaw(baza, "KLIENCI",
              {{"NAZWA", t("Spółdzielnia Mieszkaniowa „Zielone Wzgórze”")},
               {"ADRES", t("al. Jana Pawła II 7\r\n90-001 Łódź")},
               {"EMAIL", "biuro@zielonewzgorze.example.pl"},
               {"KONTAKT", "42 630 11 22"},
               {"OPIS", t("Termomodernizacja budynków")}}),
        wstaw(baza, "KLIENCI",
              {{"NAZWA", t("Gminny Ośrodek Kultury w Żółkiewce")},
               {"ADRES", t("ul. Szkolna 2\r\n22-335 Żółkiewka")},
               {"KONTAKT", t("p. Jędrzejewska")}}),
    };

    // The digest is computed once and stored for all four employees, so they all share the
    // administrator's password.
    const QString skrot = SkrotHasla(hasloPracownikow);
    // An empty upraw is bound as a null QVariant; AKTYW "N" makes Lewandowska inactive. The
    // estimates below use entries 0 to 2 (szef, manager, pracownik).
    const struct {
        const char *nazwisko, *login, *upraw, *aktyw;
    } pracownicy[] = {
        {"Zieliński Tomasz", "szef", "S", "T"},
        {"Wójcik Agnieszka", "manager", "M", "T"},
        {"Kamiński Łukasz", "pracownik", "", "T"},
        {"Lewandowska Ewa", "lewandowska", "", "N"},
    };
    int idPracownikow[4];
    int i = 0;
    for (const auto &p : pracownicy)
        idPracownikow[i++] = wstaw(baza, "PRACOWNICY",
                                   {{"NAZWISKO", t(p.nazwisko)},
                                    {"LOGIN", t(p.login)},
                                    {"HASLO", skrot},
                                    {"UPRAW", *p.upraw ? QVariant(t(p.upraw)) : QVariant()},
                                    {"AKTYW", t(p.aktyw)}});

    // Dates are offsets from today, so the estimates' ages and deadlines look the same whenever
    // the file is made.
    const QDate dzis = QDate::currentDate();
    // A new estimate ("N") owned by the manager, due in 40 days.
    wstaw(baza, "ZLECENIA",
          {{"KLIENT_ID", klienci[0]},
           {"PRACOWNIK_ID", idPracownikow[1]},
           {"NAZWA", t("Dom w Piasecznie – stan surowy")},
           {"DATAU", dzis.addDays(-20)},
           {"TERMIN", dzis.addDays(40)},
           {"KATEGORIA", t("Dom")},
           {"STATUS", "N"}});
    // A "W" estimate with DATAZ ten days ago and a deadline five days in the past.
    wstaw(baza, "ZLECENIA",
          {{"KLIENT_ID", klienci[1]},
           {"PRACOWNIK_ID", idPracownikow[0]},
           {"NAZWA", t("Docieplenie bloku nr 3")},
           {"DATAU", dzis.addDays(-90)},
           {"DATAZ", dzis.addDays(-10)},
           {"TERMIN", dzis.addDays(-5)},
           {"KATEGORIA", t("Docieplenie")},
           {"STATUS", "W"}});
    // An "A" estimate with neither DATAZ nor TERMIN.
    wstaw(baza, "ZLECENIA",
          {{"KLIENT_ID", klienci[2]},
           {"PRACOWNIK_ID", idPracownikow[2]},
           {"NAZWA", t("Remont sali widowiskowej")},
           {"DATAU", dzis.addDays(-45)},
           {"KATEGORIA", t("Remont")},
           {"STATUS", "A"}});
    // Called once, after every demo insert.
    baza.zatwierdzZachowujac();
}

// Worked sizes: pozycji 1000 gives 250 services, 100 groups and 5 stages, so 20 groups per stage
// and 10 positions per group. pozycji 5 gives 2 services, 1 group, 1 stage and 5 positions.
void DodajKatalogSyntetyczny(Baza &baza, int pozycji)
{
    // About ten positions a group, twenty groups a stage, a material or work for every
    // four positions, each priced at one or two suppliers.
    const int uslug = std::max(2, pozycji / 4);
    // grup is never 0, so the division by grup in the position loop is defined.
    const int grup = std::max(1, pozycji / 10);
    const int etapow = std::max(1, grup / 20);

    // The second wholesaler receives only the second price of the doubly priced materials.
    const int hurtownia = wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Hurtownia testowa")}, {"TYPMR", "M"}});
    const int hurtownia2 = wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Hurtownia testowa 2")}, {"TYPMR", "M"}});
    const int wykonawca = wstaw(baza, "DB_DOSTAWCY", {{"NAZWA", t("Wykonawca testowy")}, {"TYPMR", "R"}});

    // Each statement is built once and reused for every row: ustaw sets the values before each
    // wykonaj.
    Zapytanie usluga(baza, "insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (:ID, :NAZWA, :JM, :TYPMR)");
    Zapytanie cena(baza, "insert into DB_CENNIK (ID, USLUGA_ID, DOSTAWCA_ID, CENA, TYPMR) values (:ID, :U, :D, :CENA, :TYPMR)");
    std::vector<int> idUslug;
    for (int i = 0; i < uslug; ++i) {
        // Even i is a material and odd i is a work, so 250 services split into 125 of each.
        const bool material = i % 2 == 0;
        const int id = baza.nastepnyId("GEN_DB_USLUGI_ID");
        usluga.ustaw("ID", id);
        usluga.ustaw("NAZWA", QStringLiteral("%1 %2").arg(material ? t("Materiał") : t("Robota")).arg(i + 1));
        usluga.ustaw("JM", material ? "szt" : "m2");
        usluga.ustaw("TYPMR", material ? "M" : "R");
        usluga.wykonaj();
        idUslug.push_back(id);
        // Only materials with i divisible by 6 (0, 6, 12 and so on) get two prices, which is one
        // material in three.
        const int cen = material && i % 6 == 0 ? 2 : 1;
        for (int c = 0; c < cen; ++c) {
            cena.ustaw("ID", baza.nastepnyId("GEN_DB_CENNIK_ID"));
            cena.ustaw("U", id);
            cena.ustaw("D", material ? (c == 0 ? hurtownia : hurtownia2) : wykonawca);
            // Prices run from 10000 to 909999 units; for i=1 and c=0 the price is 10000+7919 =
            // 17919. With main's --scale limit of 1000000, i stays below 250000, so i*7919 stays
            // below 2^31.
            cena.ustaw("CENA", QVariant::fromValue(Kwota::zJednostek(10000 + (i * 7919 + c * 1301) % 900000)));
            cena.ustaw("TYPMR", material ? "M" : "R");
            cena.wykonaj();
        }
    }

    Zapytanie etap(baza, "insert into DB_ETAPY (ID, NAZWA, KOLEJ) values (:ID, :NAZWA, :KOLEJ)");
    // JM 'm2' and AUTO 'T' are fixed in the SQL text for every synthetic group.
    Zapytanie grupa(baza, "insert into DB_KSCALONE1 (ID, ETAP_ID, NAZWA, JM, AUTO, KOLEJ) values (:ID, :E, :NAZWA, 'm2', 'T', :KOLEJ)");
    Zapytanie pozycja(baza, "insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ) "
                            "values (:ID, :G, :U, :NAZWA, :MNOZNIK, :KOLEJ)");
    int dodanych = 0;
    int numerGrupy = 0;
    for (int e = 0; e < etapow; ++e) {
        const int idEtapu = baza.nastepnyId("GEN_DB_ETAPY_ID");
        etap.ustaw("ID", idEtapu);
        etap.ustaw("NAZWA", QStringLiteral("Etap %1").arg(e + 1));
        etap.ustaw("KOLEJ", e + 1);
        etap.wykonaj();
        // Groups are spread evenly, and the first grup % etapow stages get one extra; 45 groups
        // over 2 stages gives 23 and 22.
        const int grupWEtapie = grup / etapow + (e < grup % etapow ? 1 : 0);
        for (int g = 0; g < grupWEtapie; ++g) {
            const int idGrupy = baza.nastepnyId("GEN_DB_KSCALONE1_ID");
            grupa.ustaw("ID", idGrupy);
            grupa.ustaw("E", idEtapu);
            grupa.ustaw("NAZWA", QStringLiteral("Grupa %1.%2").arg(e + 1).arg(g + 1));
            grupa.ustaw("KOLEJ", g + 1);
            grupa.wykonaj();
            // numerGrupy counts across all stages, so the first pozycji % grup groups of the whole
            // catalogue get one extra position. For 1005 positions in 100 groups, five groups get
            // 11 and the rest get 10, which adds up to exactly 1005.
            const int pozycjiWGrupie = pozycji / grup + (numerGrupy++ < pozycji % grup ? 1 : 0);
            for (int p = 0; p < pozycjiWGrupie; ++p, ++dodanych) {
                pozycja.ustaw("ID", baza.nastepnyId("GEN_DB_KSCALONE2_ID"));
                pozycja.ustaw("G", idGrupy);
                // Services are used in turn across the whole catalogue through dodanych, so each
                // service appears about four times.
                pozycja.ustaw("U", idUslug[size_t(dodanych % uslug)]);
                pozycja.ustaw("NAZWA", QStringLiteral("Pozycja %1").arg(dodanych + 1));
                // Multipliers cycle through 2500 to 20000 units in steps of 2500 within each
                // group.
                pozycja.ustaw("MNOZNIK", QVariant::fromValue(Kwota::zJednostek(2500 * (1 + p % 8))));
                pozycja.ustaw("KOLEJ", p + 1);
                pozycja.wykonaj();
            }
        }
    }
    baza.zatwierdzZachowujac();
}
