#pragma once

#include <string>

class IException;

// A command that shows one fixed notice for a failure loses its cause; this
// writes the cause to standard error, so that a user's report can say why.
// `context` names what was being done ("Tabelle laden", "Drucker Job").
void ILogFailure(const char* context, const IException& failure);
void ILogFailure(const char* context, const std::string& cause);
