#include "xls/formula_compiler.h"

#include "xls/cell_address.h"
#include "xls/error.h"
#include "xls/workbook.h"

#include <QLocale>
#include <algorithm>
#include <utility>

namespace xls {

namespace {

using Kind = FormulaToken::Kind;

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// A recursive descent over the text that appends tokens in reverse Polish order as it goes.
class Compiler {
public:
    Compiler(const QString &text, const Workbook &workbook) : m_text(text), m_workbook(workbook) {}

    std::vector<FormulaToken> compile()
    {
        if (!accept(u'='))
            fail(QStringLiteral("a formula begins with \"=\""));
        expression();
        skipSpaces();
        if (!atEnd())
            fail(QStringLiteral("\"%1\" is not expected here").arg(m_text[m_pos]));
        return std::move(m_tokens);
    }

private:
    void expression()
    {
        term();
        for (;;) {
            if (accept(u'+')) {
                term();
                push(Kind::Add);
            } else if (accept(u'-')) {
                term();
                push(Kind::Subtract);
            } else {
                return;
            }
        }
    }

    void term()
    {
        unary();
        for (;;) {
            if (accept(u'*')) {
                unary();
                push(Kind::Multiply);
            } else if (accept(u'/')) {
                unary();
                push(Kind::Divide);
            } else {
                return;
            }
        }
    }

    void unary()
    {
        if (accept(u'-')) {
            unary();
            push(Kind::Negate);
        } else if (accept(u'+')) {
            unary();
            push(Kind::Plus);
        } else {
            primary();
        }
    }

    void primary()
    {
        skipSpaces();
        if (atEnd())
            fail(QStringLiteral("an operand is missing"));
        const QChar c = m_text[m_pos];
        if (c == u'(') {
            ++m_pos;
            expression();
            expect(u')');
            push(Kind::Parentheses);
        } else if (c.isDigit() || c == u'.') {
            number();
        } else if (c == u'\'') {
            const int sheet = sheetNamed(quotedName());
            if (!acceptHere(u'!'))
                fail(QStringLiteral("a sheet name in apostrophes must be followed by \"!\""));
            reference(sheet);
        } else {
            const qsizetype start = m_pos;
            const QString name = word();
            if (name.isEmpty())
                fail(QStringLiteral("\"%1\" is not expected here").arg(c));
            if (acceptHere(u'!')) {
                reference(sheetNamed(name));
            } else if (acceptHere(u'(')) {
                functionCall(name);
            } else {
                m_pos = start;
                reference(-1);
            }
        }
    }

    void number()
    {
        const qsizetype start = m_pos;
        bool integral = true;
        skipDigits();
        if (acceptHere(u'.')) {
            integral = false;
            skipDigits();
        }
        if (acceptHere(u'e') || acceptHere(u'E')) {
            integral = false;
            if (!acceptHere(u'+'))
                acceptHere(u'-');
            skipDigits();
        }
        const QString text = m_text.mid(start, m_pos - start);
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        if (!ok || (!atEnd() && isNameCharacter(m_text[m_pos])))
            fail(QStringLiteral("\"%1\" is not a number").arg(text + word()));
        // Whole numbers that fit 16 bits have a shorter token.
        push(integral && value <= 0xFFFF ? Kind::Integer : Kind::Number).number = value;
    }

    void reference(int sheet)
    {
        const CellReference first = cellReference();
        if (!acceptHere(u':')) {
            FormulaToken &t = push(Kind::Reference);
            t.first = first;
            t.sheet = sheet;
            return;
        }
        CellReference last = cellReference();
        CellReference top = first;
        if (top.row > last.row) {
            std::swap(top.row, last.row);
            std::swap(top.rowAbsolute, last.rowAbsolute);
        }
        if (top.column > last.column) {
            std::swap(top.column, last.column);
            std::swap(top.columnAbsolute, last.columnAbsolute);
        }
        FormulaToken &t = push(Kind::Area);
        t.first = top;
        t.last = last;
        t.sheet = sheet;
    }

