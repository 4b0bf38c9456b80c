#pragma once

// The keys of the calculator, their captions and the modes of its engine.

#include <QChar>
#include <QString>

enum TEInputMode { imNewNumber, imNumber, imExponent, imError };
enum TENumberFormat { nfNormal, nfFixed, nfScience };
enum TEDEGMode { dmDEG, dmRAD, dmGRAD };
enum TEShiftMode { smNormal, smShift };
enum TEHypMode { hmNormal, hmHyp };
enum TEPriority { pEqual = 0, pChain = 1, pAdd = 2, pMul = 3, pPower = 4 };

enum TEKey {
    k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
    kPlusMinus, kPoint, kExponent, kPi, kClear, kClearAll, kDel,
    kMAdd, kMSub, kMC, kMR, kMin,
    kEqual, kAdd, kSub, kMul, kDiv, kPower, kRoot, kChainOpen, kChainClose,
    kSin, kCos, kTan, kArcSin, kArcCos, kArcTan, kSinh, kCosh, kTanh, kArSinh, kArCosh, kArTanh,
    kLog, kTen, kLn, kExp, kRcp, kSqr, kCube, kSqrt, kCubeRoot, kAbs, kSgn, kInt, kRound,
    kMemNew, kMemCl, kMemR, kMemIn, kMemAdd, kMemSub,
    kNone
};

// The pending operators are the keys from kEqual to kChainOpen.
using TEOperator = TEKey;

constexpr int cKeyCount = kNone;

// The caption of a key; the decimal-point key shows the given separator.
QString KeyCaption(TEKey Key, QChar DecimalSeparator);
// The key whose caption equals Caption exactly (letter case counts); kNone when there is none.
TEKey KeyOfCaption(const QString& Caption, QChar DecimalSeparator);

bool IsNumberEntryKey(TEKey Key);
bool IsBinaryOperatorKey(TEKey Key);
bool IsUnaryFunctionKey(TEKey Key);
bool IsNamedMemoryKey(TEKey Key);
// Keys after which the next digit starts a new number.
bool StartsNewNumber(TEKey Key);
TEPriority PriorityOf(TEOperator Operator);

// The formula name of a unary function key ("asn" is "arcsin", "x^2" is "sqr"), so recorded keys evaluate.
QString FormulaNameOfKey(TEKey Key);
