#pragma once

#include <QString>

class TMxFile;

// What a condition reads of its template.
class ITemplateConditionSource
{
public:
    virtual ~ITemplateConditionSource() = default;
    // The calculation being exported; null when there is none.
    virtual TMxFile* ConditionDocument() = 0;
    // The current position (from 0) of the innermost open loop; false without one.
    virtual bool InnermostLoopPosition(int& position) = 0;
};

// The first syntax error of a condition (Position from 1; 0 when none) or
// the evaluation fault that made it false.
struct TConditionError
{
    int Position = 0;
    QString Text;
    bool Empty() const { return Text.isEmpty(); }
};

// Deepest bracket nesting a condition may have; a deeper one is false.
constexpr int cMaxConditionDepth = 256;

// Reads and evaluates a condition of the "If" command. Never raises: a
// condition that cannot be evaluated is false, with the reason in error.
bool ParseCondition(const QString& text, ITemplateConditionSource& source, TConditionError& error);
