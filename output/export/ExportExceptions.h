/*
 * Exception family of the export engine: a loop nesting error is also a parse error, so a handler
 * for EMxExportParse catches both.
 */
#pragma once

#include "foundation/decl/MxExceptions.h"

// Base of the export engine's errors.
class EMxExport : public EMxException
{
public:
    using EMxException::EMxException;
};

class EMxExportInvalidSelection : public EMxExport
{
public:
    using EMxExport::EMxExport;
};

class EMxExportParse : public EMxExport
{
public:
    using EMxExport::EMxExport;
};

class EMxExportParseLoop : public EMxExportParse
{
public:
    using EMxExportParse::EMxExportParse;
};
