/*
 * Formats failures for standard error: the exception overload only joins text and location into a
 * cause, then hands it to the string overload, which writes it.
 */
#include "platform/core/ifailurelog.h"

#include <cstdio>

#include "platform/core/iexception.h"

void ILogFailure(const char* context, const IException& failure) {
    std::string cause = failure.text();
    // Text "disk full" with location "load" becomes "disk full (load)"; an empty location adds no
    // brackets.
    if (!failure.location().empty()) {
        cause += " (";
        cause += failure.location();
        cause += ')';
    }
    ILogFailure(context, cause);
}

void ILogFailure(const char* context, const std::string& cause) {
    // One write per line, so lines of side-by-side work do not interleave.
    std::string line = "vorelandix: ";
    line += context;
    line += ": ";
    line += cause;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
