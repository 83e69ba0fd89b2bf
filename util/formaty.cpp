/*
 * Formats dates and folder paths as text and implements a small printf-like formatter over
 * QVariant arguments. FormatujOpisListy walks the format once and copies plain characters. It
 * parses each specifier into a Specyfikator, takes the next argument in order, converts it by the
 * conversion letter and pads the result through wyrownaj.
 */
#include "formaty.h"

QString DataNaTekst(const QDate &data)
{
    // An invalid date, including a default-constructed QDate, gives an empty text.
    return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString NormalizujKatalog(const QString &sciezka)
{
    QString wynik = sciezka.trimmed();
    if (wynik.isEmpty())
        return wynik;
    // Backslashes become forward slashes, so " C:\dane " turns into "C:/dane/"; a text of only
    // spaces stays empty and gets no slash.
    wynik.replace(u'\\', u'/');
    if (!wynik.endsWith(u'/'))
        wynik += u'/';
    return wynik;
}

namespace {

struct Specyfikator {
    bool doLewej = false;
    bool zera = false;
    bool plus = false;
    int szerokosc = 0;
    // -1 means no precision was written; ".0" or "." alone sets it to 0.
    int precyzja = -1;
};

// A left flag wins over zeros, and zeros pad only numbers and go after a sign: "%05d" with -42
// gives "-0042", while "%-5s" with "ab" gives "ab   ".
QString wyrownaj(QString tekst, const Specyfikator &s, bool liczba)
{
    if (tekst.size() >= s.szerokosc)
        return tekst;
    const qsizetype brak = s.szerokosc - tekst.size();
    if (s.doLewej)
        return tekst + QString(brak, u' ');
    if (s.zera && liczba) {
        const qsizetype poZnaku = (tekst.startsWith(u'-') || tekst.startsWith(u'+')) ? 1 : 0;
        return tekst.insert(poZnaku, QString(brak, u'0'));
    }
    return QString(brak, u' ') + tekst;
}

} // namespace

QString FormatujOpisListy(const QString &format, std::initializer_list<QVariant> argumenty)
{
    QString wynik;
    auto arg = argumenty.begin();
    // Once the arguments run out, a null QVariant is used, so %s adds nothing and numbers print as
    // 0.
    auto nastepny = [&]() { return arg != argumenty.end() ? *arg++ : QVariant(); };

    for (qsizetype i = 0; i < format.size(); ++i) {
        // A "%" that is the last character of the format is copied as it stands.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            wynik += format[i];
            continue;
        }
        const qsizetype start = i++;
        if (format[i] == u'%') {
            wynik += u'%';
            continue;
        }
        Specyfikator s;
        for (; i < format.size(); ++i) {
            const QChar c = format[i];
            if (c == u'-')
                s.doLewej = true;
            else if (c == u'0')
                s.zera = true;
            else if (c == u'+')
                s.plus = true;
            else if (c != u' ' && c != u'#')
                break;
        }
        for (; i < format.size() && format[i].isDigit(); ++i)
            s.szerokosc = s.szerokosc * 10 + format[i].digitValue();
        if (i < format.size() && format[i] == u'.') {
            s.precyzja = 0;
            for (++i; i < format.size() && format[i].isDigit(); ++i)
                s.precyzja = s.precyzja * 10 + format[i].digitValue();
        }
        // Length modifiers are skipped and change nothing.
        while (i < format.size() && (format[i] == u'l' || format[i] == u'h' || format[i] == u'L'))
            ++i;
        // A specifier cut off by the end of the format is copied verbatim and takes no argument.
        if (i >= format.size()) {
            wynik += format.mid(start);
            break;
        }
        const QVariant v = nastepny();
        switch (format[i].unicode()) {
        case u's': {
            QString t = v.isNull() ? QString() : v.toString();
            if (s.precyzja >= 0)
                t.truncate(s.precyzja);
            wynik += wyrownaj(t, s, false);
            break;
        }
        case u'd':
        case u'i':
        case u'u': {
            const qlonglong n = v.toLongLong();
            // The plus flag adds "+" only to non-negative values; %u is read as a signed 64-bit
            // number.
            wynik += wyrownaj((s.plus && n >= 0 ? QStringLiteral("+") : QString()) + QString::number(n), s, true);
            break;
        }
        case u'x':
        case u'X': {
            QString t = QString::number(v.toULongLong(), 16);
            wynik += wyrownaj(format[i] == u'X' ? t.toUpper() : t, s, true);
            break;
        }
        // Without a precision, six decimals are used, so %f of 1.5 gives "1.500000".
        case u'f': wynik += wyrownaj(QString::number(v.toDouble(), 'f', s.precyzja < 0 ? 6 : s.precyzja), s, true); break;
        case u'c': wynik += wyrownaj(v.toString().left(1), s, false); break;
        // An unknown conversion letter is copied with its flags as written.
        default: wynik += format.mid(start, i - start + 1); break;
        }
    }
    return wynik.remove(QStringLiteral("(null)"));
}
