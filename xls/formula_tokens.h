#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace xls {

struct CellReference {
    int row = 0;
    int column = 0;
    bool rowAbsolute = false; // written with "$"
    bool columnAbsolute = false;
};

struct BuiltinFunction {
    const char *name;
    quint16 number; // the format's number of the function
    int minArguments;
    int maxArguments;
    bool argumentsAsReferences; // SUM: a bare reference passes the cells, not their value
    bool branches;              // IF: the arguments after the first are branches, jumped over by control tokens
};

// Null for a function the compiler does not know; names are compared without regard to case.
const BuiltinFunction *findFunction(QStringView name);

// One token of a compiled formula; a formula is a list of them in reverse Polish order.
struct FormulaToken {
    enum class Kind {
        Add,
        Subtract,
        Multiply,
        Divide,
        Negate,
        Plus,
        Parentheses,
        Integer,
        Number,
        Reference,
        Area,
        FunctionCall,
        AttrIf,   // before the true branch of IF: jumps to its false branch
        AttrGoto, // after each branch of IF: jumps past the function
    };

    Kind kind = Kind::Integer;
    double number = 0;                         // Integer, Number
    CellReference first;                       // Reference, Area
    CellReference last;                        // Area
    int sheet = -1;                            // Reference, Area: the named sheet's index, -1 when none is named
    bool asReference = false;                  // Reference, Area: a function takes the cells, not their value
    const BuiltinFunction *function = nullptr; // FunctionCall
    int argumentCount = 0;                     // FunctionCall
    int jump = 0;                              // AttrIf, AttrGoto: as the format counts it
};

// The number of bytes a token takes in a FORMULA record.
int encodedSize(const FormulaToken &token);

// The tokens by the names the format's documentation gives them, e.g.
// "tRefV(F7) tRef3dV(1!$E$9) tRefV($F$30) tDiv tRefV(F7) tMul tParen tAdd", where 1 is the index
// of the sheet a 3-D reference points into.
QString printTokens(const std::vector<FormulaToken> &tokens);

// The token bytes of a FORMULA record.
QByteArray encodeTokens(const std::vector<FormulaToken> &tokens);

} // namespace xls
