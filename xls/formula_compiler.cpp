/*
 * Turns formula text into reverse Polish tokens with a recursive descent parser and checks whether
 * they fit one FORMULA record. One Compiler per call walks the text with a single position and
 * consults the workbook only to turn sheet names into indices. expression handles + and -, term
 * handles * and /, unary handles signs, and primary handles parentheses, numbers, references and
 * function calls; each level pushes its operator token after its operands. Every failure throws
 * Error with the whole text, the reason and the 1-based character position.
 */
#include "xls/formula_compiler.h"

#include "xls/cell_address.h"
#include "xls/error.h"
#include "xls/workbook.h"
#include "xls/worksheet_records.h"

#include <QLocale>
#include <algorithm>
#include <utility>

namespace xls {

namespace {

using Kind = FormulaToken::Kind;

// Characters that may make up a word, so that "$F$30" or a dotted sheet name reads as one word.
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
        // The leading "=" is required; spaces before it are skipped by accept.
        if (!accept(u'='))
            fail(QStringLiteral("formuła zaczyna się od „=”"));
        expression();
        skipSpaces();
        // Leftover text, such as the ")" in "=1)", is refused rather than ignored.
        if (!atEnd())
            fail(QStringLiteral("„%1” nie może tu stać").arg(m_text[m_pos]));
        return std::move(m_tokens);
    }

private:
    void expression()
    {
        term();
        // Left-associative: "=1-2-3" pushes tInt(1) tInt(2) tSub tInt(3) tSub, that is (1-2)-3.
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

    // Signs bind tighter than * and /: "=-2*3" gives tInt(2) tUminus tInt(3) tMul, and "=--1"
    // recurses into tInt(1) tUminus tUminus.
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
            fail(QStringLiteral("brakuje argumentu działania"));
        const QChar c = m_text[m_pos];
        // The parentheses leave a token of their own, pushed after the inner expression's tokens.
        if (c == u'(') {
            ++m_pos;
            expression();
            expect(u')');
            push(Kind::Parentheses);
        } else if (c.isDigit() || c == u'.') {
            number();
        } else if (c == u'\'') {
            // A quoted sheet name must be followed at once by "!" and then a reference.
            const int sheet = sheetNamed(quotedName());
            if (!acceptHere(u'!'))
                fail(QStringLiteral("po nazwie arkusza w apostrofach musi stać „!”"));
            reference(sheet);
        } else {
            // An unquoted word is a sheet name when "!" follows, a function name when "(" follows,
            // and otherwise a cell reference; the position goes back to the word's start so
            // cellReference reads it again.
            const qsizetype start = m_pos;
            const QString name = word();
            // An empty word means the character cannot start an operand, as with "=*2" or "=1+)".
            if (name.isEmpty())
                fail(QStringLiteral("„%1” nie może tu stać").arg(c));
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
        // The C locale makes "." the decimal point whatever the system locale. Signs are separate
        // tokens, so the value is never negative here and only the upper bound picks the token:
        // "=65535" becomes tInt, "=65536" and "=1.0" tNum.
        const double value = QLocale::c().toDouble(text, &ok);
        // A number followed at once by a name character, as in "12AB", is refused, and the message
        // shows the whole word.
        if (!ok || (!atEnd() && isNameCharacter(m_text[m_pos])))
            fail(QStringLiteral("„%1” nie jest liczbą").arg(text + word()));
        // Whole numbers that fit 16 bits have a shorter token.
        push(integral && value <= 0xFFFF ? Kind::Integer : Kind::Number).number = value;
    }

    // A reference followed at once by ":" becomes an area. The corners are ordered per axis, each
    // "$" flag moving with its coordinate: "B5:A1" becomes A1:B5, and "$B1:A$5" becomes A1:$B$5.
    // The sheet, if any, applies to both corners.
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
        // Up to three ASCII letters are read as base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28,
        // stored below as column 27.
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
            // Clamping at MaxRows + 1 keeps a long digit string from overflowing int while still
            // failing the range check below.
            row = std::min(row * 10 + text[i].digitValue(), MaxRows + 1);
            ++i;
        }
        // Fails with no letters, no digits, or anything trailing, such as a fourth letter: in
        // "ABCD1" the D is neither "$" nor a digit.
        if (!hasLetters || i == digits || i != text.size()) {
            // The position goes back to the reference's start so the message points at it.
            m_pos = start;
            fail(text.isEmpty() ? QStringLiteral("brakuje odwołania do komórki")
                                : QStringLiteral("„%1” nie jest odwołaniem do komórki").arg(text));
        }
        // Row 0, as in "A0", is refused; the column is checked only here because three letters can
        // reach 18278.
        if (column > MaxColumns || row < 1 || row > MaxRows) {
            m_pos = start;
            fail(QStringLiteral("%1 leży poza arkuszem").arg(text));
        }
        // Stored zero-based: "$F$30" becomes row 29.
        r.column = column - 1;
        r.row = row - 1;
        return r;
    }

    void functionCall(const QString &name)
    {
        const BuiltinFunction *function = findFunction(name);
        if (!function)
            fail(QStringLiteral("funkcja %1 nie jest obsługiwana").arg(name));
        // Arguments are whole expressions separated by commas; "()" counts as zero arguments.
        int arguments = 0;
        // IF: the tokens that jump over its branches, AttrIf after the condition and
        // AttrGoto after each branch.
        std::vector<size_t> jumps;
        skipSpaces();
        if (!acceptHere(u')')) {
            do {
                // For IF, a control token goes before each argument after the first: tAttrIf
                // before the true branch and tAttrGoto before the false one, closing the true
                // branch.
                if (function->branches && arguments > 0)
                    jumps.push_back(pushIndex(arguments == 1 ? Kind::AttrIf : Kind::AttrGoto));
                const size_t before = m_tokens.size();
                expression();
                // Only an argument that compiled to exactly one reference or area, as in
                // SUM(A1:A3), passes its cells; SUM(A1+0) compiles to three tokens and keeps its
                // value.
                if (function->argumentsAsReferences && m_tokens.size() == before + 1 &&
                    (m_tokens.back().kind == Kind::Reference || m_tokens.back().kind == Kind::Area))
                    m_tokens.back().asReference = true;
                ++arguments;
            } while (accept(u','));
            expect(u')');
        }
        // The count is checked after the ")" is read, so the reported position lies past it.
        if (arguments < function->minArguments || arguments > function->maxArguments)
            fail(QStringLiteral("%1 przyjmuje od %2 do %3 argumentów, nie %4")
                     .arg(name.toUpper())
                     .arg(function->minArguments)
                     .arg(function->maxArguments)
                     .arg(arguments));
        // The last branch gets its own tAttrGoto; IF with only a condition gets no jumps at all.
        if (function->branches && arguments > 1)
            jumps.push_back(pushIndex(Kind::AttrGoto));
        FormulaToken &t = push(Kind::FunctionCall);
        t.function = function;
        t.argumentCount = arguments;
        setJumps(jumps);
    }

    // AttrIf jumps over the true branch and its AttrGoto to the false branch; every AttrGoto
    // jumps to the end of the function call, counted one byte short, as the format wants.
    void setJumps(const std::vector<size_t> &jumps)
    {
        for (size_t j = 0; j < jumps.size(); ++j) {
            // Each tAttrIf is always followed by a tAttrGoto, so jumps[j + 1] exists. For
            // "=IF(A1,1,2)" the tokens are tRefV(A1) tAttrIf tInt(1) tAttrGoto tInt(2) tAttrGoto
            // tFuncVarV(IF,3): tAttrIf counts 3 + 4 = 7 bytes, the first tAttrGoto 3 + 4 + 4 - 1 =
            // 10, the last 4 - 1 = 3.
            const size_t end = m_tokens[jumps[j]].kind == Kind::AttrIf ? jumps[j + 1] + 1 : m_tokens.size();
            int bytes = 0;
            for (size_t i = jumps[j] + 1; i < end; ++i)
                bytes += encodedSize(m_tokens[i]);
            m_tokens[jumps[j]].jump = m_tokens[jumps[j]].kind == Kind::AttrIf ? bytes : bytes - 1;
        }
    }

    size_t pushIndex(Kind kind)
    {
        push(kind);
        return m_tokens.size() - 1;
    }

    // A negative index from the workbook means there is no such sheet.
    int sheetNamed(const QString &name)
    {
        const int index = m_workbook.sheetIndex(name);
        if (index < 0)
            fail(QStringLiteral("nie ma arkusza „%1”").arg(name));
        return index;
    }

    // Starts on the opening apostrophe and stops after the closing one; a doubled apostrophe
    // inside yields one, so 'Jan''s'!A1 names the sheet Jan's.
    QString quotedName()
    {
        QString name;
        ++m_pos;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("nazwie arkusza brakuje zamykającego apostrofu"));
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

    // Returns an empty string, without moving, when the next character cannot be part of a word.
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
        // Only the space character is skipped: a tab or line break is reported as a character that
        // cannot stand there.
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

    // Spaces are allowed between tokens, so "= 1 + 2" compiles.
    bool accept(QChar c)
    {
        skipSpaces();
        return acceptHere(c);
    }

    void expect(QChar c)
    {
        if (!accept(c))
            fail(QStringLiteral("brakuje „%1”").arg(c));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    FormulaToken &push(Kind kind)
    {
        // The returned reference is valid only until the next push, since push_back may
        // reallocate.
        m_tokens.push_back(FormulaToken{});
        m_tokens.back().kind = kind;
        return m_tokens.back();
    }

    // The reported position is 1-based and lies wherever parsing stopped.
    [[noreturn]] void fail(const QString &why) const
    {
        throw Error(QStringLiteral("Formuły „%1” nie można przetworzyć: %2 (znak %3).").arg(m_text, why).arg(m_pos + 1));
    }

    // Held by reference, so the text and workbook must outlive the Compiler; compileFormula's
    // temporary does.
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

bool fitsFormulaRecord(const QString &text, const Workbook &workbook)
{
    // Compiles and encodes the whole formula just to count its bytes; errors propagate as from
    // compileFormula.
    return encodeTokens(compileFormula(text, workbook)).size() <= MaxFormulaTokenBytes;
}

} // namespace xls
