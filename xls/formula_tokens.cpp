/*
 * Lists the built-in functions the compiler knows and turns compiled tokens into FORMULA record
 * bytes or into text named after the format's tokens. encodeToken is the one place that chooses
 * bytes: encodedSize runs it on a single token, encodeTokens over the whole list. tokenText makes
 * the same choices of token class, 3-D form and function form in text.
 */
#include "xls/formula_tokens.h"

#include "xls/biff_stream.h"
#include "xls/cell_address.h"

#include <QLocale>
#include <QStringList>
#include <array>

namespace xls {

namespace {

// Name, function number, least and most arguments, whether a bare reference passes cells, and
// whether later arguments are branches. Only ROUND has equal bounds, so only it is called with
// tFunc.
constexpr std::array Functions = {
    BuiltinFunction{"SUM", 4, 1, 30, true, false},
    BuiltinFunction{"IF", 1, 2, 3, false, true},
    BuiltinFunction{"ROUND", 27, 2, 2, false, false},
};

// Token ids. Operand tokens come in classes: the base id passes a reference, base + 0x20 a value.
enum Ptg : quint8 {
    PtgAdd = 0x03,
    PtgSub = 0x04,
    PtgMul = 0x05,
    PtgDiv = 0x06,
    PtgUplus = 0x12,
    PtgUminus = 0x13,
    PtgParen = 0x15,
    PtgInt = 0x1E,
    PtgNum = 0x1F,
    PtgAttr = 0x19,
    PtgFunc = 0x21,
    PtgFuncVar = 0x22,
    PtgRef = 0x24,
    PtgArea = 0x25,
    PtgRef3d = 0x3A,
    PtgArea3d = 0x3B,
};
// Adding this turns a reference-class id into its value-class id, e.g. PtgRef 0x24 into 0x44.
constexpr quint8 ValueClass = 0x20;

// A function of a fixed number of arguments is called with tFunc, which carries no count.
constexpr bool hasFixedArguments(const BuiltinFunction &f)
{
    return f.minArguments == f.maxArguments;
}
constexpr quint8 AttrIfBit = 0x02;
constexpr quint8 AttrGotoBit = 0x08;

// Rows are zero-based inside; the text shows them one-based, so row 29 prints as 30.
QString referenceText(const CellReference &r)
{
    return (r.columnAbsolute ? QStringLiteral("$") : QString()) + columnName(r.column) + (r.rowAbsolute ? QStringLiteral("$") : QString()) +
           QString::number(r.row + 1);
}

QString tokenText(const FormulaToken &t)
{
    using Kind = FormulaToken::Kind;
    switch (t.kind) {
    case Kind::Add: return QStringLiteral("tAdd");
    case Kind::Subtract: return QStringLiteral("tSub");
    case Kind::Multiply: return QStringLiteral("tMul");
    case Kind::Divide: return QStringLiteral("tDiv");
    case Kind::Negate: return QStringLiteral("tUminus");
    case Kind::Plus: return QStringLiteral("tUplus");
    case Kind::Parentheses: return QStringLiteral("tParen");
    case Kind::Integer: return QStringLiteral("tInt(%1)").arg(t.number);
    case Kind::Number: return QStringLiteral("tNum(%1)").arg(QLocale::c().toString(t.number, 'g', QLocale::FloatingPointShortest));
    case Kind::FunctionCall:
        if (hasFixedArguments(*t.function))
            return QStringLiteral("tFuncV(%1)").arg(QLatin1String(t.function->name));
        return QStringLiteral("tFuncVarV(%1,%2)").arg(QLatin1String(t.function->name)).arg(t.argumentCount);
    case Kind::AttrIf: return QStringLiteral("tAttrIf(%1)").arg(t.jump);
    case Kind::AttrGoto: return QStringLiteral("tAttrGoto(%1)").arg(t.jump);
    case Kind::Reference:
    case Kind::Area: break;
    }
    // Sheet -1 selects the plain token; any other index selects the 3-D form and is printed before
    // "!".
    const bool threeD = t.sheet >= 0;
    QString text = t.kind == Kind::Reference ? QStringLiteral("tRef") : QStringLiteral("tArea");
    text += threeD ? QStringLiteral("3d") : QString();
    // R marks a reference-class operand and V a value-class one, matching operandId.
    text += t.asReference ? u'R' : u'V';
    text += u'(';
    if (threeD)
        text += QString::number(t.sheet) + u'!';
    text += referenceText(t.first);
    if (t.kind == Kind::Area)
        text += u':' + referenceText(t.last);
    return text + u')';
}

// Column and the two "relative" flags share 16 bits.
quint16 columnField(const CellReference &r)
{
    // The flags are set for relative parts, so a "$" clears its flag: column 5 with both parts
    // relative gives 5 | 0x4000 | 0x8000 = 0xC005, both absolute gives 5.
    return quint16(r.column | (r.columnAbsolute ? 0 : 0x4000) | (r.rowAbsolute ? 0 : 0x8000));
}

quint8 operandId(quint8 base, bool asReference)
{
    return asReference ? base : quint8(base + ValueClass);
}

// Operators and tParen take one byte, tInt three, tNum nine, tAttr four, tFunc three and tFuncVar
// four; references take five, seven in 3-D, areas nine, eleven in 3-D.
void encodeToken(BiffStream &out, const FormulaToken &t)
{
    using Kind = FormulaToken::Kind;
    switch (t.kind) {
    case Kind::Add: out.u8(PtgAdd); return;
    case Kind::Subtract: out.u8(PtgSub); return;
    case Kind::Multiply: out.u8(PtgMul); return;
    case Kind::Divide: out.u8(PtgDiv); return;
    case Kind::Negate: out.u8(PtgUminus); return;
    case Kind::Plus: out.u8(PtgUplus); return;
    case Kind::Parentheses: out.u8(PtgParen); return;
    case Kind::Integer:
        out.u8(PtgInt);
        // The compiler picks Integer only for whole values from 0 to 65535, so the cast keeps the
        // value.
        out.u16(quint16(t.number));
        return;
    case Kind::Number:
        out.u8(PtgNum);
        out.f64(t.number);
        return;
    case Kind::FunctionCall:
        if (hasFixedArguments(*t.function)) {
            // Function calls are written in value class only.
            out.u8(PtgFunc + ValueClass);
        } else {
            out.u8(PtgFuncVar + ValueClass);
            out.u8(quint8(t.argumentCount));
        }
        out.u16(t.function->number);
        return;
    case Kind::AttrIf:
    case Kind::AttrGoto:
        out.u8(PtgAttr);
        out.u8(t.kind == Kind::AttrIf ? AttrIfBit : AttrGotoBit);
        out.u16(quint16(t.jump));
        return;
    case Kind::Reference:
    case Kind::Area: break;
    }
    const bool threeD = t.sheet >= 0;
    const quint8 base = t.kind == Kind::Reference ? (threeD ? PtgRef3d : PtgRef) : (threeD ? PtgArea3d : PtgArea);
    out.u8(operandId(base, t.asReference));
    // The workbook lists every sheet in its EXTERNSHEET record in order, so a sheet's index is
    // also its entry there.
    if (threeD)
        out.u16(quint16(t.sheet));
    // An area writes both rows before both column fields, whereas a single reference writes its
    // row then its column field.
    if (t.kind == Kind::Reference) {
        out.u16(quint16(t.first.row));
        out.u16(columnField(t.first));
    } else {
        out.u16(quint16(t.first.row));
        out.u16(quint16(t.last.row));
        out.u16(columnField(t.first));
        out.u16(columnField(t.last));
    }
}

} // namespace

// Linear search over the table; the pointer stays valid for the whole program because the table is
// a namespace-scope constant.
const BuiltinFunction *findFunction(QStringView name)
{
    for (const BuiltinFunction &f : Functions) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QString printTokens(const std::vector<FormulaToken> &tokens)
{
    QStringList texts;
    for (const FormulaToken &t : tokens)
        texts.append(tokenText(t));
    return texts.join(u' ');
}

// Measures by encoding into a throwaway stream, so it always agrees with encodeTokens.
int encodedSize(const FormulaToken &token)
{
    BiffStream out;
    encodeToken(out, token);
    return int(out.bytes().size());
}

QByteArray encodeTokens(const std::vector<FormulaToken> &tokens)
{
    BiffStream out;
    for (const FormulaToken &t : tokens)
        encodeToken(out, t);
    return out.bytes();
}

} // namespace xls