    // "$F$30", "G5": at most three column letters, then the row number.
    CellReference cellReference()
    {
        const qsizetype start = m_pos;
        const QString text = word();
        CellReference r;
        qsizetype i = 0;
        r.columnAbsolute = i < text.size() && text[i] == u'$';
        i += r.columnAbsolute;
        const qsizetype letters = i;
        int column = 0;
        while (i < text.size() && i - letters < 3 && text[i].isLetter() && text[i].unicode() < 0x80) {
            column = column * 26 + (text[i].toUpper().unicode() - u'A' + 1);
            ++i;
        }
        const bool hasLetters = i > letters;
        r.rowAbsolute = i < text.size() && text[i] == u'$';
        i += r.rowAbsolute;
        const qsizetype digits = i;
        int row = 0;
        while (i < text.size() && text[i].isDigit()) {
            row = std::min(row * 10 + text[i].digitValue(), MaxRows + 1);
            ++i;
        }
        if (!hasLetters || i == digits || i != text.size()) {
            m_pos = start;
            fail(text.isEmpty() ? QStringLiteral("a cell reference is missing")
                                : QStringLiteral("\"%1\" is not a cell reference").arg(text));
        }
        if (column > MaxColumns || row < 1 || row > MaxRows) {
            m_pos = start;
            fail(QStringLiteral("%1 lies outside the sheet").arg(text));
        }
        r.column = column - 1;
        r.row = row - 1;
        return r;
    }

    void functionCall(const QString &name)
    {
        const BuiltinFunction *function = findFunction(name);
        if (!function)
            fail(QStringLiteral("the function %1 is not supported").arg(name));
        int arguments = 0;
        skipSpaces();
        if (!acceptHere(u')')) {
            do {
                const size_t before = m_tokens.size();
                expression();
                // SUM takes its arguments as references: a bare reference passes the cells.
                if (m_tokens.size() == before + 1 && (m_tokens.back().kind == Kind::Reference || m_tokens.back().kind == Kind::Area))
                    m_tokens.back().asReference = true;
                ++arguments;
            } while (accept(u','));
            expect(u')');
        }
        if (arguments < function->minArguments || arguments > function->maxArguments)
            fail(QStringLiteral("%1 takes %2 to %3 arguments, not %4")
                     .arg(name.toUpper())
                     .arg(function->minArguments)
                     .arg(function->maxArguments)
                     .arg(arguments));
        FormulaToken &t = push(Kind::FunctionCall);
        t.function = function;
        t.argumentCount = arguments;
    }

    int sheetNamed(const QString &name)
    {
        const int index = m_workbook.sheetIndex(name);
        if (index < 0)
            fail(QStringLiteral("there is no sheet called \"%1\"").arg(name));
        return index;
    }

    QString quotedName()
    {
        QString name;
        ++m_pos;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("a sheet name lacks its closing apostrophe"));
            const QChar c = m_text[m_pos++];
            if (c != u'\'') {
                name += c;
            } else if (acceptHere(u'\'')) {
                name += c;
            } else {
                return name;
            }
        }
    }

    QString word()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isNameCharacter(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    void skipDigits()
    {
        while (!atEnd() && m_text[m_pos].isDigit())
            ++m_pos;
    }

    void skipSpaces()
    {
        while (!atEnd() && m_text[m_pos] == u' ')
            ++m_pos;
    }

    // Inside a name, a reference or a number nothing may stand between the characters.
    bool acceptHere(QChar c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    bool accept(QChar c)
    {
        skipSpaces();
        return acceptHere(c);
    }

    void expect(QChar c)
    {
        if (!accept(c))
            fail(QStringLiteral("\"%1\" is missing").arg(c));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    FormulaToken &push(Kind kind)
    {
        m_tokens.push_back(FormulaToken{});
        m_tokens.back().kind = kind;
        return m_tokens.back();
    }

    [[noreturn]] void fail(const QString &why) const
    {
        throw Error(QStringLiteral("The formula \"%1\" cannot be compiled: %2 (at character %3).").arg(m_text, why).arg(m_pos + 1));
    }

    const QString &m_text;
    const Workbook &m_workbook;
    qsizetype m_pos = 0;
    std::vector<FormulaToken> m_tokens;
};

} // namespace

std::vector<FormulaToken> compileFormula(const QString &text, const Workbook &workbook)
{
    return Compiler(text, workbook).compile();
}

} // namespace xls
