#pragma once

#include <QWidget>

#include <algorithm>

class QLineEdit;

// The formula box "ƒx": read-only, with a grip at its right edge by which the user drags
// its width between 40 and 400 pixels.
class PoleFormuly : public QWidget {
    Q_OBJECT
public:
    explicit PoleFormuly(QWidget *rodzic = nullptr);

    static constexpr int MinSzerokosc = 40;
    static constexpr int MaxSzerokosc = 400;
    static constexpr int szerokoscWGranicach(int piksele) { return std::clamp(piksele, MinSzerokosc, MaxSzerokosc); }

    QLineEdit *pole() const { return m_pole; }
    void ustawTekst(const QString &tekst);
    int szerokosc() const;
    void ustawSzerokosc(int piksele);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QLineEdit *m_pole;
    QWidget *m_uchwyt;
    int m_poczatekPrzeciagania = -1;
    int m_szerokoscPrzed = 0;
};
