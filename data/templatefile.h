#pragma once

#include "data/records.h"
#include "platform/core/istring.h"

// The template file: an int32 count, then per template its name and exactly
// 99 item texts, all plain. Every failure raises an IException.

// The program's own template file is names::kTemplateFile, in the current
// directory.

// Appends the file's templates to `out`. On a failure it raises; the
// templates read completely before it stay appended, the broken one is
// dropped. A missing file is not created.
void ReadTemplateFile(const IString& fileName, TemplateList& out);

// Writes every template of `list`. A template with fewer than 99 items cannot
// be written and raises, as does a list whose file would pass kFileSizeLimit.
// The file is replaced only when every byte is written; on a failure the old
// file stays as it was.
void WriteTemplateFile(const IString& fileName, const TemplateList& list);
