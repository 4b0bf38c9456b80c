#pragma once

#include "foundation/decl/misctype.h"

#include <QString>
#include <vector>

class TLumBinaryTag;

enum TEExpTempLoopScope : Byte
{
    etlsCalculations,
    etlsPages,
    etlsGroups,
    etlsParameters,
    etlsAddParameters
};
enum TEExpTempLoopDetail : Byte
{
    etldWantEmpty,
    etldWantInvisible,
    etldAlphaNumOrder,
    etldInvAlphaNumOrder
};

// One element of a loop: a name, and the page, group, parameter or field tag
// (none for a calculation, which the loop reaches by its index).
struct TExpTempElement
{
    QString Text;
    TLumBinaryTag* Tag = nullptr; // not owned
};

// One running loop of a template.
class TExpTempLoop
{
public:
    TExpTempLoop(QString name, TEExpTempLoopScope scope) : FName(std::move(name)), FScope(scope) {}

    const QString& Name() const { return FName; }
    TEExpTempLoopScope Scope() const { return FScope; }
    bool HasDetail(TEExpTempLoopDetail d) const { return FDetails & (1u << d); }
    void AddDetail(TEExpTempLoopDetail d) { FDetails = static_cast<Byte>(FDetails | (1u << d)); }
    int CurrentPos() const { return FCurrentPos; }
    TLumBinaryTag* CurrentObj() const { return FCurrentPos < 0 ? nullptr : Current().Tag; }
    QString CurrentStr() const { return FCurrentPos < 0 ? QString() : Current().Text; }
    TExpTempLoop* Parent() const { return FParent; }
    void SetParent(TExpTempLoop* p) { FParent = p; }
    const QString& Bookmark() const { return FBookmark; }
    void SetBookmark(const QString& b) { FBookmark = b; }
    bool IsLast() const { return FElements.empty() || FCurrentPos == static_cast<int>(FElements.size()) - 1; }
    bool Empty() const { return FElements.empty(); }
    std::vector<TExpTempElement>& Elements() { return FElements; }
    // -1 to the first element, the last to -1, else one on.
    void Next();

private:
    const TExpTempElement& Current() const { return FElements.at(static_cast<std::size_t>(FCurrentPos)); }
    QString FName;
    TEExpTempLoopScope FScope;
    Byte FDetails = 0;
    int FCurrentPos = -1;
    TExpTempLoop* FParent = nullptr; // an enclosing loop, owned by the template's loop stack
    QString FBookmark;
    std::vector<TExpTempElement> FElements;
};

class TExpTempCondition
{
public:
    explicit TExpTempCondition(bool value) : FBoolVal(value) {}
    bool BoolVal() const { return FBoolVal; }
    void Invert() { FBoolVal = !FBoolVal; }

private:
    bool FBoolVal;
};
